/*
 * Lists scholarship awards read only, either for one student within a programme or for one period
 * within a programme and class list. The category combo steers the form: ByNim reads it, and from
 * that one answer follow the visible input, the SQL text and the parameters bound to it. The
 * constructor lays out the grid and the filter panel, and FormCreate fills the combos before the
 * first use of the category. After a load, RowsLoaded stores the students' photos by NIM, and
 * moving through the grid shows the photo for the selected row.
 */
#include "finance/unitMahasiswaBeasiswa.h"

#include "core/fillers.h"
#include "finance/scholarshipgrids.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/shell.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>
#include <QLineEdit>

TfrmMahasiswaBeasiswa *frmMahasiswaBeasiswa = nullptr;

namespace award_browse {
// The programme is part of the condition, so a student's awards under another programme do not
// appear.
const QString kByNim = QStringLiteral(
    " select * from v_beasiswamhs where f_npm = :npm and f_progdi_id =:progdi_id order by f_npm,f_thakad, f_semester");
// Takes thakad, progdi_id and daftarkelas_id; BindListParams has to set exactly these names
// whenever ListSql returns this text.
const QString kByPeriod = QStringLiteral(
    " select * from v_beasiswamhs where f_thakad = :thakad and f_progdi_id =:progdi_id and f_daftarkelas_id = "
    ":daftarkelas_id order by f_npm,f_thakad, f_semester");
// Serves both as the item text and as the value ByNim compares with, trailing space included.
// Change the wording here only, or the comparison stops matching.
const QString kPerNim = QStringLiteral("Per NIM ");
const QString kPerPeriod = QStringLiteral("Per Periode ");
// Grid column of the NIM, counted from 0: number, year, semester, NIM. It moves if a column is put
// in before it.
constexpr int kNimCol = 3;
} // namespace award_browse

TfrmMahasiswaBeasiswa::TfrmMahasiswaBeasiswa(QWidget *parent) : TRefBrowse(parent), m_instance(frmMahasiswaBeasiswa, this)
{
    setObjectName(QStringLiteral("frmMahasiswaBeasiswa"));
    setWindowTitle(QStringLiteral("Browse Beasiswa Mahasiswa"));
    // The year opens the row as column 1 (no hidden key here).
    Configure({.numberTitle = QStringLiteral("NO"),
               .keyTitle = QStringLiteral("THN AJARAN"),
               .keyField = QStringLiteral("f_thakad"),
               .keyColumn = KeyColumn::Shown,
               .columns = {{QStringLiteral("SEMESTER"), "f_semester"},
                           {QStringLiteral("NIM"), "f_npm"},
                           {QStringLiteral("NAMA"), "namamhs"},
                           {QStringLiteral("JURUSAN"), "jurusanmhs"},
                           {QStringLiteral("KODE BEASISWA"), "f_kodebeasiswa"},
                           {QStringLiteral("DESKRIPSI"), "f_namabeasiswa"},
                           {QStringLiteral("BEASISWA"), ThousandsColumn(QStringLiteral("f_saldoawal"))},
                           {QStringLiteral("KOMPUTER"), "f_komputer"},
                           {QStringLiteral("NAMA USER"), "f_username"},
                           {QStringLiteral("TANGGAL"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
               .audit = false,
               .leftAligned = {3, 4, 6, 7},
               .cellVertical = Qt::AlignVCenter});
    MakeReadOnly();
    Grid->setBanding(true, QColor(0xE9, 0xE9, 0xE9));
    Grid->setDefaultRowHeight(25);

    cmbJurusan = new plat::ColumnComboBox;
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(200);
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(140);
    cmbKategori = new QComboBox;
    cmbKategori->setObjectName(QStringLiteral("cmbKategori"));
    edtNPM = new QLineEdit;
    edtNPM->setObjectName(QStringLiteral("edtNPM"));
    edtNPM->setMaxLength(20);
    UpperCaseInput(edtNPM);
    cmbPeriode = new QComboBox;
    cmbPeriode->setObjectName(QStringLiteral("cmbPeriode"));
    AddPanelWidget(PanelCaption(this, QStringLiteral("Jurusan")));
    AddPanelWidget(cmbJurusan);
    AddPanelWidget(PanelCaption(this, QStringLiteral("Program")));
    AddPanelWidget(cmbDaftarKelas);
    AddPanelWidget(PanelCaption(this, QStringLiteral("Berdasarkan")));
    AddPanelWidget(cmbKategori);
    AddPanelWidget(edtNPM);
    AddPanelWidget(cmbPeriode);  // in the place of the NIM
    fotoMhs = AddPhotoPreview();
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmMahasiswaBeasiswa::btnBrowseClick);
    // activated fires only when the user picks an item, not when code sets the index, which is why
    // FormCreate calls the handler itself.
    plat::connectGuarded(cmbKategori, &QComboBox::activated, this, &TfrmMahasiswaBeasiswa::cmbKategoriClick);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TfrmMahasiswaBeasiswa::GridSelectCell);
}

void TfrmMahasiswaBeasiswa::FormCreate()
{
    using namespace award_browse;
    FillClassComboForUser(cmbDaftarKelas);
    FillProgdiComboAll(cmbJurusan);
    ShowChosenName(cmbDaftarKelas);
    ShowChosenName(cmbJurusan);
    Image1->setPixmap(Shell().headerPicture());
    FillAcademicYearCombo(cmbPeriode);
    cmbKategori->addItems({kPerNim, kPerPeriod});
    cmbKategori->setCurrentIndex(0);
    // Hides one of the two inputs at the start; without this call the NIM field and the period
    // combo would both show until the first pick.
    cmbKategoriClick();
    InitGrid();
}

// An empty combo gives an empty text and so counts as the period mode; the answer means something
// only once FormCreate has added the items.
bool TfrmMahasiswaBeasiswa::ByNim() const { return cmbKategori->currentText() == award_browse::kPerNim; }

void TfrmMahasiswaBeasiswa::cmbKategoriClick()
{
    // The inputs share one place in the panel, so their visibility is always opposite.
    edtNPM->setVisible(ByNim());
    cmbPeriode->setVisible(!ByNim());
}

QString TfrmMahasiswaBeasiswa::ListSql() const { return ByNim() ? award_browse::kByNim : award_browse::kByPeriod; }

void TfrmMahasiswaBeasiswa::BindListParams(plat::Query &q)
{
    // Both queries filter on the programme, so it is bound outside the branch. The rest must
    // follow the same ByNim test as ListSql, since each query names different parameters.
    q.param(QStringLiteral("progdi_id")).setValue(cmbJurusan->chosenKey());
    if (ByNim()) {
        // Compared with "=" in the query, so part of a NIM finds nothing.
        q.param(QStringLiteral("npm")).setValue(edtNPM->text());
    } else {
        q.param(QStringLiteral("thakad")).setValue(cmbPeriode->currentText());
        q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
    }
}

void TfrmMahasiswaBeasiswa::LoadGrid()
{
    TRefBrowse::LoadGrid();
    // Column 8 is the amount: number 0, year 1, then the configured columns from SEMESTER at 2 to
    // BEASISWA at 8. It is aligned after the base load, when the new rows are in place.
    AlignAmountsRight(Grid, {8});
}

void TfrmMahasiswaBeasiswa::RowsLoaded(const plat::Query &q)
{
    // The field positions are the same for every row, so they are looked up once before the loop.
    // In the NIM mode the rows all carry the same student, whose photo is then handed over once
    // per row.
    const int nim = q.fieldIndex(QStringLiteral("f_npm"));
    const int foto = q.fieldIndex(QStringLiteral("f_foto"));
    for (int r = 0; r < q.rowCount(); ++r)
        CacheStudentPhoto(q.text(r, nim), q.bytes(r, foto));
}

// The column is ignored, as any cell of a row stands for the same student. The preview works from
// the NIM column, the same key RowsLoaded cached the photo under.
void TfrmMahasiswaBeasiswa::GridSelectCell(int /*col*/, int row)
{
    PreviewCachedPhoto(award_browse::kNimCol, row, &StudentPhotoPath);
}
