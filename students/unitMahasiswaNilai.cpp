/*
 * Lists students with their IPK, passed credits and status, and opens the choice of grades for the
 * current one. The columns and the select list go to the base class TStudentList. OpenRow reads
 * the student back out of the grid cells, so the column numbers in the class's enum have to follow
 * the order in columns().
 */
#include "students/unitMahasiswaNilai.h"

#include "platform/rowsource.h"
#include "students/unitMahasiswaNilai1.h"

TfrmMahasiswaNilai *frmMahasiswaNilai = nullptr;

namespace {
constexpr int kSemesterSystemCol = 2;  // of the class list
const QString kGradesSelect = QStringLiteral(
    "f_mahasiswa_id,f_npm, f_nama,f_angkatan, f_progdi_id, f_semestermasuk, f_ipk, fn_namaprogdi(f_progdi_id) as jurusan, "
    "fn_peminatan(f_peminatan_id), f_foto,  fn_statusaktifmhs(f_statusaktif) as status ,  "
    "fn_skstempuhmhs(f_mahasiswa_id) as skstempuh ");

// The first entry lands in grid column 2, so "I P K", the sixth, is column 7 and "Angkatan", the
// ninth, is column 10. Inserting an entry shifts the enum values after it.
QList<BrowseColumn> columns()
{
    const plat::GridField::Format ipk = [](const plat::RowSource &src, int row) {
        return IpkCellText(src.text(row, src.fieldIndex(QStringLiteral("f_ipk"))));
    };
    return {{QStringLiteral("N I M"), "f_npm"},
            {QStringLiteral("N A M A"), "f_nama"},
            {QStringLiteral("Jurusan"), "jurusan"},
            {QStringLiteral("Peminatan"), "fn_peminatan"},
            {QStringLiteral("Semester Masuk"), "f_semestermasuk"},
            {QStringLiteral("I P K"), ipk},
            {QStringLiteral("SKS Tempuh"), "skstempuh"},
            {QStringLiteral("Status Akademik"), "status"},
            {QStringLiteral("Angkatan"), "f_angkatan"}};
}
} // namespace

QString IpkCellText(const QString &stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return stored;  // not a number: shown as stored
    QString s = QString::number(v, 'f', 2);
    // Two decimals are present at this point, so the loop stops at the point at the latest: "10"
    // becomes "10.00", then "10.", then "10".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative such as -0.001 rounds to "-0.00" and arrives here as "-0".
    if (s == QLatin1String("0") || s == QLatin1String("-0"))
        return QStringLiteral("0");
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

TfrmMahasiswaNilai::TfrmMahasiswaNilai(QWidget *parent)
    : TStudentList(parent, columns(), {3, 4, 5}, kGradesSelect), m_instance(frmMahasiswaNilai, this)
{
    setObjectName(QStringLiteral("frmMahasiswaNilai"));
    setWindowTitle(QStringLiteral("Nilai Mahasiswa"));
    MakeViewOnly();
}

// The semester system comes from the class list selected above the grid, not from the row.
void TfrmMahasiswaNilai::OpenRow()
{
    const int row = Grid->currentRow();
    ShowRowWindow<TfrmMahasiswaNilai1>(GradesStudent{CurrentKey(), Grid->cell(ColNIM, row), Grid->cell(ColNama, row),
                                                     Grid->cell(ColAngkatan, row).trimmed(),
                                                     cmbDaftarKelas->columnText(kSemesterSystemCol)},
                                       this);
}
