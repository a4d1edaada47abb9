// The KRS billing window against the database: the list of a programme's students with KRS in
// the period (all cohorts or one), the billing file of their open credit-based lines, one
// recomputation call per listed student, and the runs that have nothing to work on.

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/unitBeasiswaDonor.h"
#include "finance/unitKRSUpdateKeuangan.h"
#include "finance/unitRekening.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/exportreaders.h"
#include "tests/support/photoshell.h"
#include "finance/fileopener.h"
#include "finance/snapshotworkbook.h"
#include "platform/dataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Drives the finance windows through their click handlers and compares grids, files, dialogs and
// tables with SQL run directly on the test database. Each test starts from init, which sets up the
// fixture, an output folder and the shell, and cleanup takes them down again. The window() helper
// selects a fixed programme and period, so the SQL in the tests has to name the same values. One
// test cuts the server sessions under open windows, and another checks the sheet builder on
// datasets made in memory.
class TestBillingExportForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void cohortRestrictsListAndFile_data();
    void cohortRestrictsListAndFile();
    void recomputeCallsOncePerListedStudent();
    void emptyListCallsNothingAndWritesNothing();
    void anotherPeriodEmptiesTheList();
    void workbookHoldsTheListWithSums();
    void snapshotSheetHasOneCellPerField_data();
    void snapshotSheetHasOneCellPerField();
    void sessionsEndedByTheServerWhileIdleAreMadeAgain_data();
    void sessionsEndedByTheServerWhileIdleAreMadeAgain();

private:
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // TI, 2025/2026 odd, regular.
    TfrmKRSUpdateKeuangan *window(const QString &cohort = {})
    {
        auto *f = fx.open<TfrmKRSUpdateKeuangan>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbThakad->setCurrentIndex(f->cmbThakad->findText(QStringLiteral("2025/2026")));
        // Index 0 in these two combos corresponds to f_semester = 1 and f_perkuliahan = 1 in the
        // queries below.
        f->cmbSemester->setCurrentIndex(0);
        f->cmbPerkuliahan->setCurrentIndex(0);
        // An empty cohort selects the first entry, which stands for all cohorts, just as
        // expectedStudents then adds no cohort condition.
        f->cmbAngkatan->setCurrentIndex(cohort.isEmpty() ? 0 : f->cmbAngkatan->findText(cohort));
        return f;
    }
    // Gives the ids the window should list, worked out without the window. The order by f_npm
    // matters because callers compare whole lists, and "exists" keeps a student with several KRS
    // lines from appearing twice.
    QStringList expectedStudents(const QString &cohort) const
    {
        const QString s = q(QStringLiteral("select string_agg(f_mahasiswa_id::text, ',' order by f_npm) from tbl_mahasiswa m "
                                           "where f_progdi_id = 1 %1 and exists (select 1 from tbl_krs k where "
                                           "k.f_mahasiswa_id = m.f_mahasiswa_id and f_thakad = '2025/2026' and f_semester "
                                           "= 1 and f_perkuliahan = 1)")
                                .arg(cohort.isEmpty() ? QString() : QStringLiteral("and f_angkatan = ") + cohort));
        // Splitting an empty string would give a list with one empty id, so no students has to be
        // handled apart.
        return s.isEmpty() ? QStringList() : s.split(QLatin1Char(','));
    }
    // Puts a logging wrapper in the place of a database function. The original lives on as
    // "_asli", and the wrapper stores the first argument in uji_panggilan and then returns the
    // original's result, so the program's behaviour stays the same. Use it once per function in a
    // database: a second rename would meet the "_asli" name already taken.
    void countCalls(const QString &function)
    {
        // The order counts: the rename frees the name for the wrapper, and the table must exist
        // before a function whose body inserts into it.
        fx.db->exec(QStringLiteral(
            "alter function %1(bigint, text, integer, integer) rename to %1_asli; "
            "create table if not exists uji_panggilan (n serial primary key, id bigint); "
            "create function %1(bigint, text, integer, integer) returns text language sql as $$ "
            "insert into uji_panggilan (id) values ($1); select %1_asli($1, $2, $3, $4) $$")
                        .arg(function));
    }

    // The server ends every session of the program's (a restart, an administrator), those kept
    // idle too, and the program does not know yet.
    void endProgramSessions()
    {
        // The condition on pg_backend_pid() spares the connection that runs this statement, which
        // the fixture still needs.
        fx.db->exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = "
                                   "current_database() and pid <> pg_backend_pid()"));
        // pg_terminate_backend only sends a signal, so the sessions may live on for a moment.
        // Polling until none is left makes sure the next action really meets a dead session.
        QTRY_COMPARE(fx.count(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                             "and pid <> pg_backend_pid()")),
                     0);
    }

    RefdataFixture fx;
    std::unique_ptr<QTemporaryDir> m_root;
    // A member rather than a local, because init hands out its address and it must stay valid
    // until cleanup withdraws it.
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
};

// Runs before each test and before each data row, so no row sees the files of another.
void TestBillingExportForms::init()
{
    fx.setUp();
    m_root = std::make_unique<QTemporaryDir>();
    // The trailing slash is needed because paths are made by appending a file name directly to
    // gCdsDir.
    gCdsDir = m_root->path() + QLatin1Char('/');
    gUserName = QStringLiteral("supervisor");
    SetShell(&m_shell);
}

// Withdraws the shell pointer first and deletes the output folder last, after the fixture has been
// taken down.
void TestBillingExportForms::cleanup()
{
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

void TestBillingExportForms::cohortRestrictsListAndFile_data()
{
    QTest::addColumn<QString>("cohort");
    QTest::newRow("all cohorts") << "";
    QTest::newRow("2023") << "2023";
}

// Each inserted amount is 100000 plus the student's id, so student 37 would owe 100037 and the
// SALDO cell shows whose line it is. The lines of programme 4 are there to be left out of the
// file.
void TestBillingExportForms::cohortRestrictsListAndFile()
{
    QFETCH(QString, cohort);
    // An open credit-based line for every TI student with KRS in the period and for one of
    // another programme.
    fx.db->exec(QStringLiteral(
        "insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap, "
        "f_nilaisaldo, f_statuslunas) select 2, f_mahasiswa_id, '2025/2026', 1, 1, 9, 100000 + f_mahasiswa_id, 0 from "
        "tbl_mahasiswa m where f_progdi_id in (1, 4) and exists (select 1 from tbl_krs k where k.f_mahasiswa_id = "
        "m.f_mahasiswa_id and f_thakad = '2025/2026' and f_semester = 1 and f_perkuliahan = 1)"));
    const QStringList expected = expectedStudents(cohort);
    // Without this, reference data with no matching student would let an empty list count as a
    // success.
    QVERIFY(!expected.isEmpty());
    auto *f = window(cohort);
    f->btnBrowseClick();
    QCOMPARE(f->ListedStudents(), expected);
    // The id column stays in the grid but has no width, so the user does not see it.
    QVERIFY(f->Grid->colWidth(TfrmKRSUpdateKeuangan::ColId) == 0);
    const int row = 1;
    const QString id = expected.first();
    // The grid puts a space before the student number; the file does not have it.
    QCOMPARE(f->Grid->cell(TfrmKRSUpdateKeuangan::ColNim, row),
             QLatin1Char(' ') + q(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + id));
    QCOMPARE(f->Grid->cell(TfrmKRSUpdateKeuangan::ColTagihan, row),
             FormatThousands(q(QStringLiteral("select fn_tagihansemester(%1, 0, '2025/2026', 1, 1)").arg(id))));
    // A fixed clock makes the time stamp in the file name known in advance.
    f->SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 30, 5)); });
    f->BitBtn2Click();
    QCOMPARE(f->LastFile(), gCdsDir + QStringLiteral("TI_KRS_2025_2026_1_121226143005.txt"));
    // The sentence upper-cased, the path as it is on the disk.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("FILE TELAH DISIMPAN DI ") + f->LastFile()});
    // Cuts the path out of the message and looks for it on the disk. A path upper-cased along with
    // the sentence would not be found where file names are case-sensitive.
    QVERIFY(QFile::exists(fx.dialogs->messages().first().section(QStringLiteral(" DI "), 1)));
    QFile file(f->LastFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The last line also ends in CR LF, which would leave an empty piece at the end;
    // SkipEmptyParts drops it so that the line count is right.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("NIM;NAMA;THAKAD;TAHAP;SEMESTER;KODEMA;SKS;SALDO;KETERANGAN"));
    QStringList nims;
    for (const QString &line : lines.mid(1))
        nims << line.section(QLatin1Char(';'), 0, 0);
    QStringList expectedNims;
    for (const QString &s : expected)
        expectedNims << q(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + s);
    // Comparing the lists checks the order too, and that no student is missing, doubled or from
    // another programme or cohort.
    QCOMPARE(nims, expectedNims);
    // The file holds raw amounts where the list shows separators.
    QCOMPARE(lines.at(1).section(QLatin1Char(';'), 7, 7), QString::number(100000 + expected.first().toInt()));
    // Both counts include the header line.
    QCOMPARE(f->GridExport->rowCount(), lines.size());
}

void TestBillingExportForms::recomputeCallsOncePerListedStudent()
{
    // The wrapper has to be in place before the update runs, or the calls would go unrecorded.
    countCalls(QStringLiteral("fn_verifikasiinputkrsmhs"));
    auto *f = window(QStringLiteral("2024"));
    f->btnBrowseClick();
    const QStringList listed = f->ListedStudents();
    QVERIFY(!listed.isEmpty());
    // A credit-based line of the first student made wrong.
    const QString wrong = q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                           "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas) values (2, %1, "
                                           "'2025/2026', 1, 1, 50, 1, 0) returning f_keuangan_id")
                                .arg(listed.first()));
    // The expected amount is the sum of the period's credit tariffs less what the settled
    // credit-based lines already cover, and never below zero. Tariffs of 1500000 with 500000
    // settled give 1000000; with 1600000 settled they give 0.
    const QString right = q(QStringLiteral("select greatest((select coalesce(sum(f_tarifukv), 0) from tbl_krs where "
                                           "f_mahasiswa_id = %1 and f_thakad = '2025/2026' and f_semester = 1 and "
                                           "f_perkuliahan = 1) - (select coalesce(sum(f_nilaisaldo), 0) from tbl_keuangan "
                                           "where f_mahasiswa_id = %1 and f_jeniskeuangan_id = 2 and f_thakad = "
                                           "'2025/2026' and f_semester = 1 and f_perkuliahan = 1 and f_statuslunas = 1), 0)")
                                .arg(listed.first()));
    // The wrong line holds 1, so if the right amount were 1 as well, an update that did nothing
    // would pass.
    QVERIFY(right != QStringLiteral("1"));
    f->BitBtn1Click();
    QCOMPARE(q(QStringLiteral("select f_nilaisaldo from tbl_keuangan where f_keuangan_id = ") + wrong), right);
    // The log is read in the order of its serial number, so this one comparison proves one call
    // per student, none left out, in the order of the list.
    QCOMPARE(q(QStringLiteral("select string_agg(id::text, ',' order by n) from uji_panggilan")), listed.join(QLatin1Char(',')));
    // The controls must be usable again once the run is over.
    QVERIFY(f->BitBtn1->isEnabled() && f->cmbThakad->isEnabled());
    QVERIFY(fx.dialogs->errors().isEmpty());
}

void TestBillingExportForms::emptyListCallsNothingAndWritesNothing()
{
    countCalls(QStringLiteral("fn_verifikasiinputkrsmhs"));
    auto *f = window();
    // A window that has just been opened lists nobody until Browse is clicked.
    QVERIFY(f->Grid->isEmptyList());
    f->BitBtn1Click();
    QCOMPARE(fx.count(QStringLiteral("select count(*) from uji_panggilan")), 0);
    // Listed students without open credit-based lines: a warning, no file.
    f->btnBrowseClick();
    QVERIFY(!f->ListedStudents().isEmpty());
    // Settling the period's credit-based lines leaves the students listed but gives the export
    // nothing to write.
    fx.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_jeniskeuangan_id = 2 and f_thakad = "
                               "'2025/2026' and f_semester = 1"));
    f->BitBtn2Click();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("TIDAK ADA DATA TAGIHAN KRS UNTUK DI EXPORT")});
    // The message alone would not show that no file was made, so the folder is searched as well.
    QVERIFY(QDir(gCdsDir).entryList(QDir::Files).filter(QStringLiteral("_KRS_")).isEmpty());
}

void TestBillingExportForms::anotherPeriodEmptiesTheList()
{
    auto *f = window();
    f->btnBrowseClick();
    QVERIFY(!f->Grid->isEmptyList());
    // Changing the period clears the list at once, without Browse. Otherwise an update or export
    // could work on students of one period while the combos show another.
    f->cmbSemester->setCurrentIndex(1);
    QVERIFY(f->Grid->isEmptyList());
    f->btnBrowseClick();
    QVERIFY(!f->Grid->isEmptyList());
    // The list was filled again first, so this clearing can only come from the second combo.
    f->cmbPerkuliahan->setCurrentIndex(1);
    QVERIFY(f->Grid->isEmptyList());
}

namespace {
// Takes the place of the desktop's file opener: it notes each path instead of starting a program,
// and its answer can be switched to refusal.
struct RecordingOpener : FileOpener {
    QStringList opened;
    bool taken = true;  // false: no program on this desktop takes the file
    bool open(const QString &path) override
    {
        opened << path;
        return taken;
    }
};
} // namespace

void TestBillingExportForms::workbookHoldsTheListWithSums()
{
    RecordingOpener opener;
    SetFileOpener(&opener);
    auto *f = window(QStringLiteral("2023"));
    f->btnBrowseClick();
    const QStringList listed = f->ListedStudents();
    QVERIFY(!listed.isEmpty());
    f->BitBtn3Click();
    // The opener is a local object, so its pointer is withdrawn before the checks that follow, any
    // of which may leave the function early.
    SetFileOpener(nullptr);
    // The same text names the sheet and the workbook; on 12 December 2026 it would be
    // LapKRS12122026.
    const QString sheet = QStringLiteral("LapKRS") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    QCOMPARE(opener.opened, QStringList{gCdsDir + sheet + QStringLiteral(".xlsx")});
    QVERIFY(QFile::exists(gCdsDir + QStringLiteral("rptExportDataKeuanganKRS.cds")));
    const testsupport::XlsxBook book = testsupport::readXlsx(opener.opened.first());
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheetNames, QStringList{sheet});
    QCOMPARE(book.cell(QStringLiteral("A1")).text, QStringLiteral("nim"));
    QCOMPARE(book.cell(QStringLiteral("I1")).text, QStringLiteral("status_akademik"));
    // The list's students in its order, then the sum row.
    for (int i = 0; i < listed.size(); ++i)
        QCOMPARE(book.cell(QStringLiteral("A%1").arg(i + 2)).text,
                 q(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + listed[i]));
    // Row 1 holds the field names and the students start at row 2, so three students fill rows 2
    // to 4 and the sums stand in row 5.
    const QString sumRow = QString::number(listed.size() + 2);
    // A text column has nothing to add up, so its cell in the sum row is left out.
    QCOMPARE(book.cell(QStringLiteral("A") + sumRow).kind, testsupport::XlsxCell::Kind::None);
    // The total is computed by the database from the listed ids, independently of the sums in the
    // workbook.
    const qint64 bills = q(QStringLiteral("select sum(fn_tagihansemester(f_mahasiswa_id, 0, '2025/2026', 1, 1)) from "
                                          "tbl_mahasiswa where f_mahasiswa_id in (%1)")
                               .arg(listed.join(QLatin1Char(','))))
                             .toLongLong();
    QCOMPARE(qint64(book.cell(QStringLiteral("E") + sumRow).number), bills);
    // The sum must be a real number cell, since text that looks like a number could not be
    // calculated with.
    QCOMPARE(book.cell(QStringLiteral("E") + sumRow).kind, testsupport::XlsxCell::Kind::Number);
    QVERIFY(fx.dialogs->messages().isEmpty());  // the spreadsheet program shows it

    // No program takes the workbook: the window says where it is.
    opener.taken = false;
    // The opener was withdrawn after the first export and has to be set again for the second.
    SetFileOpener(&opener);
    f->BitBtn3Click();
    SetFileOpener(nullptr);
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("FILE TELAH DISIMPAN DI ") + opener.opened.last()});
    QVERIFY(QFile::exists(opener.opened.last()));
}

// What holds the program's session while the window sits idle: a shared query left open, a hold
// across statements, or nothing (the session is kept for the next connect).
void TestBillingExportForms::sessionsEndedByTheServerWhileIdleAreMadeAgain_data()
{
    QTest::addColumn<QString>("holder");
    // The first five names are also the keys of the query table in the test. The last two are not
    // in it and so open no query.
    for (const char *holder : {"ZQueryRs", "ZQueryRs2", "ZQueryRx", "ZQueryRe", "ZQuerySQL", "hold", "kept idle"})
        QTest::newRow(holder) << QString::fromLatin1(holder);
}

void TestBillingExportForms::sessionsEndedByTheServerWhileIdleAreMadeAgain()
{
    QFETCH(QString, holder);
    // The setting is static and outlives the test row, so each row sets it anew and the end of the
    // test puts it back to 0.
    plat::Connection::setKeepIdleSeconds(holder == QLatin1String("kept idle") ? 30 : 0);
    auto *krs = window(QStringLiteral("2024"));
    auto *accounts = fx.open<TfrmRekening>();
    auto *donors = fx.open<TfrmBeasiswaDonor>();
    // The account with id 0 is left out of the count because the window does not list it.
    const QString accountsSql = QStringLiteral("select count(*) from tbl_rekeningbank where f_rekeningbank_id <> 0");
    const QString donorsSql = QStringLiteral("select count(*) from tbl_donorbeasiswa");
    // The list windows, each action once after the sessions went and once more.
    const QList<std::pair<QString, std::function<bool()>>> actions{
        {QStringLiteral("Update Data Tagihan KRS: Browse"),
         [&] {
             krs->btnBrowseClick();
             return !krs->ListedStudents().isEmpty();
         }},
        {QStringLiteral("Update Data Tagihan KRS: Update"),
         [&] {
             krs->BitBtn1Click();
             return !krs->ListedStudents().isEmpty();
         }},
        {QStringLiteral("Rekening: Browse"),
         [&] {
             accounts->LoadGrid();
             return dataRows(accounts->Grid) == fx.count(accountsSql);
         }},
        {QStringLiteral("Donor Beasiswa: Browse"),
         [&] {
             donors->LoadGrid();
             return dataRows(donors->Grid) == fx.count(donorsSql);
         }},
    };
    for (const auto &[name, action] : actions) {
        // Each round ends the sessions again, so the second shows that a session made anew can be
        // lost and replaced too. Four actions in two rounds give eight endings per holder.
        for (int round = 0; round < 2; ++round) {
            // The optional lets the hold exist in one case only and be released at a chosen point.
            std::optional<TDM::Hold> hold;
            if (holder == QLatin1String("hold")) {
                hold.emplace();
                QString up;
                QueryScalar(QStringLiteral("select 1"), up);
            }
            const QHash<QString, plat::Query *> queries{{QStringLiteral("ZQueryRs"), DM->ZQueryRs},
                                                        {QStringLiteral("ZQueryRs2"), DM->ZQueryRs2},
                                                        {QStringLiteral("ZQueryRx"), DM->ZQueryRx},
                                                        {QStringLiteral("ZQueryRe"), DM->ZQueryRe},
                                                        {QStringLiteral("ZQuerySQL"), DM->ZQuerySQL}};
            // For "hold" and "kept idle" the lookup finds nothing and gives a null pointer, hence
            // the checks before use.
            plat::Query *open = queries.value(holder);
            if (open) {
                open->setSql(QStringLiteral("select 1"));
                open->open();
            }
            // Ending sessions proves nothing if none was open, so a connection is required first.
            // The "kept idle" case is exempt, as its session waits for the next connect instead of
            // being in use.
            QCOMPARE(holder == QLatin1String("kept idle") || DM->ZDBConn->isConnected(), true);
            endProgramSessions();
            bool shown = false;
            // If the action throws, the assignment never happens and shown stays false, which the
            // last check reports.
            plat::runGuarded([&] { shown = action(); });
            // The query is closed and the hold released before the checks, because a failing check
            // returns at once, and the next round has to start without them.
            if (open)
                open->close();
            hold.reset();
            QVERIFY2(fx.dialogs->errors().isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + fx.dialogs->errors().join(QLatin1Char('\n'))));
            QVERIFY2(shown, qPrintable(name));
        }
    }
    plat::Connection::setKeepIdleSeconds(0);
}

// The main function stands before the last two slots are defined; it needs only the class
// declaration, which is complete above.
QTEST_MAIN(TestBillingExportForms)
void TestBillingExportForms::snapshotSheetHasOneCellPerField_data()
{
    // Fields as name:kind (s text, i integer, f float), rows of cells ("~" for NULL), then the
    // whole sheet expected: the names, the rows, the sum row, every line as wide as the fields.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<QStringList>>("sheet");
    // The NULL credit cell becomes an empty cell and adds nothing, so the sum stays 20, while the
    // amounts add up to 3500000 + 1250000 = 4750000.
    QTest::newRow("text first, numbers last")
        << QStringList{"nim:s", "sks:i", "tagihan:f"}
        << QList<QStringList>{{"25A01", "20", "3500000"}, {"25A02", "~", "1250000"}}
        << QList<QStringList>{{"nim", "sks", "tagihan"}, {"25A01", "20", "3500000"}, {"25A02", "", "1250000"},
                              {"", "20", "4750000"}};
    // The negative value is added with its sign: 3 + 4 - 2 = 5.
    QTest::newRow("numbers first, text last")
        << QStringList{"sks:i", "nama:s"} << QList<QStringList>{{"3", "A"}, {"4", "B"}, {"-2", "C"}}
        << QList<QStringList>{{"sks", "nama"}, {"3", "A"}, {"4", "B"}, {"-2", "C"}, {"5", ""}};
    // Even without rows the sum row is there, with 0 under the number field and an empty cell
    // under the text field.
    QTest::newRow("no rows") << QStringList{"nim:s", "sks:i"} << QList<QStringList>{}
                             << QList<QStringList>{{"nim", "sks"}, {"", "0"}};
    // With no number field the sum row still appears, as a single empty cell.
    QTest::newRow("one text field") << QStringList{"nim:s"} << QList<QStringList>{{"25A01"}}
                                    << QList<QStringList>{{"nim"}, {"25A01"}, {""}};
}

void TestBillingExportForms::snapshotSheetHasOneCellPerField()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<QStringList>, sheet);
    QList<plat::ClientDataset::FieldDef> defs;
    for (const QString &field : fields) {
        // Any kind other than "i" or "f" ends up as a string field.
        const QString kind = field.section(QLatin1Char(':'), 1);
        defs.append({field.section(QLatin1Char(':'), 0, 0),
                     kind == QLatin1String("i")   ? plat::FieldType::Integer
                     : kind == QLatin1String("f") ? plat::FieldType::Float
                                                  : plat::FieldType::String});
    }
    plat::ClientDataset data;
    data.setFields(defs);
    for (const QStringList &row : rows) {
        QList<QVariant> values;
        // The column index also picks the field definition, so a row must not have more cells than
        // there are fields.
        for (int c = 0; c < row.size(); ++c) {
            if (row[c] == QLatin1String("~"))
                values << QVariant();
            else if (defs[c].type == plat::FieldType::String)
                values << row[c];
            else
                values << row[c].toLongLong();
        }
        // Float fields receive whole numbers as well, so amounts in the table above must be
        // written without decimals.
        data.appendRow(values);
    }
    // Whole lists are compared, so a row that is one cell short or too long fails even if its
    // values are right.
    QCOMPARE(SnapshotSheetWithSums(data), sheet);
}

#include "test_billingexport_forms.moc"
