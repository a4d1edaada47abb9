// Problem reports and identity cards driven through their forms against the database: the
// report list and its answer dialog, the cohort's cards printed one job per ticked student,
// and the single card found by NIM.

#include "core/fillers.h"
#include "core/formats.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "platform/reportpages.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "students/ktmcard.h"
#include "students/registerforms.h"
#include "students/unitCetakKTM.h"
#include "students/unitCetakKTM1.h"
#include "students/unitPermasalahMahasiswa.h"
#include "students/unitPermasalahanMhs1.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using advisorstest::column;

namespace {
// Written into the history rows by register_() and picked again in openCohort(), so both sides
// have to use the same text or the cohort grid stays empty. It is also the period expected on the
// printed batch card.
const QString kPeriod = QStringLiteral("2027/2028");
}

// The tests insert rows with SQL, open a form through one of the open helpers, call its handlers
// directly, then compare the grid, the recorded dialogs, the printed jobs or the database. The
// session globals, the fixture and the temporary directory are shared by all of them, so init()
// sets them again before each test function and each data row, and cleanup() undoes the shell, the
// fixture and the directory. No test may rely on rows left by another.
class TestStudentReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, ahead of the first init(), so the registration is not repeated for
    // each test.
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    // problem reports
    void reportsListNewestFirstWithTheAnswerOnLinesOfItsOwn();
    void programmeWithoutReportsShowsTheEmptyGrid();
    // Qt Test pairs a slot with its table by the _data suffix: the table is built first and the
    // test then runs once per row, with init() and cleanup() around each run. Renaming one of the
    // two without the other breaks the pair.
    void blankAnswerIsRefused_data();
    void blankAnswerIsRefused();
    void sendingSetsStatusServerDateAndUser_data();
    void sendingSetsStatusServerDateAndUser();
    void closingTheDialogWritesNothing();
    void deleteRemovesTheRowAndRenumbersWithoutReload();

    // cohort cards
    void cohortListsOnlyStudentsRegisteredActiveForThePeriod();
    void printAllTicksAndUnticksEveryRow();
    void printSendsOneJobPerTickedCardWithTheTwelveParameters();

    // single card
    void unknownNimWarnsAndLeavesTheCardEmpty();
    void inactiveStudentIsShownButCannotBePrinted();
    void semesterTextDependsOnTheSemesterSystem_data();
    void semesterTextDependsOnTheSemesterSystem();
    void nudgesMoveEveryTextOfTheCard();

private:
    // Also carries inserts, updates and deletes; for those the callers drop the returned value.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // The id is pasted unquoted into the inserts below, so the NIM has to belong to a student that
    // init() has already added.
    QString idOf(const QString &nim) const
    {
        return q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    // Leaves status, answer, replier and reading date to the column defaults, which
    // blankAnswerIsRefused() compares as 0, empty, 0 and null. Later statements find a report by
    // its message, so messages should differ within a test. The texts go between single quotes and
    // must not contain one. The three values are filled in by a single arg() call, so a percent
    // sign in a message is not taken for a placeholder.
    void addReport(const QString &nim, const QString &posted, const QString &message) const
    {
        q(QStringLiteral("insert into tbl_mahasiswakonsultasidikjar (f_mahasiswa_id, f_tanggal, f_message) "
                         "values (%1, '%2', '%3')")
              .arg(idOf(nim), posted, message));
    }
    // The programme has to be chosen before btnBrowseClick(), which loads the grid for it. The
    // default, programme 1, holds K001 to K006; K101 belongs to programme 2.
    TfrmPermasalahMahasiswa *openReports(const QString &progdi = QStringLiteral("1"))
    {
        auto *f = fx.open<TfrmPermasalahMahasiswa>();
        SelectColumnComboByKey(f->cmbJurusan, progdi);
        f->btnBrowseClick();
        return f;
    }
    // The trailing underscore avoids the C++ keyword. Status 1 stands for active and 2 for on
    // leave in these tests. The semester is fixed at 1, the same key that openCohort() selects.
    // The first arg() call fills %1 and %2, which leaves %3 for the number.
    void register_(const QString &nim, int status) const
    {
        q(QStringLiteral("insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                         "f_registrasi) values (%1, '%2', 1, 1, %3)")
              .arg(idOf(nim), kPeriod)
              .arg(status));
    }
    // Sets the filters from faculty down to semester and calls the faculty and class list handlers
    // right after their own choice, before the later combos are touched. The keys repeat what
    // init() seeds and register_() writes: programme 1, class list 1, intake 2028, kPeriod and
    // semester 1. K006 sits in class list 4 and so lies outside this choice.
    TfrmCetakKTM *openCohort()
    {
        auto *f = fx.open<TfrmCetakKTM>();
        SelectColumnComboByKey(f->cmbFakultas, QStringLiteral("1"));
        f->cmbFakultasClick();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbAngkatan, QStringLiteral("2028"));
        SelectComboByText(f->cmbThakad, kPeriod);
        SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
        f->btnBrowseClick();
        return f;
    }
    // Returns the form whether or not the NIM was found, so the caller can check the warning as
    // well as the card.
    TfrmCetakKTM1 *openSingle(const QString &nim)
    {
        auto *f = fx.open<TfrmCetakKTM1>();
        f->edtNPM->setText(nim);
        f->btnOkClick();
        return f;
    }
    // Needs m_root, so it may be called only between init() and cleanup().
    QString shotDir() const { return testsupport::shotDir(m_root->path()); }

    RefdataFixture fx;
    // A member rather than a local of init(), because SetShell() is given its address and it has
    // to outlive the test body.
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Held by pointer so that each run can start with a new, empty directory.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestStudentReports::init()
{
    // Comes first because q() below works through the fixture.
    fx.setUp();
    gUserName = QStringLiteral("supervisor");  // every programme listed
    // A global that sendingSetsStatusServerDateAndUser() overwrites for the staff case; setting it
    // here again keeps that id out of the next test.
    gUserId = QStringLiteral("0");
    m_root = std::make_unique<QTemporaryDir>();
    // QTemporaryDir::path() has no slash at its end, so one is added.
    gCdsDir = m_root->path() + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    SetShell(&m_shell);
    // Starts from an empty report table, since several checks count or select its rows without a
    // where clause and expect just those added by the test.
    q(QStringLiteral("delete from tbl_mahasiswakonsultasidikjar"));
    // Students of programme 1, class list 1 (semester system A), intake 2028.
    q(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_nirm, f_alamat, "
        "f_norumah, f_kodert, f_koderw, f_kodepos) values "
        "('K001', 'KARTU SATU', 1, 1, 2028, 'N-001', 'Jl. Melati', '12', '3', '4', '50111'), "
        "('K002', 'KARTU DUA', 1, 1, 2028, 'N-002', 'Jl. Mawar', '7', '', '2', '50112'), "
        "('K003', 'KARTU TIGA', 1, 1, 2028, 'N-003', 'Jl. Kenanga', '1', '1', '1', '50113'), "
        "('K004', 'KARTU EMPAT', 1, 1, 2028, 'N-004', 'Jl. Anggrek', '2', '2', '2', '50114'), "
        "('K005', 'KARTU LIMA', 1, 1, 2028, 'N-005', 'Jl. Dahlia', '5', '5', '5', '50115'), "
        "('K006', 'KARTU TRIMESTER', 1, 4, 2028, 'N-006', 'Jl. Teratai', '6', '6', '6', '50116'), "
        "('K101', 'LAIN PRODI', 2, 1, 2028, '', '', '', '', '', '')"));
}

void TestStudentReports::cleanup()
{
    // Detaches the shell before the fixture goes down. The directory is released last because
    // gCdsDir still names it while fx.tearDown() runs.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// ---- problem reports

void TestStudentReports::reportsListNewestFirstWithTheAnswerOnLinesOfItsOwn()
{
    // The reports are added oldest first, so the expected order K003, K002, K001 cannot come from
    // insertion order. The one for K101 is the newest of all and would head the list if the
    // programme filter failed.
    addReport(QStringLiteral("K001"), QStringLiteral("2026-03-01 08:00"), QStringLiteral("lama"));
    addReport(QStringLiteral("K002"), QStringLiteral("2026-03-03 08:00"), QStringLiteral("dijawab"));
    addReport(QStringLiteral("K003"), QStringLiteral("2026-03-05 08:00"), QStringLiteral("baru"));
    addReport(QStringLiteral("K101"), QStringLiteral("2026-03-06 08:00"), QStringLiteral("prodi lain"));
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('JW1', 'PENJAWAB SATU')"));
    // The doubled backslash leaves a backslash and an n in the SQL text, and the E prefix makes
    // PostgreSQL turn them into a real line break.
    q(QStringLiteral("update tbl_mahasiswakonsultasidikjar set f_jawaban = E'baris 1\\nbaris 2', f_status = 1, "
                     "f_tanggalbaca = '2026-03-04', f_replyby = (select f_pegawai_id from tbl_pegawai where f_nip = "
                     "'JW1') where f_message = 'dijawab'"));

    auto *f = openReports();
    // The grid puts a blank in front of the NIM, so the expected values carry it too.
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColNPM),
             (QStringList{QStringLiteral(" K003"), QStringLiteral(" K002"), QStringLiteral(" K001")}));
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColKelas).at(0), QStringLiteral("Reguler Pagi"));
    // Arguments are column, then row. Row 0 holds the captions, so row 1 is the newest report,
    // K003.
    QCOMPARE(f->Grid->cell(TfrmPermasalahMahasiswa::ColTanggal, 1),
             fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2026, 3, 5), QTime(8, 0))));
    // An unanswered report shows nothing at all, not even the "Oleh" and "Tgl" labels.
    QCOMPARE(f->Grid->cell(TfrmPermasalahMahasiswa::ColJawaban, 1), QString());
    // The invalid QTime() becomes midnight in QDateTime, which matches a reading date stored
    // without a time.
    QCOMPARE(f->Grid->cell(TfrmPermasalahMahasiswa::ColJawaban, 2),
             QStringLiteral("baris 1\nbaris 2\nOleh : PENJAWAB SATU\nTgl : ")
                 + fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2026, 3, 4), QTime())));
    QVERIFY(f->Grid->isColumnHidden(TfrmPermasalahMahasiswa::ColId));
    // The answered row shows all its lines.
    QVERIFY(f->Grid->rowHeight(2) > f->Grid->rowHeight(1));
}

void TestStudentReports::programmeWithoutReportsShowsTheEmptyGrid()
{
    // A report of programme 2 makes sure the table is not empty, so the empty grid for programme 3
    // must come from the filter.
    addReport(QStringLiteral("K101"), QStringLiteral("2026-03-06 08:00"), QStringLiteral("prodi lain"));
    auto *f = openReports(QStringLiteral("3"));
    QVERIFY(f->Grid->isEmptyList());
    // The caption row survives the empty load.
    QCOMPARE(f->Grid->cell(TfrmPermasalahMahasiswa::ColJawaban, 0), QStringLiteral("Response Jurusan"));
    // Nothing to answer or delete.
    f->GridDblClickCell(2, 1);
    f->GridKeyDown(Qt::Key_Delete);
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestStudentReports::blankAnswerIsRefused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    // Tabs and line breaks count as blank too, so a check that strips only spaces would let this
    // row through.
    QTest::newRow("blanks and line breaks") << QStringLiteral(" \n\t\n  \n");
}

void TestStudentReports::blankAnswerIsRefused()
{
    QFETCH(QString, answer);
    addReport(QStringLiteral("K001"), QStringLiteral("2026-03-01 08:00"), QStringLiteral("masalah"));
    auto *f = openReports();
    f->Grid->setCurrentCell(TfrmPermasalahMahasiswa::ColNama, 1);
    // Has to be set up before the double click, because the dialog opens inside GridDblClickCell()
    // and the lambda acts on it there.
    fx.onDialog<TfrmPermasalahanMhs1>(QStringLiteral("frmPermasalahanMhs1"), [&](TfrmPermasalahanMhs1 *d) {
        d->edtJawaban->setPlainText(answer);
        d->btnKirimClick();
    });
    f->GridDblClickCell(TfrmPermasalahMahasiswa::ColNama, 1);
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("JAWABAN TIDAK BOLEH KOSONG")});
    // Joins the four fields into one string, so "0||0|-" reads as status 0, empty answer, replier
    // 0 and no reading date. The coalesce is needed because a null would turn the whole joined
    // string into null. The table holds a single report, so no where clause is used.
    QCOMPARE(q(QStringLiteral("select f_status || '|' || f_jawaban || '|' || f_replyby || '|' || "
                              "coalesce(f_tanggalbaca::text, '-') from tbl_mahasiswakonsultasidikjar")),
             QStringLiteral("0||0|-"));
}

// Both kinds of account store their own id. Id 0 belongs to no employee added here, so the
// reloaded list shows "Oleh : " with no name behind it, while the staff row shows PENJAWAB DUA.
void TestStudentReports::sendingSetsStatusServerDateAndUser_data()
{
    QTest::addColumn<bool>("supervisor");
    QTest::newRow("staff account") << false;
    QTest::newRow("supervisor account answers as 0") << true;
}

void TestStudentReports::sendingSetsStatusServerDateAndUser()
{
    QFETCH(bool, supervisor);
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('JW2', 'PENJAWAB DUA')"));
    const QString staffId = q(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = 'JW2'"));
    // Set before the form opens, so the answer is sent under this id.
    gUserId = supervisor ? QStringLiteral("0") : staffId;
    addReport(QStringLiteral("K001"), QStringLiteral("2026-03-01 08:00"), QStringLiteral("pertama"));
    addReport(QStringLiteral("K002"), QStringLiteral("2026-03-02 08:00"), QStringLiteral("kedua"));
    // An earlier answer is shown and rewritten.
    q(QStringLiteral("update tbl_mahasiswakonsultasidikjar set f_jawaban = 'jawaban lama', f_status = 1, "
                     "f_tanggalbaca = '2020-01-01', f_replyby = 0 where f_message = 'pertama'"));
    auto *f = openReports();
    // The list runs newest first: "kedua" of 2 March is row 1 and "pertama" of 1 March is row 2.
    f->Grid->setCurrentCell(TfrmPermasalahMahasiswa::ColNama, 2);  // "pertama", the older one
    QString shownAnswer, shownNim, shownProblem;
    // Copies the fields out so they can be compared after the dialog is done; a QCOMPARE failing
    // inside the lambda would leave only the lambda, not the test.
    fx.onDialog<TfrmPermasalahanMhs1>(QStringLiteral("frmPermasalahanMhs1"), [&](TfrmPermasalahanMhs1 *d) {
        shownAnswer = d->edtJawaban->toPlainText();
        shownNim = d->edtNPM->text();
        shownProblem = d->edtMasalah->toPlainText();
        d->edtJawaban->setPlainText(QStringLiteral("Silakan datang ke jurusan.\nBawa KHS."));
        d->btnKirimClick();
    });
    f->GridDblClickCell(TfrmPermasalahMahasiswa::ColNama, 2);
    QCOMPARE(shownAnswer, QStringLiteral("jawaban lama"));
    QCOMPARE(shownNim, QStringLiteral("K001"));
    QCOMPARE(shownProblem, QStringLiteral("pertama"));
    QVERIFY(fx.dialogs->messages().isEmpty());
    // The date is compared inside the database, against the server's own current_date, and the
    // boolean joins the string as "true". The old date 2020-01-01 and, in the staff case, the old
    // replier 0 must both have been replaced.
    QCOMPARE(q(QStringLiteral("select f_status || '|' || f_jawaban || '|' || f_replyby || '|' || "
                              "(f_tanggalbaca = current_date) from tbl_mahasiswakonsultasidikjar where f_message = "
                              "'pertama'")),
             QStringLiteral("1|Silakan datang ke jurusan.\nBawa KHS.|%1|true").arg(supervisor ? QStringLiteral("0") : staffId));
    // The other report must be untouched, which shows that the update is limited to the chosen
    // row.
    QCOMPARE(q(QStringLiteral("select f_status from tbl_mahasiswakonsultasidikjar where f_message = 'kedua'")),
             QStringLiteral("0"));
    // The list reloaded with the answer.
    QVERIFY(f->Grid->cell(TfrmPermasalahMahasiswa::ColJawaban, 2)
                .startsWith(QStringLiteral("Silakan datang ke jurusan.\nBawa KHS.\nOleh : ")
                            + (supervisor ? QString() : QStringLiteral("PENJAWAB DUA")) + QStringLiteral("\nTgl : ")));
}

void TestStudentReports::closingTheDialogWritesNothing()
{
    addReport(QStringLiteral("K001"), QStringLiteral("2026-03-01 08:00"), QStringLiteral("masalah"));
    auto *f = openReports();
    // Added after the list was loaded, so it can appear in the grid only if closing the dialog
    // loads the list again. It also becomes the newest row by then, but the double click still
    // acts on K001, the one row shown.
    addReport(QStringLiteral("K002"), QStringLiteral("2026-03-02 08:00"), QStringLiteral("sementara itu"));
    f->Grid->setCurrentCell(TfrmPermasalahMahasiswa::ColNama, 1);
    fx.onDialog<TfrmPermasalahanMhs1>(QStringLiteral("frmPermasalahanMhs1"), [](TfrmPermasalahanMhs1 *d) {
        d->edtJawaban->setPlainText(QStringLiteral("tidak dikirim"));
        d->btnTutupClick();
    });
    f->GridDblClickCell(TfrmPermasalahMahasiswa::ColNama, 1);
    // Looks at both fields, so a status set without an answer would be caught as well as a stored
    // text.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswakonsultasidikjar where f_status = 1 or f_jawaban <> ''")),
             QStringLiteral("0"));
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColNPM).size(), 2);  // reloaded
}

void TestStudentReports::deleteRemovesTheRowAndRenumbersWithoutReload()
{
    addReport(QStringLiteral("K001"), QStringLiteral("2026-03-01 08:00"), QStringLiteral("satu"));
    addReport(QStringLiteral("K002"), QStringLiteral("2026-03-02 08:00"), QStringLiteral("dua"));
    addReport(QStringLiteral("K003"), QStringLiteral("2026-03-03 08:00"), QStringLiteral("tiga"));
    auto *f = openReports();
    // Added behind the form's back. It must stay out of the grid after the delete, which proves
    // that the row is removed from the grid itself and not by a reload.
    addReport(QStringLiteral("K004"), QStringLiteral("2026-03-04 08:00"), QStringLiteral("belum terlihat"));
    // Row 2 is K002, the middle one of the three listed.
    f->Grid->setCurrentCell(TfrmPermasalahMahasiswa::ColNama, 2);

    // One refusal is queued and used up by the first Delete key. The second press finds the queue
    // empty and is expected to count as a yes.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Apakah Data Akan DiHapus ?")});
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswakonsultasidikjar")), QStringLiteral("4"));

    f->GridKeyDown(Qt::Key_Delete);
    // Ordering inside string_agg gives a fixed text to compare. Only "dua" is gone; "belum
    // terlihat" is still stored though never shown.
    QCOMPARE(q(QStringLiteral("select string_agg(f_message, ',' order by f_message) from tbl_mahasiswakonsultasidikjar")),
             QStringLiteral("belum terlihat,satu,tiga"));
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColNPM), (QStringList{QStringLiteral(" K003"), QStringLiteral(" K001")}));
    // K001 moves up from number 3 to number 2, so the numbering has no gap.
    QCOMPARE(column(f->Grid, TfrmPermasalahMahasiswa::ColNo), (QStringList{"1", "2"}));
}

// ---- cohort cards

void TestStudentReports::cohortListsOnlyStudentsRegisteredActiveForThePeriod()
{
    register_(QStringLiteral("K001"), 1);
    register_(QStringLiteral("K002"), 1);
    register_(QStringLiteral("K003"), 2);  // on leave
    register_(QStringLiteral("K101"), 1);  // another programme
    // K004 has no row for the period; K005 is active in another period only.
    q(QStringLiteral("insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                     "f_registrasi) values (%1, '%2', 2, 1, 1)").arg(idOf(QStringLiteral("K005")), kPeriod));
    auto *f = openCohort();
    QVERIFY(f->btnCetak->isEnabled());
    QCOMPARE(column(f->Grid, TfrmCetakKTM::ColNIM), (QStringList{QStringLiteral(" K001"), QStringLiteral(" K002")}));
    // K001 has house number 12, RT 3, RW 4 and postcode 50111, so the full line is built. K002 has
    // an empty RT, and then the whole second line is dropped, leaving just the leading blank of
    // the cell.
    QCOMPARE(column(f->Grid, TfrmCetakKTM::ColAlamat2),
             (QStringList{QStringLiteral("  No.12 RT. 3 RW. 4 KODEPOS 50111"), QStringLiteral(" ")}));
    QCOMPARE(column(f->Grid, TfrmCetakKTM::ColFakultas).at(0), QStringLiteral(" Fakultas Teknik"));
    QCOMPARE(column(f->Grid, TfrmCetakKTM::ColJenjang).at(0), QStringLiteral(" Sarjana"));
    QCOMPARE(f->Grid->cell(TfrmCetakKTM::ColId, 1), idOf(QStringLiteral("K001")));
    QVERIFY(f->Grid->isColumnHidden(TfrmCetakKTM::ColId));
    // The expected name is read from the database function instead of being written here. The next
    // check is needed because two empty texts would also be equal.
    QVERIFY(f->edtRektor->text() == q(QStringLiteral("select fn_pejabat('purek1')")));
    QVERIFY(!f->edtRektor->text().isEmpty());

    // A load that finds nobody keeps "Cetak" enabled.
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(f->btnCetak->isEnabled());
}

void TestStudentReports::printAllTicksAndUnticksEveryRow()
{
    for (const char *nim : {"K001", "K002", "K004"})
        register_(QLatin1String(nim), 1);
    auto *f = openCohort();
    // Starts with one row ticked, so a handler that merely flipped each row would give true,
    // false, true and fail.
    f->Grid->setChecked(TfrmCetakKTM::ColPrint, 2, true);
    f->cekAll->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand after the box has its
    // new state.
    f->cekAllClick();
    QCOMPARE(advisorstest::ticks(f->Grid, TfrmCetakKTM::ColPrint), (QList<bool>{true, true, true}));
    // Again a mixed start, this time for unticking.
    f->Grid->setChecked(TfrmCetakKTM::ColPrint, 1, false);
    f->cekAll->setChecked(false);
    f->cekAllClick();
    QCOMPARE(advisorstest::ticks(f->Grid, TfrmCetakKTM::ColPrint), (QList<bool>{false, false, false}));
}

void TestStudentReports::printSendsOneJobPerTickedCardWithTheTwelveParameters()
{
    // K004 is listed but never ticked, so a job for KARTU EMPAT would mean that the ticks were
    // ignored.
    for (const char *nim : {"K001", "K002", "K004"})
        register_(QLatin1String(nim), 1);
    testsupport::RecordingPrinter printer;
    auto *f = openCohort();
    // Date and signatory get fixed values, so the card checks below do not depend on what the form
    // fills in by itself.
    f->edtTglBerlaku->setDate(QDate(2029, 8, 31));
    f->edtRektor->setText(QStringLiteral("Dr. Penanda Tangan"));
    f->Grid->setChecked(TfrmCetakKTM::ColPrint, 1, true);
    f->Grid->setChecked(TfrmCetakKTM::ColPrint, 2, true);

    // The first attempt is declined and must print nothing. The second call has no queued answer,
    // counts as confirmed and prints the two cards.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")});
    QVERIFY(printer.jobs.isEmpty());

    f->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());  // straight to the printer
    for (const auto &job : printer.jobs) {
        // A list with one size means one page per job as well as the right format.
        QCOMPARE(job.pageSizes, QList<QSizeF>{QSizeF(120, 62)});
    }
    // Jobs follow the order of the rows: K001 first, K002 second.
    const QString first = printer.jobs.at(0).pageTexts.join(QLatin1Char('\n'));
    const QString second = printer.jobs.at(1).pageTexts.join(QLatin1Char('\n'));
    QVERIFY2(first.contains(QStringLiteral("K001")) && first.contains(QStringLiteral("KARTU SATU"))
                 && first.contains(QStringLiteral("N-001")) && first.contains(QStringLiteral("Jl. Melati"))
                 && first.contains(QStringLiteral("No.12 RT. 3 RW. 4 KODEPOS 50111"))
                 && first.contains(QStringLiteral("Dr. Penanda Tangan")),
             qPrintable(first));
    // K002 has no second address line, so the word KODEPOS must not turn up on the card either.
    QVERIFY(second.contains(QStringLiteral("KARTU DUA")) && !second.contains(QStringLiteral("KODEPOS")));
    QVERIFY(!second.contains(QStringLiteral("KARTU EMPAT")));

    // The parameters of the last card, as the template received them.
    const plat::ParamReport &card = f->VCLReport1;
    // One report object serves the whole batch, so after printing it still holds the values of
    // K002, the last ticked row.
    QCOMPARE(card.param(QStringLiteral("NIM")), QStringLiteral("K002"));
    QCOMPARE(card.param(QStringLiteral("NIRM")), QStringLiteral("N-002"));
    QCOMPARE(card.param(QStringLiteral("NAMA")), QStringLiteral("KARTU DUA"));
    QCOMPARE(card.param(QStringLiteral("ALAMAT1")), QStringLiteral("Jl. Mawar"));
    // Empty here, whereas the grid cell for the same line holds a blank: the cell's padding must
    // not reach the card.
    QCOMPARE(card.param(QStringLiteral("ALAMAT2")), QString());
    const QString semester = f->cmbSemester->columnText(1) + QStringLiteral(" Reguler");
    // FAKULTAS carries five lines in one parameter, parted by CR LF: faculty, programme, degree,
    // semester and period. The last four are also passed as parameters of their own, checked
    // below.
    const QStringList lines = card.param(QStringLiteral("FAKULTAS")).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, (QStringList{QStringLiteral("Fakultas Teknik"), QStringLiteral("Teknik Informatika"),
                                 QStringLiteral("Sarjana"), semester, kPeriod}));
    QVERIFY(lines.at(3).endsWith(QStringLiteral(" Reguler")));
    QCOMPARE(card.param(QStringLiteral("JURUSAN")), QStringLiteral("Teknik Informatika"));
    QCOMPARE(card.param(QStringLiteral("JENJANG")), QStringLiteral("Sarjana"));
    QCOMPARE(card.param(QStringLiteral("SEMESTER")), semester);
    QCOMPARE(card.param(QStringLiteral("TAHUN")), kPeriod);
    QCOMPARE(card.param(QStringLiteral("PEJABAT")), QStringLiteral("Dr. Penanda Tangan"));
    QCOMPARE(card.param(QStringLiteral("MASABERLAKU")),
             fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2029, 8, 31), QTime())));

    // The batch card as a PDF page.
    f->PrintCard(1, false);
    // The export takes whatever VCLReport1 holds, so it has to follow the PrintCard() call for row
    // 1.
    const QString pdf = QDir(shotDir()).filePath(QStringLiteral("ktm_batch_card.pdf"));
    f->VCLReport1.report().exportPdf(pdf);
    // Checks that something was written; the look of the page is not compared.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// ---- single card

void TestStudentReports::unknownNimWarnsAndLeavesTheCardEmpty()
{
    auto *f = openSingle(QStringLiteral("99887766"));
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("TIDAK DIKETEMUKAN NIM 99887766 DALAM DATABASE")});
    QVERIFY(f->txtNPM->text().isEmpty());
    QVERIFY(f->CardText(QStringLiteral("QNIM")).isEmpty());
    QVERIFY(!f->btnPrint->isEnabled());
}

void TestStudentReports::inactiveStudentIsShownButCannotBePrinted()
{
    // Has to be stored before openSingle(), which looks the student up at once.
    register_(QStringLiteral("K003"), 2);  // on leave: his current status
    auto *f = openSingle(QStringLiteral("K003"));
    QVERIFY(fx.dialogs->messages().isEmpty());
    QCOMPARE(f->txtNama->text(), QStringLiteral("KARTU TIGA"));
    // The status is shown as its code, a dash and its name.
    QCOMPARE(f->txtStatusAktif->text(), QStringLiteral("2-Cuti"));
    QCOMPARE(f->CardText(QStringLiteral("QNAMA")), QStringLiteral("KARTU TIGA"));
    QVERIFY(!f->btnPrint->isEnabled());

    // An active one can; a change of NIM clears the card again.
    f->edtNPM->setText(QStringLiteral("K002"));
    f->btnOkClick();
    // This test adds no history row for K002, yet the button is expected to be enabled, unlike for
    // K003 with its stored status 2.
    QVERIFY(f->btnPrint->isEnabled());
    QCOMPARE(f->txtAlamat2->text(), QString());  // RT missing: no second line
    QCOMPARE(f->CardText(QStringLiteral("QALAMAT2")), QString());
    // Changing the text is enough to empty the card; btnOkClick() is not called. Without this, a
    // card could be printed for a NIM other than the one in the box.
    f->edtNPM->setText(QStringLiteral("K00"));
    QVERIFY(f->txtNama->text().isEmpty());
    QVERIFY(f->CardText(QStringLiteral("QNAMA")).isEmpty());
    QVERIFY(!f->btnPrint->isEnabled());
}

// K001 is in class list 1 and K006 in class list 4, and that alone selects the wording. The year
// differs from kPeriod, since the test chooses no period on this form.
void TestStudentReports::semesterTextDependsOnTheSemesterSystem_data()
{
    QTest::addColumn<QString>("nim");
    QTest::addColumn<QString>("semester");
    QTest::addColumn<QString>("year");
    QTest::newRow("system A") << "K001" << "Semester Ganjil" << "2026/2027";
    QTest::newRow("trimester system B") << "K006" << "Trimester II" << "2026/2027";
}

void TestStudentReports::semesterTextDependsOnTheSemesterSystem()
{
    QFETCH(QString, nim);
    QFETCH(QString, semester);
    QFETCH(QString, year);
    auto *f = openSingle(nim);
    QCOMPARE(f->CardText(QStringLiteral("QSEMESTER")), semester);
    QCOMPARE(f->CardText(QStringLiteral("QTHAKAD")), year);
    // Changed after the card was loaded, so the validity text has to follow the date field without
    // another lookup.
    f->edtTgl->setDate(QDate(2030, 1, 31));
    QCOMPARE(f->CardText(QStringLiteral("QMASABERLAKU")),
             fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2030, 1, 31), QTime())));
}

void TestStudentReports::nudgesMoveEveryTextOfTheCard()
{
    auto *f = openSingle(QStringLiteral("K001"));
    f->edtTgl->setDate(QDate(2030, 1, 31));
    // Lays the card out again at each call and maps each text to its top left corner. The text is
    // the key, so two equal texts would fall into one entry; the count of 11 below would reveal
    // that. Items without text are skipped.
    const auto positions = [f] {
        QHash<QString, QPointF> at;
        const auto doc = f->ReportKTM->prepare();
        for (const plat::ReportItem &item : doc->pages.at(0).items)
            if (!item.text.isEmpty())
                at.insert(item.text, item.rect.topLeft());
        return at;
    };
    const auto before = positions();
    QCOMPARE(before.size(), 11);  // NIM, NIRM, name, two address lines, faculty ... validity date
    QCOMPARE(before.value(QStringLiteral("K001")), QPointF(12.7 + 15.1, 5 + 0.8));
    QCOMPARE(f->ReportKTM->pageSize(), QSizeF(120, 62));

    // Two steps right and one left leave one step right; one down and two up leave one step up.
    // Using all four buttons with unequal counts shows a swapped or dead button.
    f->SpeedButton3Click();  // right
    f->SpeedButton3Click();
    f->SpeedButton2Click();  // down
    f->SpeedButton1Click();  // up
    f->SpeedButton1Click();
    f->SpeedButton4Click();  // left
    const auto after = positions();
    // One step is 0.2646, so x must grow by it and y shrink by it, which is why y is tested with a
    // plus. The tolerance absorbs rounding. A text that vanished would read as position (0, 0),
    // giving K001 a move of -27.8 and -5.8, and fail too.
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QPointF moved = after.value(it.key()) - it.value();
        QVERIFY2(qAbs(moved.x() - 0.2646) < 0.001 && qAbs(moved.y() + 0.2646) < 0.001,
                 qPrintable(QStringLiteral("%1 moved %2 %3").arg(it.key()).arg(moved.x()).arg(moved.y())));
    }

    // Gives the saved picture a fixed size.
    f->resize(960, 470);
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("ktm_single_card.png"), m_root->path()));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the definition.
QTEST_MAIN(TestStudentReports)
#include "test_studentreports.moc"
