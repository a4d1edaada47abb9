// The grade set-up windows driven through their handlers: the grade-entry windows (general and
// per class), a programme's letter scale with its dialog, and the old-scheme weights dialog.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/unitBatasInputNilai.h"
#include "grades/unitBobotNilai.h"
#include "grades/unitBobotNilaiProgdi.h"
#include "grades/unitBobotNilaiProgdi1.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace test_gradeforms_ns {
using namespace gradetest;

// Drives the grade set-up windows by calling their handlers directly and then compares three
// places: the grid or edit fields, the dialogs recorded by fx.dialogs, and the table rows. The
// helpers openWindows and openScale bring a window to a chosen key, and the tests go on from
// there. Tests share fx and the global user name, which init sets again before every test function
// and data row. Message constants are compared upper-cased, because that is how the recorder
// returns them.
class TestGradeForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init();
    void cleanup() { fx.tearDown(); }

    void globalWindowSavesAndShowsTheLastWriter();
    void closingBeforeOpeningIsNotStored();
    void dispensationIsAddedListedAndDeleted();
    void emptyScaleTakesTheDefaultLetters();
    void scaleDialogRefusesLettersOutsideTheNine();
    void tickedScaleRowsAreDeleted();
    void oldWeights_data();
    void oldWeights();
    void oldWeightsAboveHundredWarnAtOpening();

private:
    // Fills in the whole key before cmbGlobalClick, since that handler looks up the window for the
    // combination chosen at that moment. Called any earlier, it would search with a half-set
    // period or exam kind.
    TfrmBatasInputNilai *openWindows()
    {
        auto *f = fx.open<TfrmBatasInputNilai>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("8"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, kThakad);
        SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
        f->cmbPerkuliahan->setCurrentIndex(0);
        // The stored exam kind is the index plus one: index 1 here is the f_jenisujian = 2 that
        // closingBeforeOpeningIsNotStored queries.
        f->cmbJenisUjian->setCurrentIndex(1);  // UAS
        f->cmbGlobalClick();
        return f;
    }
    // The programme is passed as its key, not its caption. The click handler then loads that
    // programme's scale into the grid, so a caller can count rows at once.
    TfrmBobotNilaiProgdi *openScale(const QString &progdi)
    {
        auto *f = fx.open<TfrmBobotNilaiProgdi>();
        SelectColumnComboByKey(f->cmbProgdi, progdi);
        f->cmbProgdiClick();
        return f;
    }
    RefdataFixture fx;
};

// findClasses works on the fixture's data, so it has to follow setUp. The user name is set here
// again because globalWindowSavesAndShowsTheLastWriter leaves it changed.
void TestGradeForms::init()
{
    fx.setUp();
    findClasses(fx);
    gUserName = QStringLiteral("supervisor");
}

// Saves the same key twice under two users. The second save must replace the first window and its
// writer, not add a second row.
void TestGradeForms::globalWindowSavesAndShowsTheLastWriter()
{
    auto *f = openWindows();
    QCOMPARE(f->cmbJurusan->count(), 2);  // programmes 0 and 8 only
    // The demo's closed window of programme 8 is shown.
    QCOMPARE(f->edtBatasAkhir->date(), QDate::fromString(fx.scalar(QStringLiteral(
                                                             "select current_date - 10")), Qt::ISODate));
    QCOMPARE(dataRows(f->Grid), 1);
    const QDate day(2026, 12, 20);
    f->edtBatasAwal->setDate(day);
    f->edtBatasAkhir->setDate(day);  // equal dates are a window of one day
    f->btnSimpanClick();
    // User and workstation change between the two saves, so the writer check further down can only
    // pass if the second save recorded its own writer.
    gUserName = QStringLiteral("budi");
    gComputerName = QStringLiteral("WS-BUDI");
    f->edtBatasAkhir->setDate(day.addDays(3));
    f->btnSimpanClick();
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    // The one-element lists carry the proof: the window went from 20-20 to 20-23 December and the
    // grid still has a single row.
    QCOMPARE(columnTexts(f->Grid, 4), QStringList({"20/12/2026"}));
    QCOMPARE(columnTexts(f->Grid, 5), QStringList({"23/12/2026"}));
    // Loads the window again from its key, so the writer text comes from what was stored. Only its
    // first and last lines are checked, not what stands between them.
    f->cmbGlobalClick();
    QVERIFY(f->edtUsername->text().startsWith(QStringLiteral("budi\n")));
    QVERIFY(f->edtUsername->text().endsWith(QStringLiteral("\nWS-BUDI")));
    // A key without a window warns and shows the server's date.
    fx.dialogs->clear();
    f->cmbJenisUjian->setCurrentIndex(0);
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("8"));
    f->cmbGlobalClick();
    QCOMPARE(fx.dialogs->messages(), QStringList({TfrmBatasInputNilai::kNoWindow.toUpper()}));
    QCOMPARE(dataRows(f->Grid), 0);
}

// The general window drops a reversed pair of dates silently, while the per-class part of the same
// form answers with kBadDates. The demo window opened before today, so a stored opening date still
// in the past shows that the row was left alone.
void TestGradeForms::closingBeforeOpeningIsNotStored()
{
    auto *f = openWindows();
    fx.dialogs->clear();
    f->edtBatasAwal->setDate(QDate(2026, 12, 20));
    f->edtBatasAkhir->setDate(QDate(2026, 12, 19));
    f->btnSimpanClick();
    QVERIFY(fx.dialogs->entries.isEmpty());
    QCOMPARE(fx.scalar(QStringLiteral("select f_batasawal < current_date from tbl_batasinputnilai where "
                                      "f_progdi_id = 8 and f_jenisujian = 2")),
             QStringLiteral("t"));
}

// Takes a per-class window through refusal, adding, a cancelled delete and a confirmed one. The
// order matters, because every step relies on the rows left by the one before.
void TestGradeForms::dispensationIsAddedListedAndDeleted()
{
    // Later queries read this table without a where clause, so it must hold nothing but the row
    // added here.
    fx.db->exec(QStringLiteral("delete from tbl_batasinputnilai_jadwal"));
    auto *f = fx.open<TfrmBatasInputNilai>();
    SelectColumnComboByKey(f->cmbProdi1, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas1, QStringLiteral("1"));
    f->cmbDaftarKelas1Click();
    SelectComboByText(f->cmbThakad1, kThakad);
    SelectColumnComboByKey(f->cmbSemester1, QStringLiteral("1"));
    f->cmbPerkuliahan1->setCurrentIndex(0);
    f->cmbProdi1Click();
    QCOMPARE(dataRows(f->GridJadwal), 0);
    QVERIFY(f->cmbMatakuliah->selectByKey(0, kJadwal) >= 0);
    // A member of a joint class is not offered.
    fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal4314));
    // The class list is built by this handler, so it has to run again before the changed
    // joint-class link can show. selectByKey returns -1 for a key that is not offered.
    f->cmbProdi1Click();
    QCOMPARE(f->cmbMatakuliah->selectByKey(0, kJadwal4314), -1);

    fx.dialogs->clear();
    f->edtBatas1->setDate(QDate(2026, 12, 20));
    f->edtBatas2->setDate(QDate(2026, 12, 19));
    // The list was rebuilt and then searched for another key, so the class is chosen again before
    // adding.
    f->cmbMatakuliah->selectByKey(0, kJadwal);
    f->btnTambahClick();
    QCOMPARE(fx.dialogs->messages(), QStringList({TfrmBatasInputNilai::kBadDates.toUpper()}));
    // Only the closing date changes, from 19 to 24 December. The class and the opening date
    // entered before the refusal must still be in place for this second attempt to succeed.
    f->edtBatas2->setDate(QDate(2026, 12, 24));
    f->btnTambahClick();
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    QCOMPARE(dataRows(f->GridJadwal), 1);
    QCOMPARE(f->GridJadwal->cell(5, 1), QStringLiteral("20/12/2026"));
    QCOMPARE(f->GridJadwal->cell(6, 1), QStringLiteral("24/12/2026"));
    QCOMPARE(fx.scalar(QStringLiteral("select f_semester || '/' || f_jenisujian from tbl_batasinputnilai_jadwal")),
             QStringLiteral("1/1"));
    // Cancel keeps it, OK deletes it.
    f->GridJadwal->setCurrentCell(1, 1);
    // A single refusal is queued. The second Delete finds the queue empty and is taken as
    // confirmed, so the row goes.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->GridJadwalKeyDown(Qt::Key_Delete);
    QCOMPARE(dataRows(f->GridJadwal), 1);
    f->GridJadwalKeyDown(Qt::Key_Delete);
    QCOMPARE(dataRows(f->GridJadwal), 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_batasinputnilai_jadwal")), 0);
    // On the empty list Delete asks nothing.
    fx.dialogs->clear();
    f->GridJadwalKeyDown(Qt::Key_Delete);
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
}

void TestGradeForms::emptyScaleTakesTheDefaultLetters()
{
    auto *f = openScale(QStringLiteral("9"));
    QCOMPARE(dataRows(f->Grid), 0);
    f->IsiNilaiDefault1Click();
    QCOMPARE(columnTexts(f->Grid, TfrmBobotNilaiProgdi::ColHuruf),
             QStringList({"A", "A-", "B+", "B", "B-", "C+", "C", "D", "E"}));
    // The id column stays in the grid at zero width: the user does not see it, yet the row keeps
    // its key.
    QCOMPARE(f->Grid->colWidth(TfrmBobotNilaiProgdi::ColId), 0);
    QVERIFY(!f->Grid->isChecked(TfrmBobotNilaiProgdi::ColHapus, 1));
}

void TestGradeForms::scaleDialogRefusesLettersOutsideTheNine()
{
    auto *f = openScale(QStringLiteral("9"));
    // The callback works inside the open dialog, so it must be registered before Manual1Click
    // opens it. It saves twice: "A+" is refused and the dialog stays open, then "A" goes through
    // with the same numbers. Hence one message and one row.
    fx.onDialog<TfrmBobotNilaiProgdi1>(QStringLiteral("frmBobotNilaiProgdi1"), [](TfrmBobotNilaiProgdi1 *d) {
        d->edtNilaihuruf->setText(QStringLiteral("A+"));
        d->edtNilaimutu->setText(QStringLiteral("4"));
        d->edtBatasBawah->setText(QStringLiteral("90"));
        d->edtBatasAtas->setText(QStringLiteral("100"));
        d->btnSimpanClick();
        d->edtNilaihuruf->setText(QStringLiteral("A"));
        d->btnSimpanClick();
    });
    f->Manual1Click();
    QCOMPARE(fx.dialogs->messages(), QStringList({TfrmBobotNilaiProgdi1::kUnknownLetter.toUpper()}));
    QCOMPARE(columnTexts(f->Grid, TfrmBobotNilaiProgdi::ColHuruf), QStringList({"A"}));
    // The columns keep two decimals, so the typed 4, 90 and 100 come back as 4.00, 90.00 and
    // 100.00.
    QCOMPARE(fx.scalar(QStringLiteral("select f_nilaimutu || ' ' || f_batasbawah || ' ' || f_batasatas from "
                                      "tbl_bobotnilai_progdi where f_progdi_id = 9")),
             QStringLiteral("4.00 90.00 100.00"));
    // Edit: the row's values load, the new bounds are written back.
    f->Grid->setCurrentCell(3, 1);
    // A failing QCOMPARE leaves only this lambda, not the test. The save is then skipped, and the
    // grid check after it would still show 90.00 instead of 86.00.
    fx.onDialog<TfrmBobotNilaiProgdi1>(QStringLiteral("frmBobotNilaiProgdi1"), [](TfrmBobotNilaiProgdi1 *d) {
        QCOMPARE(d->edtBatasBawah->text(), QStringLiteral("90.00"));
        d->edtBatasBawah->setText(QStringLiteral("86"));
        d->btnSimpanClick();
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(columnTexts(f->Grid, TfrmBobotNilaiProgdi::ColBawah), QStringList({"86.00"}));
}

// Deletion goes by the ticks, not by the current row: row 1 is current at the first Delete and
// survives it.
void TestGradeForms::tickedScaleRowsAreDeleted()
{
    auto *f = openScale(QStringLiteral("9"));
    f->IsiNilaiDefault1Click();
    // Nothing ticked: the question, then nothing deleted.
    f->Grid->setCurrentCell(3, 1);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList({TfrmBobotNilaiProgdi::kDeleteWarning}));
    QCOMPARE(dataRows(f->Grid), 9);
    // Two ticked, after a sort: the ticks stay with their rows.
    f->Grid->sortByColumn(TfrmBobotNilaiProgdi::ColHuruf, Qt::AscendingOrder);
    // The row is looked up by id after the sort, because sorting moves the letters to other row
    // numbers. A fixed row number could tick the wrong letter.
    f->Grid->setChecked(TfrmBobotNilaiProgdi::ColHapus, rowOfKey(f->Grid, fx.scalar(QStringLiteral(
        "select f_bobotnilai_id from tbl_bobotnilai_progdi where f_progdi_id = 9 and f_nilaihuruf = 'D'"))), true);
    f->Grid->setChecked(TfrmBobotNilaiProgdi::ColHapus, rowOfKey(f->Grid, fx.scalar(QStringLiteral(
        "select f_bobotnilai_id from tbl_bobotnilai_progdi where f_progdi_id = 9 and f_nilaihuruf = 'E'"))), true);
    f->btnHapusClick();
    // Nine letters minus D and E leave seven. Ordering by f_nilaimutu makes the result independent
    // of the grid's sort.
    QCOMPARE(fx.scalar(QStringLiteral("select string_agg(f_nilaihuruf, ',' order by f_nilaimutu desc) from "
                                      "tbl_bobotnilai_progdi where f_progdi_id = 9")),
             QStringLiteral("A,A-,B+,B,B-,C+,C"));
    // All ticked: the whole scale goes.
    f->cekAll->setChecked(true);
    f->cekAllClick();
    f->btnHapusClick();
    QCOMPARE(dataRows(f->Grid), 0);
    // The tick-all box must fall back to unticked after the delete, or it would claim a selection
    // on an empty grid.
    QVERIFY(!f->cekAll->isChecked());
}

// Stored row (or none), what is typed, and what the class's old-scheme row shows afterwards.
void TestGradeForms::oldWeights_data()
{
    QTest::addColumn<QList<int>>("stored");  // meetings, attendance, assignment, UTS, UAS; empty: no row
    QTest::addColumn<QList<int>>("typed");   // attendance, assignment, UTS; empty: nothing typed
    QTest::addColumn<QList<int>>("shown");   // meetings, attendance, assignment, UTS, UAS after typing
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("na");         // the old-scheme row's final mark after saving
    // Without a stored row the dialog opens on 14 meetings with the full 100 on UAS. Saving
    // creates that row but leaves the mark of 11 as it was.
    QTest::newRow("no row") << QList<int>() << QList<int>() << QList<int>({14, 0, 0, 0, 100}) << true << "11.00";
    // UAS is the rest: 100 - 10 - 20 - 30 = 40. Attendance counts as 12 of 14 meetings, or 85.71,
    // so the mark is 8.57 + 16 + 21 + 24 = 69.57.
    QTest::newRow("10 20 30") << QList<int>({14, 0, 0, 0, 100}) << QList<int>({10, 20, 30})
                              << QList<int>({14, 10, 20, 30, 40}) << true << "69.57";
    // 40 + 30 + 40 = 110 leaves no rest, so UAS stops at 0 instead of going to -10, and the save
    // is refused.
    QTest::newRow("40 30 40 refused") << QList<int>({14, 0, 0, 0, 100}) << QList<int>({40, 30, 40})
                                      << QList<int>({14, 40, 30, 40, 0}) << false << "11.00";
    // With all weight on UAS a recompute would give 60, so a mark still at 11.00 shows that saving
    // unchanged weights does not touch it.
    QTest::newRow("unchanged, no recompute") << QList<int>({14, 0, 0, 0, 100}) << QList<int>()
                                             << QList<int>({14, 0, 0, 0, 100}) << true << "11.00";
}

void TestGradeForms::oldWeights()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, typed);
    QFETCH(QList<int>, shown);
    QFETCH(bool, saved);
    QFETCH(QString, na);
    const QString krs = firstKrs(fx, kJadwal);
    // An old-scheme row whose stored final mark (11) is not what the weights give.
    fx.db->exec(QStringLiteral("update tbl_krs set f_nilaiabsen = 12, f_nilaitugas = 80, f_nilaiuts = 70, "
                               "f_nilaiuas = 60, f_totalnilai = 11 where f_krs_id = ") + krs);
    // Whether the class has a weights row must depend on the data row alone, so an existing one is
    // removed first.
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai where f_jadwal_id = ") + kJadwal);
    if (!stored.isEmpty())
        fx.db->exec(QStringLiteral("insert into tbl_bobotnilai (f_jadwal_id, f_jumlahkehadiran, f_bobotabsen, "
                                   "f_bobottugas, f_bobotuts, f_bobotuas) values (%1, %2, %3, %4, %5, %6)")
                        .arg(kJadwal).arg(stored[0]).arg(stored[1]).arg(stored[2]).arg(stored[3]).arg(stored[4]));
    auto d = std::make_unique<TfrmBobotNilai>(kJadwal);
    d->FormCreate();
    QCOMPARE(d->ScheduleId(), kJadwal);
    // UAS is not typed; the dialog has to derive it from the other three, and the comparison below
    // checks it before saving.
    if (!typed.isEmpty()) {
        d->edtAbsen->setValue(typed[0]);
        d->edtTugas->setValue(typed[1]);
        d->edtUTS->setValue(typed[2]);
    }
    QCOMPARE(QList<int>({d->edtKehadiran->value(), d->edtAbsen->value(), d->edtTugas->value(), d->edtUTS->value(),
                         d->edtUAS->value()}),
             shown);
    d->btnSimpanClick();
    QCOMPARE(fx.dialogs->messages().contains(TfrmBobotNilai::kMustBeHundred.toUpper()), !saved);
    // After a refusal the row count follows what was stored before: the refused case began with a
    // row and must keep it.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_bobotnilai where f_jadwal_id = ") + kJadwal),
             saved || !stored.isEmpty() ? 1 : 0);
    if (saved)
        QCOMPARE(fx.scalar(QStringLiteral("select concat_ws('/', f_jumlahkehadiran, f_bobotabsen, f_bobottugas, "
                                          "f_bobotuts, f_bobotuas) from tbl_bobotnilai where f_jadwal_id = ") + kJadwal),
                 QStringLiteral("%1/%2/%3/%4/%5").arg(shown[0]).arg(shown[1]).arg(shown[2]).arg(shown[3]).arg(shown[4]));
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai"}), na);
    QVERIFY(d->pnlMessage->isHidden());
}

void TestGradeForms::oldWeightsAboveHundredWarnAtOpening()
{
    // Makes sure the class has a weights row, since the update that follows would otherwise change
    // nothing.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_bobotabsen = 30, f_bobottugas = 30, f_bobotuts = 30, "
                               "f_bobotuas = 30 where f_jadwal_id = ") + kJadwal);
    auto d = std::make_unique<TfrmBobotNilai>(kJadwal);
    d->FormCreate();
    QCOMPARE(fx.dialogs->messages(), QStringList({TfrmBobotNilai::kAboveHundred.toUpper()}));
    // The stored weights add up to 120. Opening sets attendance to 0 and derives UAS again: 100 -
    // 0 - 30 - 30 = 40. The fields now differ from the stored row, so WeightsChanged is true
    // before anything is typed.
    QCOMPARE(d->edtAbsen->value(), 0);
    QCOMPARE(d->edtUAS->value(), 40);
    QVERIFY(d->WeightsChanged());
}

QTEST_MAIN(TestGradeForms)

} // namespace test_gradeforms_ns

#include "test_gradeforms.moc"
