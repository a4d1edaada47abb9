// KRS entry of one student driven through its handlers against the demo database: loading by
// Enter and by "&Browse" with the server's admission answer, the schedule picker with its two
// calls and its refusals, delete, the UKV charges and their questions, the bypass window and
// the read-only view (demo students: krsentryfixture.h).

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "krs/registerforms.h"
#include "krs/unitKRS.h"
#include "krs/unitKRSBebasSyarat.h"
#include "krs/unitKRSCetak.h"
#include "krs/unitKRSJadwal.h"
#include "krs/unitKRSJadwalSyarat.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/connection.h"
#include "platform/sqlparams.h"
#include "platform/dberror.h"
#include "platform/stringgrid.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/gridinput.h"
#include "tests/support/sentstatements.h"
#include "tests/support/shots.h"

#include <QBuffer>
#include <QHeaderView>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a 150 by 200 picture in memory and returns it as JPEG bytes. The colour changes with x
// and y, so the result differs clearly from the default photo and is not a tiny file; the view
// window test checks both, the size as more than 500 bytes in the saved photo.
QByteArray jpegBytes()
{
    QImage picture(150, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256));
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so `bytes` has to be declared first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// The KRS rows' course codes as shown, the entry row as "<entry>".
QStringList shownCodes(const plat::StringGrid *g)
{
    // Row 0 holds the headings, so the loop starts at 1. A row counts as the entry row when its id
    // cell is empty, whatever stands in its other cells; a real KRS row without an id would show
    // up here as "<entry>" too.
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << (g->cell(TfrmKRS::kIdCol, r).isEmpty() ? QStringLiteral("<entry>") : g->cell(2, r).trimmed());
    return out;
}
} // namespace

// Each test opens its windows through `fx`, calls their handlers or sends them keys, and then
// checks up to three places: the widgets, the messages and questions recorded by `fx.dialogs`, and
// the database through `q`. Modal windows are answered by handlers keyed by the window's object
// name, which a test installs before the step that opens the window.
class TestKrsEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the first test, so the forms are registered before a test
    // opens one. `init` and `cleanup` on the other hand run around every test function, and around
    // every data row of the data-driven ones.
    void initTestCase() { RegisterKrsForms(); }
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void enterAloneLoadsButTheEntryRowStaysInert();
    void unknownNimIsReportedAndNothingChanges();
    void refusalOnBrowseIsShownOnceAndDeleteStillWorks();
    void browseWithoutRefusalOpensThePickerFromTheEntryRow();
    void thePickerOpensSizedToItsGridWithinTheScreen();
    void thePickerRegistersTheRowPickedByKeys();
    void acceptedClassesAppearOnceInCourseCodeOrder();
    void refusalIsUpperCasedAndThePickerStaysOpen();
    void eightCoursesReadTheClassListOnce();
    void thePickerShowsMeetingsAndLecturersAsTheServerNamesThem();
    // QtTest pairs a slot ending in `_data` with the test of the same name and runs it to fill the
    // rows; it is not a test of its own. Renaming one of the two means renaming both.
    void anOfficeChangeShowsAtTheNextOpening_data();
    void anOfficeChangeShowsAtTheNextOpening();
    void registrationTakesTheClassListsActivePeriod();
    void emptiedUkvCellSavesZeroAndTheBillFollows();
    void unsavedUkvAsksAtTheNextKeystrokeAndOnceAtClosing();
    void lookupCodesFillTheirWindows();
    void bypassWindowLoadsARefusedStudentSilentlyAndAddsAfterEnter();
    void viewWindowEmptiesAtTheFirstKeystrokeButKeepsThePhoto();
    void viewWindowKeepsTheChosenSemesterAcrossAProgrammeChange();
    void entryWindowPicture();
    void nimTypedInLowerCaseIsUpperCasedAndFound_data();
    void nimTypedInLowerCaseIsUpperCasedAndFound();

private:
    template <class Form>
    Form *openOn(const QString &nim)
    {
        return fx.openOn<Form>(nim);
    }
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Counts the student's rows over all periods, not just the active one. The number comes back
    // as text, so callers compare it with a string such as "2".
    QString krsCount(const QString &nim) const
    {
        return q(QStringLiteral("select count(*) from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
                                "where s.f_npm = '%1'").arg(nim));
    }
    // The picker's rows as codes, then a double-click on the row of `code`.
    static bool pick(TfrmKRSJadwal *p, const QString &code)
    {
        // Codes are compared trimmed because the picker shows them with a leading space. The first
        // matching row wins, which matters for TIF4101, listed twice for the demo's empty student.
        // True means that the row was found and double-clicked, not that the server accepted it;
        // for that, look at `p->result()`.
        for (int r = 1; r < p->Grid->rowCount(); ++r)
            if (p->Grid->cell(2, r).trimmed() == code) {
                // The double-click handler is given no row, so the current cell has to be set
                // first. The arguments are column, then row.
                p->Grid->setCurrentCell(2, r);
                p->GridDblClick();
                return true;
            }
        return false;
    }

    // Eight one-credit courses of the student's curriculum, a class each in the period, no meeting.
    void addEightClasses()
    {
        // Creates TIF491 to TIF498. In the last select the underscore of 'TIF49_' matches exactly
        // one character, so it finds these eight courses and gives each a class A with 40 seats.
        // The letters Q and Z are added for the tests that open or rename a class later; without a
        // row in tbl_kelas first, those letters would be new to the database.
        fx.db->exec(QStringLiteral(
            "insert into tbl_kelas (f_kode) values ('Q'), ('Z') on conflict do nothing; "
            "insert into tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_semester) "
            "select 1, 2024, 'TIF49' || g, 'PILIHAN ' || g, 1, 1 from generate_series(1, 8) g; "
            "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
            "f_perkuliahan, f_kelas, f_kapasitas) select f_matakuliah_id, 1, 1, '2026/2027', 1, 1, 'A', 40 "
            "from tbl_matakuliah where f_kodemk like 'TIF49_'"));
    }
    // The statements the client sends meanwhile.
    using SentStatements = testsupport::SentStatements;
    // Opens the picker from the entry row; its codes, then registers `code` when given.
    QStringList openPicker(TfrmKRS *f, const QString &code = {})
    {
        QStringList listed;
        // The handler captures this call's locals by reference, so it is good for this call alone.
        // Whoever opens the picker again must install a new handler first, as each call here does.
        fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
            auto *p = static_cast<TfrmKRSJadwal *>(w);
            listed = columnTexts(p->Grid, 2);
            // QVERIFY2 leaves its function with a plain `return;` when it fails, which does not
            // compile in a handler that returns an int. The small void lambda around it takes that
            // return; the handler then still goes on and returns the picker's result. The same
            // wrapping is used in the other handlers that return a value.
            if (!code.isEmpty())
                [&] { QVERIFY2(pick(p, code), qPrintable(code)); }();
            return p->result();
        };
        // The entry row is the last row, and it moves down by one with each course registered, so
        // its index is worked out anew at each call.
        f->GridDblClickCell(TfrmKRS::kKodeMkCol, f->Grid->rowCount() - 1);
        return listed;
    }

    KrsEntryFixture fx;
};

void TestKrsEntry::enterAloneLoadsButTheEntryRowStaysInert()
{
    auto *f = openOn<TfrmKRS>(kPaid);
    // Enter loads the student but leaves adding switched off. That is why the double-click on the
    // entry row further down opens no window and gives no message either, in contrast to the tests
    // that go through `btnBrowseClick`.
    f->edtNIMKeyPress(Qt::Key_Return);
    QCOMPARE(f->edtNama->text(), fx.scalar("select f_nama from tbl_mahasiswa where f_npm = '" + kPaid + "'"));
    QCOMPARE(f->InfoValue(KrsSummary::Angkatan), QStringLiteral("2026"));
    QCOMPARE(f->InfoValue(KrsSummary::Kurikulum), QStringLiteral("2024"));
    QCOMPARE(f->InfoValue(KrsSummary::SksProgram), QStringLiteral("11 / 24"));
    QCOMPARE(f->InfoValue(KrsSummary::TagihanUkt), QStringLiteral("3,250,000"));
    QCOMPARE(f->InfoValue(KrsSummary::StatusCetakKrs), QStringLiteral("Belum DiCetak"));
    // The KrsSummary constants are row numbers of this box: column 0 holds the label, and
    // `InfoValue` reads the value belonging to the same row. Label and value are checked together
    // so that a shifted row shows.
    QCOMPARE(f->BoxKeterangan->cell(0, KrsSummary::StatusCetakKrs), QStringLiteral("STATUS CETAK KRS"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4103", "TIF4104", "TIF4105", "<entry>"}));
    QCOMPARE(f->Grid->colCount(), 21);
    QCOMPARE(f->Grid->colWidth(TfrmKRS::kIdCol), 0);
    QCOMPARE(f->Grid->colWidth(TfrmKRS::kUkvCol), 80);
    QCOMPARE(f->Grid->cell(16, 3), QStringLiteral("A-"));
    QVERIFY(!f->gKrsAddAllowed);
    // Row 5 is the entry row: the four courses take rows 1 to 4.
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 5);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    QVERIFY(fx.dialogs->messages().isEmpty());
}

void TestKrsEntry::unknownNimIsReportedAndNothingChanges()
{
    auto *f = openOn<TfrmKRS>(kPaid);
    f->btnBrowseClick();
    // Another class list does not hold him: the message, and the screen keeps its student.
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("2"));
    f->LoadStudent();
    QCOMPARE(fx.dialogs->messages(),
             QStringList({QStringLiteral("TIDAK ADA MAHASISWA DALAM JURUSAN TERPILIH DENGAN NIM :") + kPaid
                          + QStringLiteral("\r\nPERIKSA FILTER JURUSAN & PROGRAM PERKULIAHAN ...  ")}));
    QVERIFY(!f->StudentId().isEmpty());
    // The count includes the entry row: four courses and one entry row make 5.
    QCOMPARE(dataRows(f->Grid), 5);
}

void TestKrsEntry::refusalOnBrowseIsShownOnceAndDeleteStillWorks()
{
    auto *f = openOn<TfrmKRS>(kOwing);
    f->btnBrowseClick();
    QCOMPARE(fx.dialogs->messages(),
             QStringList({QStringLiteral("MAHASISWA BELUM MELUNASI TAGIHAN PERIODE INI (SISA RP 1,000,000)")}));
    QVERIFY(!f->gKrsAddAllowed);
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4105", "<entry>"}));
    // The student has two courses, so row 3 is the entry row. After the refusal a double-click
    // there must open nothing, even though the rows themselves are loaded.
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 3);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    // Delete asks, the server deletes (the user's quotes stripped), the window reloads.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->Grid->setCurrentCell(2, 2);
    // The queued answer is No, so both rows must still be there afterwards. The second Delete
    // finds the queue empty and gets the default answer of the dialogs, which this test needs to
    // be Yes.
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(krsCount(kOwing), QStringLiteral("2"));
    // Column 2, row 2 is TIF4105, the second of the two courses. The same cell is used again after
    // the deletion, when the reload has moved the entry row up into row 2.
    f->Grid->setCurrentCell(2, 2);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(krsCount(kOwing), QStringLiteral("1"));
    QCOMPARE(q("select f_userhapus from tbl_krs_log"), QStringLiteral("supervisor"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "<entry>"}));
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList({QStringLiteral("Anda Yakin Ingin Hapus KRS ini  ?"), QStringLiteral("Anda Yakin Ingin Hapus KRS ini  ?")}));
    // The entry row has nothing to delete.
    f->Grid->setCurrentCell(2, 2);
    f->GridKeyDown(Qt::Key_Delete);
    // Still the two questions from before: Delete on the entry row must not even ask.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
}

void TestKrsEntry::browseWithoutRefusalOpensThePickerFromTheEntryRow()
{
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    QVERIFY(fx.dialogs->messages().isEmpty());
    QVERIFY(f->gKrsAddAllowed);
    QCOMPARE(shownCodes(f->Grid), QStringList({"<entry>"}));
    QStringList listed;
    fx.onDialog<TfrmKRSJadwal>(QStringLiteral("frmKRSJadwal"), [&](TfrmKRSJadwal *p) {
        listed = columnTexts(p->Grid, 2);
        QCOMPARE(p->Grid->colWidth(1), 0);
    });
    // Other cells of the entry row do nothing.
    f->GridDblClickCell(4, 1);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 1);
    // The checks in a dialog handler run only if the dialog opens. Counting the modal windows
    // makes the test fail when it did not, instead of passing with nothing checked.
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    // The curriculum 2024 classes of the period, by course name (the demo's later-semester
    // classes, TIF43.., are left out of the comparison).
    listed.removeIf([](const QString &code) { return code.startsWith(QLatin1String(" TIF43")); });
    // The texts are compared untrimmed, so the leading space belongs to the expected value.
    // TIF4101 stands twice because it has two classes, and TIF4105 comes before TIF4104 because
    // the list is ordered by course name and not by code.
    QCOMPARE(listed, QStringList({" TIF4101", " TIF4101", " TIF4103", " TIF4105", " TIF4104"}));
}

void TestKrsEntry::thePickerOpensSizedToItsGridWithinTheScreen()
{
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    fx.onDialog<TfrmKRSJadwal>(QStringLiteral("frmKRSJadwal"), [&](TfrmKRSJadwal *p) {
        const QRect room = p->screen()->availableGeometry();
        // Checked before `show`, so the picker must have chosen its size and place by the time the
        // handler gets it, not in reaction to being shown.
        QVERIFY2(room.contains(p->geometry()), qPrintable(QStringLiteral("%1x%2").arg(p->width()).arg(p->height())));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Every column and every row, unless the screen is too small for them (then the window
        // takes what the screen has, less the window manager's frame).
        QHeaderView *columns = p->Grid->horizontalHeader();
        QHeaderView *rows = p->Grid->verticalHeader();
        // Passes when the columns fit, or when the window already takes nearly the full width. On
        // a screen with 1000 pixels available, a window of 960 or more is accepted with columns
        // still out of view. The height works the same way with a margin of 60.
        QVERIFY2(p->Grid->viewport()->width() >= columns->length() || p->width() >= room.width() - 40,
                 qPrintable(QStringLiteral("%1 < %2").arg(p->Grid->viewport()->width()).arg(columns->length())));
        QVERIFY2(p->Grid->viewport()->height() >= rows->length() || p->height() >= room.height() - 60,
                 qPrintable(QStringLiteral("%1 < %2").arg(p->Grid->viewport()->height()).arg(rows->length())));
        // With an empty or very short list the size checks above would say little, so the test
        // insists on more than four rows, the heading included.
        QVERIFY(p->Grid->rowCount() > 4);
        QVERIFY(p->Panel1->height() >= p->Panel1->sizeHint().height());
        QVERIFY(testsupport::saveShot(p->grab(), QStringLiteral("krs_picker.png")));
    });
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 1);
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
}

// Down three times from the row the picker opens on, then Enter: the fourth row is registered.
void TestKrsEntry::thePickerRegistersTheRowPickedByKeys()
{
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    QString marked;
    bool accepted = false;
    fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
        auto *p = static_cast<TfrmKRSJadwal *>(w);
        // Unlike the handlers that call `pick`, this one needs a real, active window, since the
        // row is chosen by key events on the grid and not by setting the current cell.
        p->show();
        p->activateWindow();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(p));
            QVERIFY(p->Grid->rowCount() > 4);
            p->Grid->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(p->Grid, Qt::Key_Down);
            // The picker opens on row 1, so three steps down end on row 4. The whole row must be
            // selected as well, not just its current cell.
            QCOMPARE(p->Grid->currentRow(), 4);
            QVERIFY(p->Grid->selectionModel()->isRowSelected(4, {}));
            // Read before Enter is sent, because Enter finishes the picker. The code is compared
            // below with what the database holds.
            marked = p->Grid->cell(2, 4).trimmed();
            QTest::keyClick(p->Grid, Qt::Key_Return);
        }();
        accepted = p->result() == QDialog::Accepted;
        p->hide();
        return p->result();
    };
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 1);
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    QVERIFY(accepted);
    // `string_agg` joins the codes of all the student's rows. The result equals the one marked
    // code only if exactly one course was registered; a second row would add a comma and another
    // code.
    QCOMPARE(q(QStringLiteral("select string_agg(m.f_kodemk, ',') from tbl_krs k join tbl_mahasiswa s using "
                              "(f_mahasiswa_id) join tbl_matakuliah m using (f_matakuliah_id) where s.f_npm = '%1'")
                   .arg(kEmpty)),
             marked);
}

void TestKrsEntry::acceptedClassesAppearOnceInCourseCodeOrder()
{
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    // The higher code is registered first. The grid must then show TIF4103 above TIF4105, so an
    // order that merely follows the registrations would fail.
    for (const char *code : {"TIF4105", "TIF4103"}) {
        bool accepted = false;
        fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
            auto *p = static_cast<TfrmKRSJadwal *>(w);
            [&] { QVERIFY(pick(p, QString::fromLatin1(code))); }();
            accepted = p->result() == QDialog::Accepted;
            return p->result();
        };
        // The entry row is row 1 for the first course and row 2 for the second.
        f->GridDblClickCell(TfrmKRS::kKodeMkCol, f->Grid->rowCount() - 1);
        QVERIFY2(accepted, code);
    }
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4103", "TIF4105", "<entry>"}));
    // Two calls, one row each; the audit names the workstation and user.
    QCOMPARE(krsCount(kEmpty), QStringLiteral("2"));
    QCOMPARE(f->Grid->cell(17, 1), QStringLiteral("WS-TEST-07"));
    QCOMPARE(f->Grid->cell(18, 1), QStringLiteral("supervisor"));
    // The summary is not reloaded by the picker.
    QCOMPARE(f->InfoValue(KrsSummary::SksProgram), QStringLiteral("0 / 24"));
}

void TestKrsEntry::refusalIsUpperCasedAndThePickerStaysOpen()
{
    // The first students fill the only seat of TIF4105.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_kapasitas = 1 where f_matakuliah_id = "
                               "(select f_matakuliah_id from tbl_matakuliah where f_kodemk = 'TIF4105')"));
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    QStringList before, after;
    // Starts at -1, which is neither Rejected (0) nor Accepted (1). If the handler did not run,
    // the comparison with Rejected fails instead of passing by chance.
    int result = -1;
    fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
        auto *p = static_cast<TfrmKRSJadwal *>(w);
        before = columnTexts(p->Grid, 2);
        [&] { QVERIFY(pick(p, QStringLiteral("TIF4105"))); }();
        after = columnTexts(p->Grid, 2);
        result = p->result();
        return p->result();
    };
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 1);
    QCOMPARE(fx.dialogs->messages(), QStringList({QStringLiteral("KELAS A PENDIDIKAN PANCASILA PENUH")}));
    QCOMPARE(result, int(QDialog::Rejected));
    // A refused pick must leave the list as it was, so that the user can choose another class in
    // the same picker.
    QCOMPARE(after, before);
    QCOMPARE(krsCount(kEmpty), QStringLiteral("0"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"<entry>"}));
}

// Each course is a new picker; the window keeps the class list it read and only asks the server
// whether the period's classes changed.
void TestKrsEntry::eightCoursesReadTheClassListOnce()
{
    addEightClasses();
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    // Recording starts after the browse, so that the statements for loading the student do not
    // enter the counts below.
    SentStatements statements;
    for (int g = 1; g <= 8; ++g)
        QVERIFY(openPicker(f, QStringLiteral("TIF49%1").arg(g)).contains(QStringLiteral(" TIF49%1").arg(g)));
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    QCOMPARE(krsCount(kEmpty), QStringLiteral("8"));
    QCOMPARE(statements.count(KrsPickerSchedulesSql()), 1);
    QCOMPARE(statements.count(KrsClassListVersionSql()), 8);
    // Besides them: per course the registration read and sent again, and the rows reloaded.
    QCOMPARE(statements.sent.size(), 1 + 8 + 8 * 3);
}

// The picker's list gathers the meetings and lecturers of all its classes at once; each class
// must read as the server's own texts name it (fn_jadwalpertemuan, fn_dosenjadwal): meetings by
// day and start with their room when they have one, lecturers by order then by when they were
// given, a joint member with its host's, and '' for a class without either.
void TestKrsEntry::thePickerShowsMeetingsAndLecturersAsTheServerNamesThem()
{
    addEightClasses();
    // A subquery for the class of one course, with the last digit of its code left open:
    // `id.arg(1)` gives the class of TIF491. It is used as a single value, so it works only while
    // the course has one class.
    const QString id = QStringLiteral("(select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using "
                                      "(f_matakuliah_id) where m.f_kodemk = 'TIF49%1')");
    // Class 1 gets five meetings out of order, two of them without a room, and three lecturers
    // with the order numbers 2, 1, 1, so that the tie has to be settled by when they were given.
    // Class 3 has a lecturer but no meeting and no order number, class 2 is joined to class 1
    // without rows of its own, and class 4 has nothing.
    fx.db->exec(QStringLiteral(
        "insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id) values "
        "(%1, 3, '10:00', '11:40', (select min(f_ruang_id) from tbl_ruang)), (%1, 1, '13:00', '14:40', null), "
        "(%1, 1, '08:00', '09:40', (select max(f_ruang_id) from tbl_ruang)), (%1, 1, '15:00', '15:50', null), "
        "(%1, 1, '10:00', '10:50', (select min(f_ruang_id) from tbl_ruang)); "
        "insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) "
        "select %1, p, o from (values ((select max(f_pegawai_id) from tbl_pegawai), 2), "
        "((select min(f_pegawai_id) from tbl_pegawai), 1), "
        "((select min(f_pegawai_id) from tbl_pegawai where f_pegawai_id > (select min(f_pegawai_id) from tbl_pegawai)), 1)) "
        "v (p, o); "
        "insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) select %3, min(f_pegawai_id) from tbl_pegawai; "
        "update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2")
                    .arg(id.arg(1), id.arg(2), id.arg(3)));
    // The smallest and the largest room id must be two different rooms. If they were the same,
    // mixing up the rooms of two meetings would go unnoticed.
    QCOMPARE(q(QStringLiteral("select count(distinct f_koderuang) from v_jadwalpertemuan where f_jadwal_id = %1").arg(id.arg(1))),
             QStringLiteral("2"));
    // The class list is asked directly here, without a window. The values given match those in
    // `addEightClasses`: programme 1, class list 1, semester 1 of 2026/2027 and curriculum 2024.
    KrsClassLists lists;
    const plat::ClientDataset &rows = lists.current(
        {QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("2026/2027"), QStringLiteral("1"), 1}, QStringLiteral("2024")});
    const int idCol = rows.fieldIndex(QStringLiteral("f_jadwal_id")),
              meetCol = rows.fieldIndex(QStringLiteral("fn_jadwalpertemuan")),
              teachCol = rows.fieldIndex(QStringLiteral("fn_dosenjadwal"));
    QStringList seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString jadwal = rows.text(r, idCol);
        // The server's functions are asked for one class at a time, while the list gathered its
        // texts in one go. The bar keeps the two texts apart, so a text that landed in the wrong
        // column does not compare equal.
        const QString expected = q(QStringLiteral("select fn_jadwalpertemuan(%1) || '|' || fn_dosenjadwal(%1)").arg(jadwal));
        QCOMPARE(rows.text(r, meetCol) + '|' + rows.text(r, teachCol), expected);
        seen << q(QStringLiteral("select f_kodemk from tbl_jadwal join tbl_matakuliah using (f_matakuliah_id) "
                                 "where f_jadwal_id = %1").arg(jadwal));
    }
    // The loop compares only the rows it gets. This makes sure that the four specially prepared
    // classes were among them, since an empty list would pass the loop without a single
    // comparison.
    for (const char *code : {"TIF491", "TIF492", "TIF493", "TIF494"})
        QVERIFY2(seen.contains(QLatin1String(code)), code);
    // The orders the comparison rests on, as a person reads them.
    const QString host = q(QStringLiteral("select fn_jadwalpertemuan(%1)").arg(id.arg(1)));
    // Five meetings make five lines. The first must be the one on day 1 at 08:00, although it was
    // inserted third and after a meeting on day 3.
    QCOMPARE(host.split('\n').size(), 5);
    QVERIFY2(host.startsWith(q(QStringLiteral("select chari(1)")) + QStringLiteral(" 08:00-09:40 ")), qPrintable(host));
    QCOMPARE(q(QStringLiteral("select fn_dosenjadwal(%1)").arg(id.arg(2))), q(QStringLiteral("select fn_dosenjadwal(%1)").arg(id.arg(1))));
    QCOMPARE(q(QStringLiteral("select fn_dosenjadwal(%1)").arg(id.arg(1))).split('\n').size(), 3);
}

// What the office changes in the period's classes while the window is open shows when the
// picker opens next, and the list is read again for it.
void TestKrsEntry::anOfficeChangeShowsAtTheNextOpening_data()
{
    // Each row gives the SQL of one change, the picker column in which it shows, and the full text
    // of the cell. The test looks for the text in a list of cells, so a cell that merely contains
    // it does not count.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    // `min` keeps this down to one value even if the course has several classes.
    const QString firstClass = QStringLiteral("(select min(f_jadwal_id) from tbl_jadwal j join tbl_matakuliah m "
                                              "using (f_matakuliah_id) where m.f_kodemk = 'TIF491')");
    QTest::newRow("a class opened")
        << QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                          "f_semester, f_perkuliahan, f_kelas, f_kapasitas) select f_matakuliah_id, 1, 1, "
                          "'2026/2027', 1, 1, 'Q', 40 from tbl_matakuliah where f_kodemk = 'TIF491'")
        << 3 << QStringLiteral("Q");
    QTest::newRow("a class's letter changed")
        << QStringLiteral("update tbl_jadwal set f_kelas = 'Z' where f_jadwal_id = %1").arg(firstClass) << 3
        << QStringLiteral("Z");
    QTest::newRow("a meeting given")
        << QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) values "
                          "(%1, 6, '18:00', '19:40')").arg(firstClass)
        << 6 << QStringLiteral("Sabtu 18:00-19:40");
    // QtTest fills the data rows before `init` runs, when the fixture is not yet set up for the
    // test, so the name cannot be read from the database here. The marker is replaced by the real
    // name in the test itself.
    QTest::newRow("a lecturer given")
        << QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) select %1, "
                          "min(f_pegawai_id), 1 from tbl_pegawai").arg(firstClass)
        << 7 << QStringLiteral("<lecturer>");
    QTest::newRow("a course renamed")
        << QStringLiteral("update tbl_matakuliah set f_namamk = 'PILIHAN BARU' where f_kodemk = 'TIF491'") << 4
        << QStringLiteral("PILIHAN BARU");
}

void TestKrsEntry::anOfficeChangeShowsAtTheNextOpening()
{
    QFETCH(QString, change);
    QFETCH(int, column);
    QFETCH(QString, shown);
    addEightClasses();
    // The smallest f_pegawai_id is the same lecturer that the change inserts with
    // `min(f_pegawai_id)`.
    if (shown == QLatin1String("<lecturer>"))
        shown = q(QStringLiteral("select f_nama from tbl_pegawai order by f_pegawai_id limit 1"));
    auto *f = openOn<TfrmKRS>(kEmpty);
    f->btnBrowseClick();
    SentStatements statements;
    // Opens the picker and closes it again with result 0, so nothing is registered and the rows of
    // the student stay the same between the openings. Returns the chosen column for all classes
    // listed.
    const auto cells = [&] {
        QStringList all;
        fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
            all = columnTexts(static_cast<TfrmKRSJadwal *>(w)->Grid, column);
            return 0;
        };
        f->GridDblClickCell(TfrmKRS::kKodeMkCol, f->Grid->rowCount() - 1);
        return all;
    };
    QVERIFY(!cells().contains(shown));
    // Opened twice on purpose: the first opening reads the class list, the second must do with
    // what was read, which the count of 1 shows. Both also prove that the value is not there
    // before the change, so finding it later means something.
    QVERIFY(!cells().contains(shown));
    QCOMPARE(statements.count(KrsPickerSchedulesSql()), 1);
    fx.db->exec(change);
    QVERIFY2(cells().contains(shown), qPrintable(shown));
    // Exactly one more read, made for the opening after the change.
    QCOMPARE(statements.count(KrsPickerSchedulesSql()), 2);
}

void TestKrsEntry::registrationTakesTheClassListsActivePeriod()
{
    // A three-block system, a class list of it whose active period is the third block, one
    // class there and a student.
    fx.db->exec(QStringLiteral(R"SQL(
INSERT INTO tbl_jenisperkuliahan (f_kode, f_nama) VALUES ('C', 'Blok');
INSERT INTO tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) VALUES ('C', 1, 'Blok I'), ('C', 2, 'Blok II'),
    ('C', 3, 'Blok III');
INSERT INTO tbl_daftarkelas (f_daftarkelas_id, f_namakelas, f_jenisperkuliahan) VALUES (9, 'Blok Pagi', 'C');
INSERT INTO tbl_periodeaktif (f_jenisperkuliahan, f_thakad, f_semester, f_perkuliahan) VALUES ('C', '2026/2027', 3, 1);
INSERT INTO tbl_periodeaktifjurusan (f_progdi_id, f_jenisperkuliahan, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan)
VALUES (1, 'C', 9, '2026/2027', 3, 1);
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kelas, f_kapasitas)
SELECT f_matakuliah_id, 1, 9, '2026/2027', 3, 1, 'A', 0 FROM tbl_matakuliah WHERE f_kodemk = 'TIF4103';
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum)
VALUES ('2026BLOK01', 'MAHASISWA BLOK', 1, 9, 2026, 2024);
SELECT fn_prosespembukaankrs('1', 'C', '2026', to_char(current_date, 'DD/MM/YYYY'), to_char(current_date, 'DD/MM/YYYY'),
                             '00:00', '23:59', 9);
)SQL"));
    // Opened without a student, because the programme and the class list have to be chosen by hand
    // first. The click handler is then called explicitly; after it the semester must stand on the
    // class list's active period.
    auto *f = fx.open<TfrmKRS>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("9"));
    f->cmbDaftarKelasClick();
    // The index counts from 0, so the third block has index 2 and code "3".
    QCOMPARE(f->cmbSemester->itemIndex(), 2);
    QCOMPARE(f->SemesterCode(), QStringLiteral("3"));
    f->edtNIM->setText(QStringLiteral("2026BLOK01"));
    f->btnBrowseClick();
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwal")] = [&](QWidget *w) {
        auto *p = static_cast<TfrmKRSJadwal *>(w);
        [&] { QVERIFY(pick(p, QStringLiteral("TIF4103"))); }();
        return p->result();
    };
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 1);
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    // The semester stored with the registration must be the block's 3. One row gives "3"; a second
    // registration would give a list with a comma.
    QCOMPARE(q("select string_agg(f_semester::text, ',') from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
               "where s.f_npm = '2026BLOK01'"),
             QStringLiteral("3"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4103", "<entry>"}));
}

void TestKrsEntry::emptiedUkvCellSavesZeroAndTheBillFollows()
{
    auto *f = openOn<TfrmKRS>(kPaid);
    f->btnBrowseClick();
    QCOMPARE(f->InfoValue(KrsSummary::TagihanUkv), QStringLiteral("1,650,000"));
    // Edited in the grid as a person does: an emptied cell does not mark the window changed, a value does.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(gridinput::emptyCell(f->Grid, TfrmKRS::kUkvCol, 1));
    QCOMPARE(f->Grid->cell(TfrmKRS::kUkvCol, 1), QString());
    // Emptying alone leaves the flag unset, yet the save further down still writes 0 for this row.
    // So the flag decides about the question on leaving, while the save covers the unflagged row
    // too.
    QVERIFY(!f->gUkvChanged);
    QVERIFY(gridinput::typeIntoCell(f->Grid, TfrmKRS::kUkvCol, 2, QStringLiteral("250000")));
    QCOMPARE(f->Grid->cell(TfrmKRS::kUkvCol, 2), QStringLiteral("250000"));
    QVERIFY(f->gUkvChanged);
    QVERIFY(f->GridCanEditCell(TfrmKRS::kUkvCol, 1));
    QVERIFY(!f->GridCanEditCell(TfrmKRS::kUkvCol - 1, 1));
    QCOMPARE(f->GridGetEditorType(TfrmKRS::kUkvCol), plat::CellEditor::Digits);
    f->btnSimpanClick();
    QCOMPARE(fx.dialogs->messages(), QStringList({QStringLiteral("KRS TELAH DIUPDATE")}));
    QVERIFY(!f->gUkvChanged);
    // TIF4101 is the emptied cell and TIF4103 the typed one; the other two keep their charge of
    // 300000.
    QCOMPARE(q("select string_agg(m.f_kodemk || '=' || k.f_tarifukv, ',' order by m.f_kodemk) from tbl_krs k "
               "join tbl_matakuliah m using (f_matakuliah_id) join tbl_mahasiswa s using (f_mahasiswa_id) "
               "where s.f_npm = '" + kPaid + "'"),
             QStringLiteral("TIF4101=0,TIF4103=250000,TIF4104=300000,TIF4105=300000"));
    // Nothing is reloaded by the save; the next load shows the new bill.
    QCOMPARE(f->InfoValue(KrsSummary::TagihanUkv), QStringLiteral("1,650,000"));
    f->edtNIMKeyPress(Qt::Key_Return);
    // The new bill is the sum of the saved charges: 0 + 250,000 + 300,000 + 300,000 = 850,000.
    QCOMPARE(f->InfoValue(KrsSummary::TagihanUkv), QStringLiteral("850,000"));
    // A cell that holds no whole number stops the save there with the grid's error.
    f->Grid->setCell(TfrmKRS::kUkvCol, 2, QStringLiteral("12x"));
    QVERIFY_THROWS_EXCEPTION(plat::Error, f->SaveUkvCharges());
}

void TestKrsEntry::unsavedUkvAsksAtTheNextKeystrokeAndOnceAtClosing()
{
    auto *f = openOn<TfrmKRS>(kPaid);
    f->btnBrowseClick();
    // Kept in a local because the window is destroyed before the last query needs the id.
    const QString studentId = f->StudentId();
    QString value = QStringLiteral("100000");
    // Validating and setting the cell take the place of typing here. Together they leave
    // `gUkvChanged` set, which the question at the next key depends on.
    QVERIFY(f->GridCellValidate(TfrmKRS::kUkvCol, 1, value));
    f->Grid->setCell(TfrmKRS::kUkvCol, 1, value);
    fx.dialogs->confirmAnswers.enqueue(false);
    QTest::keyClick(f->edtNIM, Qt::Key_9);
    const QString question = QStringLiteral("Tarif UKV Telah DiUbah\rApakah Anda Ingin Menyimpan Perubahan Ini ? ");
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList({question}));
    QCOMPARE(f->StudentId(), studentId);
    QCOMPARE(dataRows(f->Grid), 5);
    // Answering with a refusal keeps the student, the rows and the flag. As the change is still
    // unsaved, closing has to ask again.
    QVERIFY(f->gUkvChanged);
    // Closing asks once; Cancel closes without saving.
    fx.dialogs->confirmAnswers.enqueue(false);
    // The pointer turns null when the window is deleted, which lets the test see that closing
    // really destroys it. Using `f` after `close` would not be allowed.
    QPointer<TfrmKRS> alive(f);
    f->close();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList({question, question}));
    // No event loop runs between these lines, so the pending deletion has to be carried out by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
    // The charge from before the edit, not the 100000 entered: the refused question must not have
    // written anything.
    QCOMPARE(q("select f_tarifukv from tbl_krs k join tbl_matakuliah m using (f_matakuliah_id) where "
               "k.f_mahasiswa_id = " + studentId + " and m.f_kodemk = 'TIF4101'"),
             QStringLiteral("600000"));
}

void TestKrsEntry::lookupCodesFillTheirWindows()
{
    auto *entry = openOn<TfrmKRS>(kPaid);
    entry->btnBrowseClick();
    auto *view = openOn<TfrmKRSCetak>(QString());
    // The pick fills the NIM as typed and empties the window; loading waits for Enter or Browse.
    QVERIFY(DeliverLookupPick(Lookup::Student, 8, {QStringLiteral("28"), kEmpty, QStringLiteral("X")}));
    QCOMPARE(entry->edtNIM->text(), kEmpty);
    QVERIFY(entry->StudentId().isEmpty());
    QVERIFY(DeliverLookupPick(Lookup::Student, 9, {QStringLiteral("28"), kPaid, QStringLiteral("X")}));
    QCOMPARE(view->edtNIM->text(), kPaid);
    QVERIFY(view->StudentId().isEmpty());
}

void TestKrsEntry::bypassWindowLoadsARefusedStudentSilentlyAndAddsAfterEnter()
{
    auto *f = openOn<TfrmKRSBebasSyarat>(kOwing);
    QCOMPARE(f->windowTitle(), QStringLiteral("Edit KRS Mahasiswa Bebas Syarat"));
    QCOMPARE(f->PrerequisiteChoice(), 1);
    QVERIFY(f->btnSearchMHS->isHidden());
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(fx.dialogs->messages().isEmpty());
    QVERIFY(f->gKrsAddAllowed);
    QString served;
    // The bypass window opens its own picker under another object name, so the handler is
    // registered under that name. The cast to TfrmKRSJadwal is enough to work its grid.
    fx.dialogs->modalHandlers[QStringLiteral("frmKRSJadwalSyarat")] = [&](QWidget *w) {
        auto *p = static_cast<TfrmKRSJadwal *>(w);
        // The owner's name is noted to show that the picker serves the bypass window and not the
        // ordinary entry window.
        served = p->Owner()->objectName();
        [&] { QVERIFY(pick(p, QStringLiteral("TIF4103"))); }();
        return p->result();
    };
    f->GridDblClickCell(TfrmKRS::kKodeMkCol, 3);
    // The admission check refuses him, so only the bypass can have registered him.
    QCOMPARE(served, QStringLiteral("frmKRSBebasSyarat"));
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4103", "TIF4105", "<entry>"}));
    // Opening the bypass window must leave the global pointer of the ordinary entry window
    // untouched.
    QVERIFY(frmKRS == nullptr);
}

void TestKrsEntry::viewWindowEmptiesAtTheFirstKeystrokeButKeepsThePhoto()
{
    // The picture travels as hex text inside the statement and is turned back into bytes by
    // `decode` on the server. It has to be stored before the window loads the student.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = decode('%1', 'hex') where f_npm = '%2'")
                    .arg(QString::fromLatin1(jpegBytes().toHex()), kPaid));
    auto *f = openOn<TfrmKRSCetak>(kPaid);
    QCOMPARE(f->windowTitle(), QStringLiteral("KRS Mahasiswa"));
    f->btnBrowseClick();
    QCOMPARE(f->Grid->colCount(), 19);
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4103", "TIF4104", "TIF4105"}));
    QCOMPARE(f->Grid->cell(12, 3), QStringLiteral("78.00"));
    QVERIFY(QFileInfo(StudentPhotoPath(kPaid)).size() > 500);
    // Kept from before the keystroke, since the point is to compare it with what the window shows
    // after everything else was emptied.
    const QPixmap photo = f->fotoMhs->pixmap();
    QVERIFY(!testsupport::SamePicture(photo, fx.shell.defaultPhoto()));
    QTest::keyClick(f->edtNIM, Qt::Key_9);
    QVERIFY(f->StudentId().isEmpty());
    QCOMPARE(dataRows(f->Grid), 0);
    QVERIFY(f->edtNama->text().isEmpty());
    // Every value of the summary, first to last, is cleared; the keys stay.
    for (int r = 1; r <= KrsSummary::Count; ++r) {
        QVERIFY2(f->InfoValue(r).isEmpty(), qPrintable(QString::number(r)));
        QVERIFY(!f->BoxKeterangan->cell(0, r).isEmpty());
    }
    QVERIFY(testsupport::SamePicture(f->fotoMhs->pixmap(), photo));
    // A student without rows: an empty grid, no entry row.
    f->edtNIM->setText(kEmpty);
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(!f->StudentId().isEmpty());
    QCOMPARE(dataRows(f->Grid), 0);
    // The entry window's clearing shows the default photo.
    auto *e = openOn<TfrmKRS>(kPaid);
    e->btnBrowseClick();
    QVERIFY(!testsupport::SamePicture(e->fotoMhs->pixmap(), fx.shell.defaultPhoto()));
    QTest::keyClick(e->edtNIM, Qt::Key_9);
    QVERIFY(testsupport::SamePicture(e->fotoMhs->pixmap(), fx.shell.defaultPhoto()));
}

// The view's programme choice changes nothing else: the semester chosen by keys stays, the rows
// shown stay, and the next Enter loads that semester's rows.
void TestKrsEntry::viewWindowKeepsTheChosenSemesterAcrossAProgrammeChange()
{
    // Gives the student one course in semester 2, TIF4103, next to the four in semester 1. The two
    // semesters thus show different rows, and the grid tells which one was loaded.
    fx.db->exec(QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas, f_kapasitas) select f_matakuliah_id, 1, 1, '2026/2027', 2, 1, 'A', 40 from tbl_matakuliah where "
        "f_kodemk = 'TIF4103' and f_progdi_id = 1; "
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan) "
        "select s.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, j.f_perkuliahan "
        "from tbl_mahasiswa s, tbl_jadwal j where s.f_npm = '%1' and j.f_thakad = '2026/2027' and j.f_semester = 2 "
        "and j.f_daftarkelas_id = 1").arg(kPaid));
    auto *f = openOn<TfrmKRSCetak>(kPaid);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->btnBrowseClick();
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4103", "TIF4104", "TIF4105"}));
    f->cmbSemester->setFocus();
    QTest::keyClick(f->cmbSemester, Qt::Key_Down);
    QCOMPARE(f->cmbSemester->columnText(1), QStringLiteral("Genap"));
    f->cmbJurusan->setFocus();
    QTest::keyClick(f->cmbJurusan, Qt::Key_Down);
    QVERIFY(f->ProgdiId() != QLatin1String("1"));
    QCOMPARE(f->cmbSemester->columnText(1), QStringLiteral("Genap"));
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4101", "TIF4103", "TIF4104", "TIF4105"}));
    // Back to the student's own programme, because loading looks for the NIM within the chosen
    // programme and would end in a message otherwise.
    QTest::keyClick(f->cmbJurusan, Qt::Key_Up);
    QCOMPARE(f->ProgdiId(), QStringLiteral("1"));
    QCOMPARE(f->cmbSemester->columnText(1), QStringLiteral("Genap"));
    f->edtNIM->setFocus();
    QTest::keyClick(f->edtNIM, Qt::Key_Return);
    QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('\n')));
    // Only now do the rows change: Enter loads semester 2, which was chosen before the programme
    // went back and forth.
    QCOMPARE(shownCodes(f->Grid), QStringList({"TIF4103"}));
}

void TestKrsEntry::entryWindowPicture()
{
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = decode('%1', 'hex') where f_npm = '%2'")
                    .arg(QString::fromLatin1(jpegBytes().toHex()), kPaid));
    auto *f = openOn<TfrmKRS>(kPaid);
    // A fixed size keeps the pictures of different runs comparable. The shot is saved for a person
    // to look at; the test itself checks just that it exists and could be saved.
    f->resize(1400, 720);
    f->btnBrowseClick();
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("krs_entry_window.png")));
}

void TestKrsEntry::nimTypedInLowerCaseIsUpperCasedAndFound_data()
{
    QTest::addColumn<int>("window");  // 0 entry, 1 entry bypassing prerequisites, 2 view
    QTest::newRow("entry") << 0;
    QTest::newRow("bypass") << 1;
    QTest::newRow("view") << 2;
}

void TestKrsEntry::nimTypedInLowerCaseIsUpperCasedAndFound()
{
    QFETCH(int, window);
    // A student of the programme whose NIM has letters.
    const QString nim = fx.scalar(QStringLiteral("update tbl_mahasiswa set f_npm = 'UJ' || right(f_npm, 6) where f_npm = '%1' "
                                                 "returning f_npm").arg(kPaid));
    // The three windows share this base class, so one pointer serves the steps below. The NIM
    // field is looked up by its object name for the same reason.
    TKrsStudentWindow *f = nullptr;
    if (window == 0)
        f = fx.openOn<TfrmKRS>(QString());
    else if (window == 1)
        f = fx.openOn<TfrmKRSBebasSyarat>(QString());
    else
        f = fx.openOn<TfrmKRSCetak>(QString());
    auto *edit = f->findChild<QLineEdit *>(QStringLiteral("edtNIM"));
    QVERIFY(edit);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTest::keyClicks(edit, nim.toLower());
    // Checked before Enter: the letters must turn into capitals while typing, not just when the
    // student is looked up.
    QCOMPARE(edit->text(), nim);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fx.dialogs->messages(), QStringList());
    QCOMPARE(f->StudentNim(), nim);
    QVERIFY(!f->StudentId().isEmpty());
}

// Supplies `main` with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestKrsEntry)
#include "test_krsentry.moc"
