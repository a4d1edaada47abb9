/*
 * Lists the cohorts that match the choices in three combos, and shows and stores the dates and
 * hours of each cohort's opening window. A new choice reloads the cohorts, and LoadCohorts then
 * has LoadWindows read the windows row by row. Storing goes through SaveWindow, either for all
 * listed cohorts with the values of the form's inputs or for one cohort from a dialog opened on
 * its row. Afterwards the windows are read back, so the grid shows the server's values and not the
 * typed ones.
 */
#include "krs/unitPembukaanKRS.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "krs/unitPembukaanKRS1.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

TfrmPembukaanKRS *frmPembukaanKRS = nullptr;

namespace {
const QString kSave = QStringLiteral(
    "select fn_prosespembukaankrs(:progdi_id, :jenisperkuliahan,:angkatan,  :tglbuka, :tgltutup, :jambuka, "
    ":jamtutup, cint2(:daftarkelas_id))");
const QString kJenis = QStringLiteral("select * from tbl_jenisperkuliahan order by f_kode");
// One row per student becomes one row per cohort through distinct. A cohort without a student of
// status 1, 2, 5 or 6 under the chosen keys is not listed, and so gets no window from the apply
// button.
const QString kCohorts = QStringLiteral(
    " SELECT  distinct f_angkatan  FROM  tbl_mahasiswa WHERE f_progdi_id = :progdi_id  and f_angkatan >= :angkatan   "
    "and f_statusaktif in (1,2,6,5)  and f_daftarkelas_id = :daftarkelas_id  and f_jenisperkuliahan = :jenis order "
    "by f_angkatan ");
// The cohort cell is also the key with which a row's window is read and stored.
const int kCohortCol = 1;
} // namespace

TfrmPembukaanKRS::TfrmPembukaanKRS(QWidget *parent) : QDialog(parent), m_instance(frmPembukaanKRS, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmPembukaanKRS"));
    Grid->setRowSelect(true);
    Grid->setBanding(false);  // data cells white
    Grid->setSortOnTitleClick(true);  // column 0 is numbered again after the sort
    // One handler serves the three combos, since each choice changes both the cohorts and their
    // windows. Qt emits activated for a user's choice only, so filling the combos in FormCreate
    // does not start a load.
    for (auto *box : {cmbJurusan, cmbJenis, cmbDaftarKelas})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmPembukaanKRS::cmbJenisClick);
    plat::connectGuarded(btnApply, &QPushButton::clicked, this, &TfrmPembukaanKRS::btnApplyClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPembukaanKRS::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmPembukaanKRS::GridDblClick);
}

void TfrmPembukaanKRS::FormCreate()
{
    // The proposal runs from today to seven days on: on 3 March it ends on 10 March. Both hours
    // start as the current time without its seconds, so 09:41:27 gives 09:41 twice.
    const QDate today = QDate::currentDate();
    const QTime now = QTime::currentTime();
    edTglBuka->setDate(today);
    edtTglTutup->setDate(today.addDays(7));
    edtJamBuka->setTime(QTime(now.hour(), now.minute()));
    edtJamTutup->setTime(QTime(now.hour(), now.minute()));
    FillProgdiComboForUser(cmbJurusan);
    FillColumnCombo2W(cmbJenis, kJenis, 50, 200);
    FillClassComboForUser(cmbDaftarKelas);
    // Each choice shows its name; the keys stay in their columns.
    cmbJurusan->setDisplayColumn(2);
    cmbJenis->setDisplayColumn(1);
    cmbDaftarKelas->setDisplayColumn(1);
    // Comes last because the query takes its keys from the combos filled above.
    LoadCohorts();
}

void TfrmPembukaanKRS::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Angkatan"), QStringLiteral("Tgl Buka"),
                    QStringLiteral("Tgl Tutup"), QStringLiteral("Jam Buka"), QStringLiteral("Jam Tutup")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c >= 2 ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->autoSizeColumns(10);
}

void TfrmPembukaanKRS::LoadCohorts()
{
    InitGrid();
    {
        // The block ends the wait cursor, the grid update and the use of the shared query before
        // LoadWindows starts with guards of its own.
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCohorts,
                  {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                   {QStringLiteral("angkatan"), gBaseYear},
                   {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                   {QStringLiteral("jenis"), cmbJenis->columnText(0)}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{kCohortCol, "f_angkatan"}});
        Grid->autoSizeColumns(20);
        Grid->numberRows();
    }
    LoadWindows();
}

void TfrmPembukaanKRS::LoadWindows()
{
    plat::WaitCursor wait;
    plat::GridUpdate update(Grid);
    // Row 0 holds the titles, so the data start at row 1. Each cohort costs one read of its own.
    for (int row = 1; row < Grid->rowCount(); ++row) {
        const QString cohort = Grid->cell(kCohortCol, row);
        if (cohort.isEmpty())
            return;  // the empty list's hidden row: nothing more, no sizing
        PembukaanKRS window;
        // When no window is read for a cohort, its cells 2 to 5 are not touched and the loop goes
        // on with the next one.
        if (ReadOpeningWindow(cmbJurusan->chosenKey(), cmbJenis->columnText(0), cohort,
                              cmbDaftarKelas->chosenKey(), window)) {
            Grid->setRowHeight(row, 25);
            // The formatter is given a QDateTime, so the date is paired with an empty QTime, which
            // Qt takes as midnight for a valid date; the pattern prints the date alone.
            Grid->setCell(2, row, fmt::FormatDateTime(QStringLiteral("DD MMM YYYY"), QDateTime(window.tglMulai, QTime())));
            Grid->setCell(3, row, fmt::FormatDateTime(QStringLiteral("DD MMM YYYY"), QDateTime(window.tglSelesai, QTime())));
            // Hours and minutes both: a window opening at 07:45 is listed so.
            Grid->setCell(4, row, window.jamMulai.toString(QStringLiteral("HH:mm")));
            Grid->setCell(5, row, window.jamSelesai.toString(QStringLiteral("HH:mm")));
        }
    }
    Grid->autoSizeColumns(20);
}

QString TfrmPembukaanKRS::CurrentCohort() const
{
    // Row 0 is the title row and a negative index is no row; both give an empty text, on which
    // GridKeyDown opens nothing.
    const int row = Grid->currentRow();
    return row >= 1 ? Grid->cell(kCohortCol, row) : QString();
}

void TfrmPembukaanKRS::SaveWindow(const QString &cohort, const QDate &buka, const QDate &tutup,
                                  const QTime &jamBuka, const QTime &jamTutup)
{
    // The window travels as text, dates with the day first and hours on the 24-hour clock: 7 March
    // 2024 at 14:05 is sent as 07/03/2024 and 14:05. The cohort comes from the caller, while the
    // other three keys are read from the combos at the moment of the call.
    CallServerFunction(kSave, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                               {QStringLiteral("jenisperkuliahan"), cmbJenis->columnText(0)},
                               {QStringLiteral("angkatan"), cohort},
                               {QStringLiteral("tglbuka"), buka.toString(QStringLiteral("dd/MM/yyyy"))},
                               {QStringLiteral("tgltutup"), tutup.toString(QStringLiteral("dd/MM/yyyy"))},
                               {QStringLiteral("jambuka"), jamBuka.toString(QStringLiteral("HH:mm"))},
                               {QStringLiteral("jamtutup"), jamTutup.toString(QStringLiteral("HH:mm"))},
                               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}});
}

void TfrmPembukaanKRS::btnApplyClick()
{
    // Checked once before the loop, because every cohort receives the same four values; a warning
    // stops the method before anything is stored.
    const QString warning =
        OpeningWindowWarning(edTglBuka->date(), edtTglTutup->date(), edtJamBuka->time(), edtJamTutup->time());
    if (!warning.isEmpty()) {
        ShowMessageBox(warning, 0);
        return;
    }
    for (int row = 1; row < Grid->rowCount(); ++row) {
        const QString cohort = Grid->cell(kCohortCol, row);
        if (cohort.isEmpty())
            return;
        SaveWindow(cohort, edTglBuka->date(), edtTglTutup->date(), edtJamBuka->time(), edtJamTutup->time());
    }
    LoadWindows();
}

void TfrmPembukaanKRS::GridKeyDown(int key)
{
    // Qt reports the main Return key and the Enter key of the number pad as different keys; both
    // open the dialog.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || CurrentCohort().isEmpty())
        return;
    // The dialog gets copies of the choices and a callback, so it can store a window without
    // knowing the grid or the statement. Capturing this is sound because the unique_ptr destroys
    // the dialog before this method returns; a QObject leaves its parent's list when destroyed, so
    // the parent does not delete it a second time.
    std::unique_ptr<TfrmPembukaanKRS1> dialog(new TfrmPembukaanKRS1(
        {cmbJurusan->chosenKey(), cmbJenis->columnText(0), CurrentCohort(), cmbDaftarKelas->chosenKey()},
        [this](const QString &cohort, const PembukaanKRS &window) {
            SaveWindow(cohort, window.tglMulai, window.tglSelesai, window.jamMulai, window.jamSelesai);
            LoadWindows();
        },
        this));
    // Sized before it is moved, since the centring uses the dialog's rectangle. On a free area of
    // 1920 by 1080 the centre is (959, 539); a dialog of 400 by 300 has its own at (199, 149) and
    // goes to (760, 390).
    dialog->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    // Loads the stored window into the inputs before the dialog appears.
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}

// Takes the same path as Return and therefore works on the grid's current row, not on the
// coordinates passed in.
void TfrmPembukaanKRS::GridDblClick(int /*col*/, int /*row*/) { GridKeyDown(Qt::Key_Return); }
