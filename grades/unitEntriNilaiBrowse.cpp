/*
 * Shows the stored marks of one class schedule with its weights in the column titles. The filter
 * boxes feed a query that fills cmbMatakuliah, and the schedule id in that box's first column then
 * drives the rest: the lecturer's name, the student rows and the weights, read in that order. Each
 * loading step returns early while the id is empty. The constructor only sets up the grid and
 * connects signals, so FormCreate has to run before the boxes hold anything. Row queries go
 * through the shared DM->ZQueryRs.
 */
#include "grades/unitEntriNilaiBrowse.h"

#include "core/classchoice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "grades/gradeshared.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

TfrmEntriNilaiBrowse *frmEntriNilaiBrowse = nullptr;

// Shown for every total other than 100, so a partly filled set of weights brings it up as well as
// an empty one.
const QString TfrmEntriNilaiBrowse::kWeightsEmpty = QStringLiteral("Bobot Nilai Masih Kosong");

namespace entrinilaibrowse {
// Values bound, not spliced into the statement.
const QString kSchedules = QStringLiteral(
    "select f_jadwal_id, cnullstr(f_kelas),f_kodemk || ' - ' ||f_namamk, f_sks, f_kurikulum from v_jadwal  where "
    "f_kurikulum < 2008 AND (f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan) = ( "
    "cint4(:progdi_id) , cint4(:daftarkelas_id), :thakad, cint2(:semester) , cint2(:perkuliahan) )order by f_namamk, "
    "f_kelas ");
const QString kLecturer =
    QStringLiteral(" SELECT   fn_dosenjadwal(f_jadwal_id)  FROM v_jadwal where  f_jadwal_id = cint8(:idjadwal) ");
const QString kMarks =
    QStringLiteral(" SELECT * FROM v_krsmhs  where  f_jadwal_id   = cint8(:jadwal_id)   ORDER BY f_npm");
// For the joint programme the chosen schedule stands for several others. If schedules 11 and 12
// carry f_jadwalgabungan_id 40, choosing 40 lists the students of both 11 and 12.
const QString kMarksJoint = QStringLiteral(
    " SELECT * FROM v_krsmhs  where  f_jadwal_id   in (select f_jadwal_id from tbl_jadwal where f_jadwalgabungan_id "
    "= cint8(:jadwal_id))  ORDER BY f_npm");
} // namespace entrinilaibrowse

TfrmEntriNilaiBrowse::TfrmEntriNilaiBrowse(QWidget *parent) : QWidget(parent), m_instance(frmEntriNilaiBrowse, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmEntriNilaiBrowse"));
    using Self = TfrmEntriNilaiBrowse;
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignVCenter);
    Grid->setColumnAlignment(ColNim, Qt::AlignLeft);
    Grid->setColumnAlignment(ColNama, Qt::AlignLeft);
    // QComboBox::activated fires on a user's choice, not when code changes the selection. That is
    // why FormCreate calls the handlers itself after filling the boxes.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbMatakuliah, &QComboBox::activated, this, &Self::cmbMatakuliahClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCari, &QToolButton::clicked, this, &Self::btnCariClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

// The class box is filled before cmbDaftarKelasClick because the semester list depends on the
// chosen class. That first call queries schedules while year and lecture kind are still unfilled;
// the closing cmbJurusanClick repeats the query with all five filters in place.
void TfrmEntriNilaiBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    Meetings = WeightAbsen = WeightTugas = WeightUTS = WeightUAS = 0;
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillClassComboForUser(cmbDaftarKelas);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbJurusanClick();
}

// Column 0 is f_jadwal_id, the first column kSchedules selects, so that column must stay first in
// the statement.
QString TfrmEntriNilaiBrowse::ScheduleId() const { return cmbMatakuliah->columnText(0); }

void TfrmEntriNilaiBrowse::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    ResetGrid();
    LoadScheduleChoices();
}

void TfrmEntriNilaiBrowse::cmbJurusanClick()
{
    ResetGrid();
    LoadScheduleChoices();
}

void TfrmEntriNilaiBrowse::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again on every way out, including an exception thrown by
    // LoadGrades.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadGrades();
}

void TfrmEntriNilaiBrowse::btnCariClick() { Grid->showFindDialog(); }

void TfrmEntriNilaiBrowse::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->initList({QStringLiteral("NO"), QStringLiteral("ID KRS"), QStringLiteral("NIM"), QStringLiteral("NAMA"),
                    QStringLiteral("ABSEN"), QStringLiteral("TUGAS"), QStringLiteral("UTS"), QStringLiteral("UAS"),
                    QStringLiteral("NA"), QStringLiteral("HURUF"), QStringLiteral("USER"), QStringLiteral("KOMPUTER"),
                    QStringLiteral("TANGGAL UBAH"), QStringLiteral("IsChanged")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColKrsId);
    Grid->hideColumn(ColChanged);
}

// The lecture kind is sent as the box index plus one: the first entry (index 0) is bound as 1, and
// a box with no selection (index -1) as 0.
void TfrmEntriNilaiBrowse::LoadScheduleChoices()
{
    {
        plat::WaitCursor wait;
        FillClassChoiceCombo5(cmbMatakuliah, entrinilaibrowse::kSchedules,
                         {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                          {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                          {QStringLiteral("thakad"), cmbThakad->currentText()},
                          {QStringLiteral("semester"), cmbSemester->chosenKey()},
                          {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
        cmbMatakuliah->setDisplayColumn(2);
    }
    // Cleared here because LoadSchedule returns before touching the field when the new list offers
    // no schedule, and the previous lecturer would stay on screen.
    edtDosen->clear();
    LoadSchedule();
}

void TfrmEntriNilaiBrowse::LoadSchedule()
{
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    QString lecturer;
    QueryScalar(entrinilaibrowse::kLecturer, lecturer, {{QStringLiteral("idjadwal"), id}});
    edtDosen->setText(lecturer.trimmed());
    LoadGrades();
}

// ResetGrid comes first because it puts back the plain titles, and LoadWeights comes last to write
// the weighted ones over them. The query is confined to its own block, so it is finished with
// before the weights are read.
void TfrmEntriNilaiBrowse::LoadGrades()
{
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    ResetGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, cmbJurusan->columnText(0) == gJointProgdiId ? entrinilaibrowse::kMarksJoint : entrinilaibrowse::kMarks,
                  {{QStringLiteral("jadwal_id"), id}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColKrsId, "f_krs_id"},
                            {ColNim, "f_npm"},
                            {ColNama, "f_nama"},
                            {ColAbsen, "f_nilaiabsen"},
                            {ColTugas, "f_nilaitugas"},
                            {ColUts, "f_nilaiuts"},
                            {ColUas, "f_nilaiuas"},
                            {ColNA, "f_totalnilai"},
                            {ColHuruf, "f_nilaihuruf"},
                            {ColUser, "f_username"},
                            {ColKomputer, "f_komputer"},
                            {ColTanggal, AuditDateColumn(QStringLiteral("f_tanggalupdate"))}});
    }
    {
        plat::GridUpdate update(Grid);
        Grid->autoSizeColumns(20);
        Grid->autoSizeRows(5);
        // ResetGrid already hid these two columns, but they are hidden again after autoSizeColumns
        // has worked on the widths.
        Grid->hideColumn(ColKrsId);
        Grid->hideColumn(ColChanged);
        Grid->numberRows();
    }
    LoadWeights();
}

void TfrmEntriNilaiBrowse::LoadWeights()
{
    const QString id = ScheduleId();
    if (id.isEmpty())
        return;
    const OldWeights w = ReadOldWeights(id, true);
    Meetings = w.meetings;
    WeightAbsen = w.absen;
    WeightTugas = w.tugas;
    WeightUTS = w.uts;
    WeightUAS = w.uas;
    const int total = w.total();
    // The weight fields are already stored at this point. Only the titles depend on the total:
    // with 90, say, the message appears and the plain titles from ResetGrid remain.
    if (total != 100) {
        ShowMessageBox(kWeightsEmpty, 0);
        return;
    }
    plat::GridUpdate update(Grid);
    // Row 0 is the title row. A weight of 10 gives "Absen" with "10%" on the line below.
    Grid->setCell(ColAbsen, 0, QStringLiteral("Absen\r\n%1%").arg(WeightAbsen));
    Grid->setCell(ColTugas, 0, QStringLiteral("Tugas\r\n%1%").arg(WeightTugas));
    Grid->setCell(ColUts, 0, QStringLiteral("UTS\r\n%1%").arg(WeightUTS));
    Grid->setCell(ColUas, 0, QStringLiteral("UAS\r\n%1%").arg(WeightUAS));
    // Room for two text lines plus 10 pixels: a line spacing of 16 gives 16 * 2 + 10 = 42, where
    // ResetGrid had set 30.
    Grid->setRowHeight(0, Grid->fontMetrics().lineSpacing() * 2 + 10);
}
