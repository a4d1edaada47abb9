#include "students/studentlist.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/refedit.h"
#include "core/shell.h"
#include "platform/query.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace {
const QString kAllYears = QStringLiteral("Semua Angkatan");
constexpr int kNimCol = 2;
// A search text this short would list half the programme.
constexpr int kShortestSearch = 3;

const QString kFrom = QStringLiteral("  FROM tbl_mahasiswa WHERE ");
const QString kSearchAllYears = QStringLiteral(
    " (f_npm LIKE :npm or upper(f_nama) LIKE :nama)  and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id ");
const QString kSearchOneYear = QStringLiteral(
    " (f_npm LIKE :npm or upper(f_nama) LIKE :nama)  and f_progdi_id = :progdi_id and f_daftarkelas_id = :daftarkelas_id "
    "and f_angkatan =:angkatan ");
const QString kOneYear =
    QStringLiteral("  f_progdi_id = :progdi_id and f_angkatan =:angkatan and f_daftarkelas_id = :daftarkelas_id ");
const QString kOrder = QStringLiteral(" ORDER BY f_angkatan, f_npm, f_progdi_id");

QLabel *panelLabel(const QString &text, const QLabel *like)
{
    auto *label = new QLabel(text);
    label->setPalette(like->palette());
    return label;
}
} // namespace

TStudentList::TStudentList(QWidget *parent, const QList<BrowseColumn> &columns, QList<int> leftAligned,
                           const QString &selectList)
    : TRefBrowse(parent), m_select(selectList)
{
    Configure({.keyTitle = QStringLiteral("ID MHS"),
               .keyField = QStringLiteral("f_mahasiswa_id"),
               .columns = columns,
               .audit = false,
               .leftAligned = std::move(leftAligned),
               .deleteSql = QStringLiteral("delete from tbl_mahasiswa  where f_mahasiswa_id= :id"),
               .deleteParam = QStringLiteral("id"),
               .cellVertical = Qt::AlignVCenter});

    AddPanelWidget(panelLabel(QStringLiteral("Jurusan"), lblKeterangan));
    cmbJurusan = new plat::ColumnComboBox;
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(180);
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(panelLabel(QStringLiteral("Program Perkuliahan"), lblKeterangan));
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(120);
    AddPanelWidget(cmbDaftarKelas);
    AddPanelWidget(panelLabel(QStringLiteral("Angkatan"), lblKeterangan));
    cmbAngkatan = new QComboBox;
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    AddPanelWidget(cmbAngkatan);
    AddPanelWidget(panelLabel(QStringLiteral("Cari NIM / Nama"), lblKeterangan));
    edtFilterNama = new QLineEdit;
    edtFilterNama->setObjectName(QStringLiteral("edtFilterNama"));
    edtFilterNama->setMaxLength(20);
    edtFilterNama->setMinimumWidth(140);
    UpperCaseInput(edtFilterNama);
    AddPanelWidget(edtFilterNama);

    fotoMhs = AddPhotoPreview(&Bevel1);

    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TStudentList::btnBrowseClick);

    Grid->setBanding(true);
    Grid->setSortOnTitleClick(true);  // the grid renumbers column 0 after each sort
    Grid->setDefaultRowHeight(25);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TStudentList::GridSelectCell);
}

void TStudentList::FormCreate()
{
    FillClassComboForUser(cmbDaftarKelas);
    FillProgdiComboAll(cmbJurusan);
    cmbDaftarKelas->setDisplayColumn(1);  // its name, not its semester system
    ShowChosenName(cmbJurusan);
    FillYearCombo(cmbAngkatan);
    cmbAngkatan->insertItem(0, kAllYears);
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    // Nothing is listed until "&Browse".
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
}

bool TStudentList::AllYears() const { return cmbAngkatan->currentIndex() == 0; }

void TStudentList::btnBrowseClick() { LoadWithButtonDisabled(btnBrowse); }

void TStudentList::LoadGrid()
{
    if (cmbAngkatan->currentText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Angkatan Belum Terdefinisi, Hubungi TEMARO Untuk Perbaikan"), 0);
        return;
    }
    ResetGrid();
    const QString search = edtFilterNama->text();
    if (!search.isEmpty() && search.trimmed().size() < kShortestSearch) {
        ShowMessageBox(QStringLiteral("Minimal 3 Karakter"), 0);
        edtFilterNama->setFocus();
        return;
    }
    TRefBrowse::LoadGrid();
}

QString TStudentList::ListSql() const
{
    const QString where = AllYears() ? kSearchAllYears : edtFilterNama->text().isEmpty() ? kOneYear : kSearchOneYear;
    return QStringLiteral("SELECT ") + m_select + kFrom + where + kOrder;
}

void TStudentList::BindListParams(plat::Query &q)
{
    const QString search = edtFilterNama->text();
    const QString sql = q.sql();
    if (sql.contains(QLatin1String(":npm"))) {
        q.param(QStringLiteral("npm")).setValue(search + QLatin1Char('%'));
        q.param(QStringLiteral("nama")).setValue(QLatin1Char('%') + search.toUpper() + QLatin1Char('%'));
    }
    if (sql.contains(QLatin1String(":angkatan")))
        q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
    q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->columnText(0));
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->columnText(0));
}

void TStudentList::RowsLoaded(const plat::Query &q)
{
    const int nim = q.fieldIndex(QStringLiteral("f_npm"));
    const int foto = q.fieldIndex(QStringLiteral("f_foto"));
    for (int r = 0; r < q.rowCount(); ++r)
        CacheStudentPhoto(q.text(r, nim), q.bytes(r, foto));
}

void TStudentList::GridSelectCell(int /*col*/, int row) { PreviewCachedPhoto(kNimCol, row, &StudentPhotoPath); }
