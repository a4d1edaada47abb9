/*
 * Shows and saves the opening and closing dates between which schedules may be changed. Choosing a
 * programme or period runs LoadWindow, which reads the stored dates into the pickers and then
 * refreshes the list; saving runs SaveWindow and refreshes the same list. The reading queries
 * share DM->ZQueryRs, so each sits in its own block and is finished before the next one opens.
 */
#include "schedule/unitBatasInputJadwal.h"

#include "core/datewindow.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

TfrmBatasInputJadwal *frmBatasInputJadwal = nullptr;

namespace {
// Year, semester, lecture kind and programme must all match, so this reads the dates of exactly
// the chosen combination.
const QString kWindow = QStringLiteral(
    " select * from tbl_batasinputjadwal where  f_thakad = :thakad and f_semester = cint2(:semester) and  "
    "f_perkuliahan = cint2(:perkuliahan) and f_progdi_id = :progdi_id ");
const QString kSave = QStringLiteral(
    " select fn_prosesbatasinputjadwal(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, :batasakhir,"
    ":progdi_id,  :username , :komputer)");
// Filters by programme alone: the list shows the other periods too, whichever one is chosen above.
const QString kList = QStringLiteral(
    "SELECT *, fn_semester(f_semester), fn_perkuliahan(f_perkuliahan) from tbl_batasinputjadwal where (f_progdi_id) =  "
    "      (:progdi_id) order by f_thakad, f_semester, f_perkuliahan");
// This pattern goes to QDate::toString, where the day must be a small d and the month a capital M.
// kShortDate is the same layout in the notation handed to DateColumn, so the two cannot be
// swapped.
const QString kDay = QStringLiteral("dd/MM/yyyy");
const QString kShortDate = QStringLiteral("DD/MM/YYYY");
} // namespace

TfrmBatasInputJadwal::TfrmBatasInputJadwal(QWidget *parent) : QDialog(parent), m_instance(frmBatasInputJadwal, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBatasInputJadwal"));
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setAutoNumber(true);
    for (QComboBox *box : {static_cast<QComboBox *>(cmbJurusan), cmbThakad, static_cast<QComboBox *>(cmbSemester),
                           cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmBatasInputJadwal::cmbClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBatasInputJadwal::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBatasInputJadwal::btnKeluarClick);
}

void TfrmBatasInputJadwal::FormCreate()
{
    // Until a window is read the pickers show the server's date.
    const QDate today = ServerNow().date();
    // Both pickers start on the same day. SaveWindow accepts equal dates, since it turns away only
    // a closing date earlier than the opening one.
    edtBatasAwal->setDate(today);
    edtBatasAkhir->setDate(today);
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    FillLectureKinds(cmbPerkuliahan);
    FillProgdiComboAll(cmbJurusan);
    // The last column is the one displayed. Its index depends on how many columns the list has:
    // with four columns it is 3.
    cmbJurusan->setDisplayColumn(cmbJurusan->columnCount() - 1);
    InitWindowGrid();
}

// Brings the grid back to its headings. It runs once when the window is set up and again before
// every reload of the list.
void TfrmBatasInputJadwal::InitWindowGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Periode"), QStringLiteral("Semester"),
                    QStringLiteral("Perkuliahan"), QStringLiteral("Buka"), QStringLiteral("Tutup")});
    // Of the six columns, the first five are fixed, which leaves only "Tutup" outside the fixed
    // part.
    Grid->setFixedCols(5);
    Grid->autoSizeColumns(10);
}

void TfrmBatasInputJadwal::LoadWindow()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The lecture kind is sent as its place in the list plus one: the first entry goes out as
        // 1, the second as 2. With nothing chosen the index is -1 and 0 is sent. The entries must
        // therefore keep the order of the server's numbers, here and in SaveWindow.
        OpenQuery(q, kWindow, {{QStringLiteral("thakad"), cmbThakad->currentText()},
                               {QStringLiteral("semester"), cmbSemester->chosenKey()},
                               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                               {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        ShowDateWindow(*q, edtBatasAwal, edtBatasAkhir, edtUsername,
                       QStringLiteral("Batas Perubahan Jadwal Perkuliahan Untuk Periode Terpilih Tidak Ada"));
    }
    // Called after the block above, because the list runs on the same shared query object.
    LoadWindowList();
}

void TfrmBatasInputJadwal::btnSimpanClick()
{
    // The list is read again even when SaveWindow returned without saving, so it always shows what
    // the server holds.
    SaveWindow();
    LoadWindowList();
}

void TfrmBatasInputJadwal::SaveWindow()
{
    // A close date before the open date is ignored without a word (the server refuses it too).
    if (edtBatasAkhir->date() < edtBatasAwal->date() || cmbJurusan->itemIndex() < 0)
        return;
    // The dates are bound as day/month/year text, so 5 March 2024 is sent as 05/03/2024. The user
    // and computer names go along with each save.
    ExecuteStatement(kSave, {{QStringLiteral("thakad"), cmbThakad->currentText()},
                             {QStringLiteral("semester"), cmbSemester->chosenKey()},
                             {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                             {QStringLiteral("batasawal"), edtBatasAwal->date().toString(kDay)},
                             {QStringLiteral("batasakhir"), edtBatasAkhir->date().toString(kDay)},
                             {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                             {QStringLiteral("username"), gUserName},
                             {QStringLiteral("komputer"), gComputerName}});
}

void TfrmBatasInputJadwal::LoadWindowList()
{
    // The grid is emptied before the programme is checked, so without a programme only the
    // headings remain and no rows of an earlier choice are left.
    InitWindowGrid();
    if (cmbJurusan->itemIndex() < 0)
        return;
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kList, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        plat::GridUpdate update(Grid);
        // Each pair names a grid column and the field that fills it. Column 0 is left out because
        // it holds the running number.
        Grid->loadRows(*q, {{1, "f_thakad"},
                            {2, "fn_semester"},
                            {3, "fn_perkuliahan"},
                            {4, DateColumn(QStringLiteral("f_batasawal"), kShortDate)},
                            {5, DateColumn(QStringLiteral("f_batasakhir"), kShortDate)}});
    }
    // A second update block: widths and heights are measured only now that the rows are in the
    // grid.
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(5);
    Grid->autoSizeRows(5);
    Grid->numberRows();
}
