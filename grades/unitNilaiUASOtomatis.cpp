/*
 * Lists a period's classes that qualify for automatic final-exam marks and runs the server's
 * grading function for the ticked ones. Browsing rebuilds the grid from one query; processing then
 * works from the schedule id kept in a hidden column, not from the combo boxes. The marks
 * themselves are worked out in the database, so the form only chooses classes and starts the
 * calls. A list has to be loaded before there is anything to process.
 */
#include "grades/unitNilaiUASOtomatis.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

TfrmNilaiUASOtomatis *frmNilaiUASOtomatis = nullptr;

const QString TfrmNilaiUASOtomatis::kAskProcess =
    QStringLiteral("Anda Yakin Ingin Melanjutkan Proses Pemberian Nilai Otomatis ?");

namespace nilaiuasotomatis {
// The parentheses around the "or" keep the period and participant conditions in force for both
// cases. A class with no marks counted is listed; one with 12 counted is listed only if
// f_status_uas_otomatis is 1. Classes without participants and classes that belong to a joint
// class are left out.
const QString kClasses = QStringLiteral(
    "SELECT *, fn_namaprogdi_jenjang(f_progdi_id), fn_daftarkelas(f_daftarkelas_id),  fn_dosenjadwalnama(f_jadwal_id)  "
    "FROM v_jadwal   WHERE  peserta      > 0  and  f_thakad      = :thakad and  f_semester    = cint2(:semester) and  "
    "f_perkuliahan = cint2(:perkuliahan) and  ( fn_jumlahisinilai(f_jadwal_id, cint2(2)) = 0 or f_status_uas_otomatis "
    "= 1) and  f_jadwalgabungan_id is null  order by fn_daftarkelas(f_daftarkelas_id), "
    "fn_namaprogdi_jenjang(f_progdi_id), f_namamk, f_kelas  ");
// Selecting from tbl_jadwal by id makes the grading function run once for the matching schedule,
// and not at all if the id no longer exists.
const QString kProcess =
    QStringLiteral("select fn_prosesnilaiuasotomatis(cint4(f_jadwal_id)) from tbl_jadwal where f_jadwal_id = cint8(:id)");
} // namespace nilaiuasotomatis

TfrmNilaiUASOtomatis::TfrmNilaiUASOtomatis(QWidget *parent) : QWidget(parent), m_instance(frmNilaiUASOtomatis, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmNilaiUASOtomatis"));
    using Self = TfrmNilaiUASOtomatis;
    Grid->setFixedRows(1);
    // The columns from the number to the course name, 0 to 4, stay in place while the rest scroll;
    // the tick column, 6, lies outside them.
    Grid->setFixedCols(5);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &Self::btnProsesClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmNilaiUASOtomatis::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    ResetGrid();
}

void TfrmNilaiUASOtomatis::ResetGrid()
{
    plat::GridUpdate update(Grid);
    // The twelve headings follow the order of Col, so a new column needs its place in both.
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"), QStringLiteral("Kelas"),
                    QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Pilih"),
                    QStringLiteral("Program Studi"), QStringLiteral("Kelas Perkuliahan"), QStringLiteral("Peserta"),
                    QStringLiteral("Detail Pengajar"), QStringLiteral("Status Proses Nilai")});
    Grid->setColumnEditable(ColPilih);
    for (int col : {ColMatakuliah, ColProgdi, ColDaftarKelas, ColDosen, ColStatus})
        Grid->setColumnAlignment(col, Qt::AlignLeft);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColJadwalId);
}

void TfrmNilaiUASOtomatis::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor turns the button back on however LoadClasses ends, including by an exception;
    // until then a second click cannot start another load.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadClasses();
}

void TfrmNilaiUASOtomatis::LoadClasses()
{
    // Emptying the grid first means that rows of an earlier period are gone even if the query
    // fails.
    ResetGrid();
    {
        // The inner block ends the wait cursor and closes the shared query before the layout work
        // below begins.
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The lecture kind is sent as index plus one: the first entry goes as 1.
        OpenQuery(q, nilaiuasotomatis::kClasses,
                  {{QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColJadwalId, "f_jadwal_id"},
                            {ColKodeMk, "f_kodemk"},
                            {ColKelas, "f_kelas"},
                            {ColMatakuliah, "f_namamk"},
                            {ColSks, "f_sks"},
                            {ColProgdi, "fn_namaprogdi_jenjang"},
                            {ColDaftarKelas, "fn_daftarkelas"},
                            {ColPeserta, "peserta"},
                            {ColDosen, "fn_dosenjadwalnama"},
                            {ColStatus, "f_status_uas_otomatis"}});
    }
    plat::GridUpdate update(Grid);
    // Tick boxes are set up only when classes were found, so the blank row of an empty list gets
    // none.
    if (!Grid->isEmptyList())
        Grid->setCheckBoxColumn(ColPilih);
    Grid->autoSizeColumns(10);
    Grid->autoSizeRows();
    Grid->hideColumn(ColJadwalId);
    Grid->numberRows();
    // Enabled even for an empty list; btnProsesClick then finds no row with a schedule id and
    // sends nothing.
    btnProses->setEnabled(true);
}

void TfrmNilaiUASOtomatis::cekAllClick()
{
    const bool on = cekAll->isChecked();
    // Starts below the heading and passes over rows without a schedule id, the same test that
    // btnProsesClick applies.
    for (int row = 1; row < Grid->rowCount(); ++row)
        if (!Grid->cell(ColJadwalId, row).isEmpty())
            Grid->setChecked(ColPilih, row, on);
}

void TfrmNilaiUASOtomatis::btnProsesClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kAskProcess))
        return;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        if (Grid->cell(ColJadwalId, row).isEmpty() || !Grid->isChecked(ColPilih, row))
            continue;
        // Moves the selection to the class about to be graded, so the grid follows the progress.
        // Each class is a separate statement, sent in the order the rows have now, including any
        // sorting by the user.
        Grid->setCurrentCell(ColKodeMk, row);
        ExecuteStatement(nilaiuasotomatis::kProcess, {{QStringLiteral("id"), Grid->cell(ColJadwalId, row)}});
    }
}
