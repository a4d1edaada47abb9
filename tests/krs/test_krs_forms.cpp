// The KRS set-up windows driven through their handlers against the demo database: the GPA bands
// of a programme with their dialog, and the opening windows of the cohorts with the default
// group and the one-cohort dialog.

#include "core/fillers.h"
#include "core/session.h"
#include "krs/registerforms.h"
#include "krs/unitMaxSKSAmbil.h"
#include "krs/unitMaxSKSAmbil1.h"
#include "krs/unitPembukaanKRS.h"
#include "krs/unitPembukaanKRS1.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/shots.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

namespace {
// QVERIFY returns from this helper alone, not from the test that called it: a null grab marks the
// test failed and skips the save, and the caller goes on. Both callers make it their last
// statement, so nothing runs on after a failed picture.
void saveKrsShot(QWidget *w, const QString &name)
{
    const QPixmap shot = w->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, name));
}
} // namespace

// Handlers are called on the window that openWindows() or openBands() returns, and the outcome is
// read back from the grid, from the tables through q(), and from what the fixture recorded. A
// modal dialog is answered by a callback that must be registered with fx.onDialog before the
// handler that opens it, because the handler does not return until the dialog is done. Values seen
// inside a callback go into locals and are compared afterwards, since a failing QCOMPARE would
// leave just the lambda.
class TestKrsForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterKrsForms(); }
    void init();
    // Qt Test calls this after each test and each data row, failed ones too, so tearDown() pairs
    // with the setUp() in init() even when a check returns early.
    void cleanup() { fx.tearDown(); }

    void bandsOfTheChosenProgrammeInOrder();
    void bandIsAddedEditedAndDeleted();
    void storedBoundIsShownAndWrittenBackExactly();
    void bandOutsideAGpaReachesTheErrorDialog();
    void bandListPicture();

    void cohortsAreThoseOfActiveStudents();
    void windowChecks_data();
    void windowChecks();
    void applyToAllWritesEveryListedCohort();
    void dialogEditsOneCohortAndShowsHoursAndMinutes();
    void dialogOfACohortWithoutWindowStartsOnFixedValues();
    void windowListPicture();

private:
    // TI (programme 1), morning class list, semester system "A".
    TfrmPembukaanKRS *openWindows()
    {
        auto *f = fx.open<TfrmPembukaanKRS>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbJenis, QStringLiteral("A"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        // One call after the three choices stand, so the list is read for the full combination. A
        // test that changes a combo afterwards, the class list included, has to call this handler
        // again.
        f->cmbJenisClick();
        return f;
    }
    TfrmMaxSKSAmbil *openBands(const QString &progdi)
    {
        auto *f = fx.open<TfrmMaxSKSAmbil>();
        SelectColumnComboByKey(f->cmbJurusan, progdi);
        f->cmbJurusanClick();
        return f;
    }
    // Results arrive as text, so the database's own formatting is part of what is compared: an
    // upper bound typed as 4 comes back as 4.00.
    QString q(const QString &sql) const { return fx.scalar(sql); }

    RefdataFixture fx;
};

void TestKrsForms::init()
{
    fx.setUp();
    gUserName = QStringLiteral("supervisor");  // every programme and class list
}

// ---- bands

void TestKrsForms::bandsOfTheChosenProgrammeInOrder()
{
    // Empties programme 2 first, so the last part has a programme known to have no bands, while
    // programme 1 keeps the four demo bands compared below.
    fx.db->exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 2"));
    auto *f = openBands(QStringLiteral("1"));
    QCOMPARE(columnTexts(f->Grid, 2), QStringList({"0.00", "2.00", "2.50", "3.00"}));
    QCOMPARE(columnTexts(f->Grid, 3), QStringList({"2.00", "2.50", "3.00", "4.00"}));
    QCOMPARE(columnTexts(f->Grid, 4), QStringList({"18", "20", "22", "24"}));
    QCOMPARE(f->Grid->colWidth(1), 0);
    // A click on a title sorts the bands by it (again: the other way), numbered anew.
    f->Grid->numberRows();
    // The bands already stand in ascending order, so the first click leaves 18 to 24 and it is the
    // second that shows the list being turned round. Column 0 must read 1 to 4 both times: the
    // number belongs to the place in the list, not to the band.
    for (const QStringList &sks : {QStringList({"18", "20", "22", "24"}), QStringList({"24", "22", "20", "18"})}) {
        Q_EMIT f->Grid->horizontalHeader()->sectionClicked(4);
        QCOMPARE(columnTexts(f->Grid, 4), sks);
        QCOMPARE(columnTexts(f->Grid, 0), QStringList({"1", "2", "3", "4"}));
    }
    // A programme without bands shows no row; Enter and Delete then do nothing.
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("2"));
    f->cmbJurusanClick();
    QCOMPARE(dataRows(f->Grid), 0);
    f->GridKeyDown(Qt::Key_Return);
    f->GridKeyDown(Qt::Key_Delete);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
}

void TestKrsForms::bandIsAddedEditedAndDeleted()
{
    fx.db->exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 2"));
    auto *f = openBands(QStringLiteral("2"));
    fx.onDialog<TfrmMaxSKSAmbil1>(QStringLiteral("frmMaxSKSAmbil1"), [](TfrmMaxSKSAmbil1 *d) {
        d->edtIPKMin->setText(QStringLiteral("2.75"));
        d->edtIPKMax->setText(QStringLiteral("4"));
        d->edtMaxSKS->setText(QStringLiteral("23"));
        d->btnSimpan->click();
    });
    f->btnTambahClick();
    // Checked ahead of the row, so a refused save is reported with its message instead of as an
    // empty query result.
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    QCOMPARE(q(QStringLiteral("select f_ipkmin || '-' || f_ipkmax || ':' || f_maksimumsks from tbl_maksimumsks "
                              "where f_progdi_id = 2")),
             QStringLiteral("2.75-4.00:23"));
    QCOMPARE(columnTexts(f->Grid, 2), QStringList({"2.75"}));
    // Edit: the row's values load, the band stays with its programme.
    QString loaded;
    fx.onDialog<TfrmMaxSKSAmbil1>(QStringLiteral("frmMaxSKSAmbil1"), [&](TfrmMaxSKSAmbil1 *d) {
        loaded = d->edtIPKMin->text() + '|' + d->edtIPKMax->text() + '|' + d->edtMaxSKS->text();
        d->edtMaxSKS->setText(QStringLiteral("21"));
        d->btnSimpan->click();
    });
    // The arguments are column and row, and row 0 holds the titles, so this is the first and sole
    // band of programme 2.
    f->Grid->setCurrentCell(2, 1);
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(loaded, QStringLiteral("2.75|4.00|23"));
    QCOMPARE(q(QStringLiteral("select f_progdi_id || ':' || f_maksimumsks from tbl_maksimumsks where f_ipkmin = 2.75")),
             QStringLiteral("2:21"));
    // Delete asks first; Cancel keeps the band, OK removes it.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_maksimumsks where f_progdi_id = 2")), QStringLiteral("1"));
    // The queue held one answer, used up by the first Delete. This second Delete relies on an
    // empty queue counting as OK, and the count of two questions below shows that it asked as
    // well.
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_maksimumsks where f_progdi_id = 2")), QStringLiteral("0"));
    QCOMPARE(dataRows(f->Grid), 0);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
}

void TestKrsForms::storedBoundIsShownAndWrittenBackExactly()
{
    // A bound typed with three decimals is stored to two: the list and the dialog show exactly
    // what is stored, so saving the dialog unchanged changes nothing.
    fx.db->exec(QStringLiteral("delete from tbl_maksimumsks where f_progdi_id = 2; "
                               "insert into tbl_maksimumsks (f_progdi_id, f_ipkmin, f_ipkmax, f_maksimumsks) "
                               "values (2, 2.755, 3.5, 22)"));
    auto *f = openBands(QStringLiteral("2"));
    // 2.755 becomes 2.76 on storing, since exact decimals round a half away from zero, and 3.5
    // reads back as 3.50. A detour through a binary fraction could give 2.75 instead.
    QCOMPARE(columnTexts(f->Grid, 2), QStringList({"2.76"}));
    QCOMPARE(columnTexts(f->Grid, 3), QStringList({"3.50"}));
    fx.onDialog<TfrmMaxSKSAmbil1>(QStringLiteral("frmMaxSKSAmbil1"), [](TfrmMaxSKSAmbil1 *d) { d->btnSimpan->click(); });
    f->Grid->setCurrentCell(2, 1);
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(q(QStringLiteral("select f_ipkmin || '-' || f_ipkmax from tbl_maksimumsks where f_progdi_id = 2")),
             QStringLiteral("2.76-3.50"));
}

void TestKrsForms::bandOutsideAGpaReachesTheErrorDialog()
{
    auto *f = openBands(QStringLiteral("1"));
    const QString before = q(QStringLiteral("select count(*) from tbl_maksimumsks"));
    bool stayed = false;
    fx.onDialog<TfrmMaxSKSAmbil1>(QStringLiteral("frmMaxSKSAmbil1"), [&](TfrmMaxSKSAmbil1 *d) {
        d->edtIPKMin->setText(QStringLiteral("5"));
        d->edtIPKMax->setText(QStringLiteral("4"));
        d->edtMaxSKS->setText(QStringLiteral("24"));
        d->btnSimpan->click();
        // Taken inside the callback, right after the save button, while the dialog still exists:
        // an accepted dialog would report result 1, so 0 together with the typed 5 means it is
        // still open with the input kept.
        stayed = d->result() == 0 && d->edtIPKMin->text() == QLatin1String("5");
    });
    f->btnTambahClick();
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY(stayed);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_maksimumsks")), before);
}

void TestKrsForms::bandListPicture()
{
    auto *f = openBands(QStringLiteral("1"));
    f->resize(760, 360);
    QCOMPARE(dataRows(f->Grid), 4);
    saveKrsShot(f, QStringLiteral("krs_max_sks_bands.png"));
}

// ---- opening windows

void TestKrsForms::cohortsAreThoseOfActiveStudents()
{
    // Cohorts of students on leave, not registered or dropped out count; graduates, withdrawn
    // and deceased students, and years before 1985, do not.
    fx.db->exec(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_statusaktif) values "
        "('KOH1', 'A', 1, 1, 2040, 2), ('KOH2', 'B', 1, 1, 2041, 6), ('KOH3', 'C', 1, 1, 2042, 5), "
        "('KOH4', 'D', 1, 1, 2043, 3), ('KOH5', 'E', 1, 1, 2044, 4), ('KOH6', 'F', 1, 1, 2045, 7), "
        "('KOH7', 'G', 1, 1, 1984, 1), ('KOH8', 'H', 1, 2, 2046, 1), ('KOH9', 'I', 4, 1, 2047, 1)"));
    // The students go in before the window opens, because the list is read then. Each inserted
    // student has a cohort year of its own, so a year in the list points to one of them: 2040 to
    // 2042 carry the statuses 2, 6 and 5, 2043 to 2045 the statuses 3, 4 and 7. 1984 has status 1
    // but is too early, and 2046 and 2047 belong to class list 2 and programme 4.
    auto *f = openWindows();
    const QStringList cohorts = columnTexts(f->Grid, 1);
    for (const char *shown : {"2040", "2041", "2042"})
        QVERIFY2(cohorts.contains(QLatin1String(shown)), shown);
    for (const char *left : {"2043", "2044", "2045", "1984", "2046", "2047"})
        QVERIFY2(!cohorts.contains(QLatin1String(left)), left);
    // A demo cohort's window is listed; a new cohort without one shows empty cells.
    const int row = cohorts.indexOf(QStringLiteral("2040")) + 1;
    QCOMPARE(f->Grid->cell(2, row), QString());
    QVERIFY(!f->Grid->cell(2, cohorts.indexOf(QStringLiteral("2022")) + 1).isEmpty());
    // A system without students lists nothing; the buttons then do nothing.
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("4"));
    f->cmbJenisClick();
    QCOMPARE(dataRows(f->Grid), 0);
    const QString windows = q(QStringLiteral("select count(*) from tbl_pembukaankrs"));
    // Both ways of writing are tried on the empty list: no row may be added to the table and no
    // dialog may open.
    f->btnApply->click();
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs")), windows);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
}

void TestKrsForms::windowChecks_data()
{
    QTest::addColumn<int>("days");      // closing date - opening date
    QTest::addColumn<int>("minutes");   // closing hour - opening hour
    QTest::addColumn<QString>("message");
    // The differences are laid on 2 March 2030 and 09:30 by windowChecks(): -1 gives 1 March, 60
    // gives 10:30 and -60 gives 08:30.
    QTest::newRow("equal dates and hours pass") << 0 << 0 << "";
    QTest::newRow("a week, later closing hour") << 7 << 60 << "";
    QTest::newRow("closing date first") << -1 << 60 << "TANGGAL PEMBUKAAN KRS SALAH";
    QTest::newRow("both wrong: only the date") << -1 << -60 << "TANGGAL PEMBUKAAN KRS SALAH";
    // Dates and hours are checked apart: closing on 9 March at 08:30 is refused although it lies a
    // week after the opening, because the closing hour is compared with the opening hour alone.
    QTest::newRow("closing hour first a week later") << 7 << -60 << "JAM PEMBUKAAN KRS SALAH";
}

void TestKrsForms::windowChecks()
{
    QFETCH(int, days);
    QFETCH(int, minutes);
    QFETCH(QString, message);
    auto *f = openWindows();
    const QDate open(2030, 3, 2);
    const QTime hour(9, 30);
    const QString cohort = f->Grid->cell(1, 1);
    QVERIFY(!cohort.isEmpty());
    const auto stored = [&] {
        return q(QStringLiteral("select f_tglmulai || ' ' || f_jammulai from tbl_pembukaankrs where f_progdi_id = 1 "
                                "and f_daftarkelas_id = 1 and f_jenisperkuliahan = 'A' and f_angkatan = %1").arg(cohort));
    };
    const QString before = stored();
    // The default group ...
    f->edTglBuka->setDate(open);
    f->edtTglTutup->setDate(open.addDays(days));
    f->edtJamBuka->setTime(hour);
    f->edtJamTutup->setTime(hour.addSecs(minutes * 60));
    f->btnApply->click();
    // ... and the one-cohort dialog check alike.
    fx.onDialog<TfrmPembukaanKRS1>(QStringLiteral("frmPembukaanKRS1"), [&](TfrmPembukaanKRS1 *d) {
        d->edTglBuka1->setDate(open);
        d->edtTglTutup1->setDate(open.addDays(days));
        d->edtJamBuka1->setTime(hour);
        d->edtJamTutup1->setTime(hour.addSecs(minutes * 60));
        d->btnApply->click();
    });
    f->Grid->setCurrentCell(1, 1);
    f->GridKeyDown(Qt::Key_Return);
    const QStringList messages = fx.dialogs->messages();
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
        QCOMPARE(stored(), QStringLiteral("2030-03-02 09:30:00"));
    } else {
        // One message from the button and one from the dialog; a third would mean that a refused
        // date went on to the hour check.
        QCOMPARE(messages, QStringList({message, message}));
        QCOMPARE(stored(), before);
    }
}

void TestKrsForms::applyToAllWritesEveryListedCohort()
{
    auto *f = openWindows();
    const QStringList cohorts = columnTexts(f->Grid, 1);
    QVERIFY(cohorts.size() >= 3);
    f->edTglBuka->setDate(QDate(2031, 1, 5));
    f->edtTglTutup->setDate(QDate(2031, 1, 12));
    f->edtJamBuka->setTime(QTime(7, 45));
    f->edtJamTutup->setTime(QTime(16, 15));
    f->btnApply->click();
    QVERIFY(fx.dialogs->messages().isEmpty());
    // The four columns are compared as one row value, so a cohort counts when all of them were
    // written; the number must equal the length of the list.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs where f_progdi_id = 1 and f_daftarkelas_id = 1 and "
                              "f_jenisperkuliahan = 'A' and (f_tglmulai, f_tglselesai, f_jammulai, f_jamselesai) = "
                              "('2031-01-05', '2031-01-12', '07:45', '16:15')"))
                 .toInt(),
             cohorts.size());
    // Other class lists keep theirs.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs where f_daftarkelas_id <> 1 and "
                              "f_tglmulai = '2031-01-05'")),
             QStringLiteral("0"));
    // The list shows the new windows, hours with their minutes.
    QCOMPARE(columnTexts(f->Grid, 2), QStringList(cohorts.size(), QStringLiteral("05 Jan 2031")));
    QCOMPARE(columnTexts(f->Grid, 4), QStringList(cohorts.size(), QStringLiteral("07:45")));
    QCOMPARE(columnTexts(f->Grid, 5), QStringList(cohorts.size(), QStringLiteral("16:15")));
}

void TestKrsForms::dialogEditsOneCohortAndShowsHoursAndMinutes()
{
    auto *f = openWindows();
    // The first cohort that has a window (a demo cohort may have none).
    int r = 1;
    // Column 2 is empty for a cohort without a window. The row count ends the search if none has
    // one.
    while (r < f->Grid->rowCount() && f->Grid->cell(2, r).isEmpty())
        ++r;
    const QString first = f->Grid->cell(1, r), second = f->Grid->cell(1, r + 1);
    fx.db->exec(QStringLiteral("update tbl_pembukaankrs set f_jammulai = '07:45', f_jamselesai = '15:30' "
                               "where f_progdi_id = 1 and f_daftarkelas_id = 1 and f_angkatan = %1").arg(first));
    // The grid was filled before the update, so it has to be read again to show 07:45.
    f->LoadWindows();
    QCOMPARE(f->Grid->cell(4, r), QStringLiteral("07:45"));
    QString loaded;
    fx.onDialog<TfrmPembukaanKRS1>(QStringLiteral("frmPembukaanKRS1"), [&](TfrmPembukaanKRS1 *d) {
        loaded = d->edtJamBuka1->time().toString(QStringLiteral("HH:mm")) + '-' +
                 d->edtJamTutup1->time().toString(QStringLiteral("HH:mm"));
        d->edtJamTutup1->setTime(QTime(17, 5));
        d->btnApply->click();
    });
    f->Grid->setCurrentCell(1, r);
    f->GridDblClick(1, r);
    QCOMPARE(loaded, QStringLiteral("07:45-15:30"));
    QCOMPARE(f->Grid->cell(5, r), QStringLiteral("17:05"));
    // Three looks at the same edit: the next row is unchanged, one row in the whole table carries
    // 17:05, and it is that of the chosen cohort.
    QVERIFY(f->Grid->cell(5, r + 1) != QLatin1String("17:05"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs where f_jamselesai = '17:05'")), QStringLiteral("1"));
    QCOMPARE(q(QStringLiteral("select f_angkatan from tbl_pembukaankrs where f_jamselesai = '17:05'")), first);
    Q_UNUSED(second);
}

void TestKrsForms::dialogOfACohortWithoutWindowStartsOnFixedValues()
{
    fx.db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) "
                               "values ('KOHBARU', 'BARU', 1, 1, 2050)"));
    auto *f = openWindows();
    const int row = columnTexts(f->Grid, 1).indexOf(QStringLiteral("2050")) + 1;
    // indexOf() gives -1 for a missing cohort, which the added 1 turns into 0, the title row.
    QVERIFY(row > 0);
    QString shown;
    // Looks at the dialog without pressing a button, so the missing row checked at the end shows
    // that opening it stores nothing.
    fx.onDialog<TfrmPembukaanKRS1>(QStringLiteral("frmPembukaanKRS1"), [&](TfrmPembukaanKRS1 *d) {
        shown = d->edTglBuka1->date().toString(QStringLiteral("dd/MM/yyyy")) + ' ' +
                d->edtJamBuka1->time().toString(QStringLiteral("HH:mm"));
    });
    f->Grid->setCurrentCell(1, row);
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, QStringLiteral("31/01/2007 11:21"));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_pembukaankrs where f_angkatan = 2050")), QStringLiteral("0"));
}

void TestKrsForms::windowListPicture()
{
    auto *f = openWindows();
    f->resize(820, 420);
    QVERIFY(dataRows(f->Grid) >= 3);
    saveKrsShot(f, QStringLiteral("krs_opening_windows.png"));
}

// Supplies main() with the application object the widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestKrsForms)
#include "test_krs_forms.moc"
