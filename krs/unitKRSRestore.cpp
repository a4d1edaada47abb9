/*
 * Shows a student's current KRS rows beside the deleted ones kept in the log, and restores the
 * ticked ones. The base window handles the student and his current rows; its StudentLoaded hook
 * fills the log grid here. Restoring goes by the log id in a hidden column and then reads both
 * lists again, while deleting a current row reads only the current ones.
 */
#include "krs/unitKRSRestore.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "krs/krsclassgrid.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QCoreApplication>

TfrmKRSRestore *frmKRSRestore = nullptr;

namespace krsrestore {
// Sorted by course code and then by deletion time, so repeated deletions of one course stand
// together with the oldest first.
const QString kLog = QStringLiteral(
    " select *, fn_kelas(f_jadwal_id)  from v_krsmhs_log where  f_mahasiswa_id = :mahasiswa_id and  f_thakad = "
    ":thakad and f_semester = :semester  and f_perkuliahan = :perkuliahan  order by f_kodemk, f_tanggalhapus ");
const QString kRestore = QStringLiteral("select fn_krs_restore(:id)");

// The order must follow the Log enum, from LogNo at 0 to LogId at 16, because titles and values
// meet only by column position.
const QStringList &logTitles()
{
    static const QStringList titles{
        QStringLiteral("NO"),          QStringLiteral("PILIH"),  QStringLiteral("KODEMK"),
        QStringLiteral("KLS"),         QStringLiteral("NAMAMK"), QStringLiteral("SKS"),
        QStringLiteral("UTS "),        QStringLiteral("UAS "),   QStringLiteral("MODEL "),
        QStringLiteral("PRESENTASI "), QStringLiteral("TUGAS "), QStringLiteral("ABSEN "),
        QStringLiteral("NA"),          QStringLiteral("KOMPUTER"), QStringLiteral("USER"),
        QStringLiteral("TGL HAPUS"),   QStringLiteral("ID")};
    return titles;
}
} // namespace krsrestore

TfrmKRSRestore::TfrmKRSRestore(QWidget *parent)
    : TKrsStudentWindow(parent), m_instance(std::make_unique<FormInstance<TfrmKRSRestore>>(frmKRSRestore, this))
{
    // Has to run before Bind, which is handed the controls that setupUi creates.
    setupUi(this);
    setObjectName(QStringLiteral("frmKRSRestore"));
    Bind(ControlsOf(this), KrsEntryColumns(), false);
    // Both lists number their rows again after a header sort.
    Grid->setSortOnTitleClick(true);
    Grid->setBanding(true);
    SetUpKrsTickGrid(GridLog, LogPilih, {LogKodeMk, LogNamaMk, LogUts, LogUas});

    using Self = TfrmKRSRestore;
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &Self::Button1Click);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

TfrmKRSRestore::~TfrmKRSRestore() = default;

void TfrmKRSRestore::FormCreate()
{
    InitLogGrid();
    TKrsStudentWindow::FormCreate();
}

void TfrmKRSRestore::AfterSizing() { Grid->setColWidth(kUkvCol, 80); }

void TfrmKRSRestore::InitLogGrid() { ResetKrsTickGrid(GridLog, krsrestore::logTitles(), LogPilih, {LogId}); }

void TfrmKRSRestore::LoadLog()
{
    // Emptied before the student check, so with no student loaded the rows of an earlier one do
    // not remain.
    InitLogGrid();
    if (StudentId().isEmpty())
        return;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, krsrestore::kLog,
              {{QStringLiteral("mahasiswa_id"), StudentId()},
               {QStringLiteral("thakad"), Thakad()},
               {QStringLiteral("semester"), SemesterCode()},
               {QStringLiteral("perkuliahan"), Perkuliahan()}});
    plat::GridUpdate update(GridLog);
    // Titles and field names do not correspond by name: UTS shows f_ujitulis, TUGAS f_ujisimulasi
    // and ABSEN f_ujilain. Go by this mapping when changing a column.
    GridLog->loadRows(*q, {{LogKodeMk, KrsFieldBlankPrefixed(QStringLiteral("f_kodemk"))},
                           {LogKelas, "fn_kelas"},
                           {LogNamaMk, "f_namamk"},
                           {LogSks, "f_sks"},
                           {LogUts, "f_ujitulis"},
                           {LogUas, "f_ujimakalah"},
                           {LogModel, "f_ujimodel"},
                           {LogPresentasi, "f_ujipresentasi"},
                           {LogTugas, "f_ujisimulasi"},
                           {LogAbsen, "f_ujilain"},
                           {LogNa, "f_nilaihuruf"},
                           {LogKomputer, "f_komputer"},
                           {LogUser, "f_username"},
                           {LogTglHapus, KrsFieldDateTime(QStringLiteral("f_tanggalhapus"))},
                           {LogId, "f_serialog_id"}});
    q->close();
    // Adds a row after the loaded ones. It has no log id, which is why Button1Click skips rows
    // whose id is empty.
    GridLog->addRow();
    GridLog->autoSizeColumns(10);
    GridLog->autoSizeRows(10);
    // Set after the automatic sizing, which would otherwise make the id visible.
    GridLog->setColWidth(LogId, 0);
    GridLog->numberRows();
}

// The answers are not read: a refused row stays among the deleted ones after the reload.
void TfrmKRSRestore::Button1Click()
{
    if (plat::dialogs().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("Pastikan anda sudah memberi tanda centang pada KRS yang akan di Restore"))) {
        ForEachTickedRow(GridLog, LogPilih, [&](int row) {
            const QString id = GridLog->cell(LogId, row);
            // Leaves only this call of the lambda; the loop goes on with the next ticked row.
            if (id.isEmpty())
                return;
            // Moves the cursor to the row in hand, and processEvents below lets the grid repaint
            // between server calls, so the user can follow the progress.
            GridLog->setCurrentCell(LogPilih, row);
            ExecuteStatement(krsrestore::kRestore, {{QStringLiteral("id"), id}});
            QCoreApplication::processEvents();
        });
        GridLog->setCurrentCell(LogPilih, 1);
    }
    // Outside the condition, so both lists are read again after a declined question too, and the
    // ticks are lost with the reload.
    LoadKrsRows();
    LoadLog();
}

// The deleted-rows list shows the deletion at the next load of the student.
void TfrmKRSRestore::GridKeyDown(int key)
{
    // The key is tested first, so no other key reaches the deletion, and the rows are reloaded
    // only when it reports success.
    if (key == Qt::Key_Delete && DeleteCurrentKrsRow())
        LoadKrsRows();
}
