// UKV charges and package KRS against the demo database: the first-semester classes of
// Teknik Informatika (curriculum 2024) in the active period 2026/2027 Ganjil Reguler, the
// 2026 cohort (202601001 with four classes, 202601002 who owes an instalment, 202601003..007
// with none) and the server functions behind the two windows.

#include "core/fillers.h"
#include "krs/registerforms.h"
#include "krs/unitKRSPaket.h"
#include "krs/unitKRSUKV.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QtTest>

// Drives the UKV and package KRS windows by setting their controls and calling their handlers,
// then compares the grid, the edit boxes and the recorded dialogs with what SQL reads back from
// the database. Tests open a window through openUkvOn or openPaketOn, which make the choices in a
// fixed order, and tick students by NIM. Expected values come from small query helpers or from
// amounts worked out by hand. Rows and settings a window loads must be changed before it is opened
// or browsed. The fixture is the one piece of state the tests share, and it is set up and torn
// down around each of them. Some tests skip the windows and call the server functions directly.
class TestKrsCohortClasses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, while init and cleanup run around each test and around each
    // row of a data-driven one.
    void initTestCase() { RegisterKrsForms(); }
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void ukvPostsTheAmountToTickedStudentsAndTheirBills();
    void ukvEmptyAmountPostsTheDefaultOnce();
    void ukvResetLeavesTheOpenLineAtZero();
    void ukvCancelStillReloadsAndClearsTicks();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so
    // renaming one means renaming both.
    void ukvServerRefusesBadAmountsAndForeignRows_data();
    void ukvServerRefusesBadAmountsAndForeignRows();

    void paketOpensOnTheNewestCohortAndOldestCurriculum();
    void paketNeverOverfillsAndSkipsRefusedStudents();
    void paketClashColumns_data();
    void paketClashColumns();
    void paketHapusRemovesTheClashingRowOnly();
    void paketNimRange();
    void paketCancelChangesNothing();
    void paketPicture();

    void filledKrsIsOneOrZero();

private:
    // Gives the class key as text, ready to be put into SQL or matched against a combo key. The
    // query filters neither semester nor lecture kind, so a test that copies a class into another
    // period must not look that same class up afterwards; the short-period rows below copy classes
    // A and look up B and E.
    QString jadwal(const QString &kodemk, const QString &kelas = QStringLiteral("A")) const
    {
        return fx.scalar(QStringLiteral("select j.f_jadwal_id from tbl_jadwal j join tbl_matakuliah m using "
                                        "(f_matakuliah_id) where m.f_kodemk = '%1' and m.f_kurikulum = 2024 and "
                                        "j.f_kelas = '%2' and j.f_thakad = '2026/2027' and j.f_daftarkelas_id = 1")
                             .arg(kodemk, kelas));
    }
    // Charge stored on the student's own KRS row, not the course's default. No period is given, so
    // it suits a student who has the course once.
    QString tarif(const QString &nim, const QString &kodemk) const
    {
        return fx.scalar(QStringLiteral("select k.f_tarifukv from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
                                        "join tbl_matakuliah m using (f_matakuliah_id) where s.f_npm = '%1' and "
                                        "m.f_kodemk = '%2'")
                             .arg(nim, kodemk));
    }
    // The bill is the total charged and is not reduced by payments: 202601002 has 600,000 +
    // 400,000 charged and 650,000 paid, and the answer is still 1000000.
    QString ukvBill(const QString &nim) const
    {
        return fx.scalar(QStringLiteral("select fn_tagihansemester(f_mahasiswa_id, 2, '2026/2027', 1, 1) from "
                                        "tbl_mahasiswa where f_npm = '%1'")
                             .arg(nim));
    }
    // Counts unpaid ledger lines of the year. The tests expect 1 after repeated postings and after
    // a reset, which shows that the open line is changed in place and no second one is added.
    int openUkvLines(const QString &nim) const
    {
        return fx.count(QStringLiteral("select count(*) from tbl_keuangan k join tbl_mahasiswa s using (f_mahasiswa_id) "
                                       "where s.f_npm = '%1' and k.f_jeniskeuangan_id = 2 and k.f_statuslunas = 0 and "
                                       "k.f_thakad = '2026/2027'")
                            .arg(nim));
    }
    // Puts the student into class A of the course; an empty answer from the server means success.
    // QCOMPARE returns from this helper only, so after a failure here the calling test still runs
    // on.
    void registerBypass(const QString &nim, const QString &kodemk)
    {
        QCOMPARE(fx.scalar(QStringLiteral("select fn_inputkrsmhs_bypass(f_mahasiswa_id, %1, '2026/2027', 1, 1, 'T', 't') "
                                          "from tbl_mahasiswa where f_npm = '%2'")
                               .arg(jadwal(kodemk), nim)),
                 QString());
    }
    // Takes a class key, not a course code, so classes A and B of one course are counted apart.
    int rowsOf(const QString &nim, const QString &jadwalId) const
    {
        return fx.count(QStringLiteral("select count(*) from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) "
                                       "where s.f_npm = '%1' and k.f_jadwal_id = %2")
                            .arg(nim, jadwalId));
    }
    // The grid shows a NIM with a blank in front, so the blank is added before the search. Data
    // rows start at 1: the first text has index 0 and gives row 1, and a missing NIM gives -1 + 1
    // = 0, the header row.
    static int rowOfNim(const plat::StringGrid *g, int nimCol, const QString &nim)
    {
        const QStringList nims = columnTexts(g, nimCol);
        return int(nims.indexOf(QLatin1Char(' ') + nim)) + 1;  // 0 when not listed
    }

    // Chooses study programme, class list and course in that order and calls the handlers by hand.
    // With browse false the list is not loaded, which leaves the class boxes readable, since
    // loading the list empties them.
    TfrmKRSUKV *openUkvOn(const QString &kodemk, bool browse = true)
    {
        auto *f = fx.open<TfrmKRSUKV>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectColumnComboByKey(f->cmbMatakuliah, jadwal(kodemk));
        f->cmbMatakuliahClick();
        if (browse)
            f->btnBrowseClick();
        return f;
    }
    // Stops before Browse, because callers first read the capacity, change student data or switch
    // to the NIM range. The choices (programme 1, class list 1, curriculum 2024, cohort 2026) are
    // the ones the cohort count in paketNeverOverfillsAndSkipsRefusedStudents repeats in SQL.
    TfrmKRSPaket *openPaketOn(const QString &kodemk, const QString &kelas = QStringLiteral("A"))
    {
        auto *f = fx.open<TfrmKRSPaket>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        // Curriculum and cohort must be chosen explicitly, since the window opens on the oldest
        // curriculum and on a cohort two years ahead.
        SelectComboByText(f->cmbKurikulum, QStringLiteral("2024"));
        f->cmbThakadClick();
        SelectColumnComboByKey(f->cmbMatakuliah, jadwal(kodemk, kelas));
        f->cmbMatakuliahClick();
        SelectComboByText(f->cmbAngkatan, QStringLiteral("2026"));
        return f;
    }
    // Pass students who are in the list: a NIM that is not found resolves to row 0, the header.
    // Ticks are lost when the list reloads, so call this again before the next posting.
    static void tick(plat::StringGrid *g, int tickCol, int nimCol, const QStringList &nims)
    {
        for (const QString &nim : nims)
            g->setChecked(tickCol, rowOfNim(g, nimCol, nim), true);
    }

    // Opens the windows, runs the SQL and records the dialogs; answers for confirmations are
    // queued here before the button is pressed.
    KrsEntryFixture fx;
};

// ---- UKV charges

void TestKrsCohortClasses::ukvPostsTheAmountToTickedStudentsAndTheirBills()
{
    // The default of 275,000 differs from the 300,000 already on the students' rows, so the box
    // can be seen to take the course's amount. It must be set before the window loads the course.
    fx.scalar("update tbl_matakuliah set f_tarifmatakuliah = 275000 where f_kodemk = 'TIF4105'");
    auto *f = openUkvOn(QStringLiteral("TIF4105"), false);
    QCOMPARE(f->edtTarifUKV->text(), QStringLiteral("275000"));
    QCOMPARE(f->edtPeserta->text(), QStringLiteral("2"));
    QVERIFY(f->edtPertemuan->toPlainText().contains(QLatin1Char('\n')));  // meetings, then lecturers
    f->btnBrowseClick();
    QCOMPARE(f->edtPeserta->text(), QString());        // the list's reset empties the class boxes
    QCOMPARE(f->edtTarifUKV->text(), QStringLiteral("275000"));  // but not the amount
    QCOMPARE(columnTexts(f->Grid, TfrmKRSUKV::ColNIM), QStringList({" 202601001", " 202601002"}));
    // The column holds the student's whole bill, not this course's charge: 600,000 + 450,000 +
    // 300,000 + 300,000 = 1,650,000.
    QCOMPARE(f->Grid->cell(TfrmKRSUKV::ColUKV, 1), QStringLiteral("1,650,000"));

    // Neither the default (275,000) nor the old charge (300,000), so a stored 400,000 can only
    // have come from this box.
    f->edtTarifUKV->setText(QStringLiteral("400000"));
    f->cekAll->setChecked(true);
    f->cekAllClick();
    f->btnSimpanClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{"Anda Yakin Ingin Proses Input UKV  Semua Record Yang Dipilih  ?"});
    QCOMPARE(tarif(kPaid, "TIF4105"), QStringLiteral("400000"));
    QCOMPARE(tarif(kOwing, "TIF4105"), QStringLiteral("400000"));
    // Another course of the same student keeps its charge; the posting is limited to the chosen
    // class.
    QCOMPARE(tarif(kOwing, "TIF4101"), QStringLiteral("600000"));
    // 600,000 + 450,000 + 300,000 + 400,000, nothing paid; the second paid 650,000 of 1,000,000.
    QCOMPARE(ukvBill(kPaid), QStringLiteral("1750000"));
    QCOMPARE(ukvBill(kOwing), QStringLiteral("1000000"));
    // One open line each, so the raised amount has not been added as a second line.
    QCOMPARE(openUkvLines(kPaid), 1);
    QCOMPARE(openUkvLines(kOwing), 1);
    // The list was reloaded with the new bills and no ticks.
    QCOMPARE(f->Grid->cell(TfrmKRSUKV::ColUKV, 1), QStringLiteral("1,750,000"));
    QVERIFY(!f->Grid->isChecked(TfrmKRSUKV::ColCheck, 1));
    QVERIFY(!f->cekAll->isChecked());
    // The posting also stamps the row with the user and the workstation.
    QCOMPARE(fx.scalar("select k.f_username || '@' || k.f_komputer from tbl_krs k join tbl_mahasiswa s using "
                       "(f_mahasiswa_id) join tbl_matakuliah m using (f_matakuliah_id) where s.f_npm = '202601001' and "
                       "m.f_kodemk = 'TIF4105'"),
             QStringLiteral("supervisor@WS-TEST-07"));

    // A cohort filter; choosing it empties the list until "&Browse".
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2025"));
    f->cmbAngkatanClick();
    // Both students of this class belong to cohort 2026, so even after Browse the 2025 filter
    // gives no rows.
    QCOMPARE(dataRows(f->Grid), 0);
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), 0);
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2026"));
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), 2);
}

// An empty box means the course's default. The bill goes from 1,650,000 to 1,650,000 - 300,000 +
// 275,000 = 1,625,000, and posting a second time must leave it there, because the charge replaces
// the old one.
void TestKrsCohortClasses::ukvEmptyAmountPostsTheDefaultOnce()
{
    fx.scalar("update tbl_matakuliah set f_tarifmatakuliah = 275000 where f_kodemk = 'TIF4105'");
    auto *f = openUkvOn(QStringLiteral("TIF4105"));
    f->edtTarifUKV->clear();
    tick(f->Grid, TfrmKRSUKV::ColCheck, TfrmKRSUKV::ColNIM, {kPaid});
    f->btnSimpanClick();
    QCOMPARE(tarif(kPaid, "TIF4105"), QStringLiteral("275000"));
    QCOMPARE(tarif(kOwing, "TIF4105"), QStringLiteral("300000"));  // not ticked
    QCOMPARE(ukvBill(kPaid), QStringLiteral("1625000"));
    // The first posting reloaded the list without ticks, so the student has to be ticked again for
    // the second posting to touch him.
    tick(f->Grid, TfrmKRSUKV::ColCheck, TfrmKRSUKV::ColNIM, {kPaid});
    f->btnSimpanClick();
    QCOMPARE(ukvBill(kPaid), QStringLiteral("1625000"));
    QCOMPARE(openUkvLines(kPaid), 1);
}

// Uses a student with no other class, so his whole bill equals this one charge and must drop to
// exactly 0 after the reset.
void TestKrsCohortClasses::ukvResetLeavesTheOpenLineAtZero()
{
    // Registered before the window opens, so the list has him as its third student.
    registerBypass(kEmpty, QStringLiteral("TIF4105"));
    auto *f = openUkvOn(QStringLiteral("TIF4105"));
    QCOMPARE(dataRows(f->Grid), 3);
    f->edtTarifUKV->setText(QStringLiteral("250000"));
    tick(f->Grid, TfrmKRSUKV::ColCheck, TfrmKRSUKV::ColNIM, {kEmpty});
    f->btnSimpanClick();
    QCOMPARE(ukvBill(kEmpty), QStringLiteral("250000"));
    tick(f->Grid, TfrmKRSUKV::ColCheck, TfrmKRSUKV::ColNIM, {kEmpty});
    f->btnResetClick();
    // The posting above has already recorded its own confirmation, hence the last one is compared.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(),
             QStringLiteral("Anda Yakin Ingin Proses Hapus UKV  Semua Record Yang Dipilih  ?"));
    QCOMPARE(tarif(kEmpty, "TIF4105"), QStringLiteral("0"));
    QCOMPARE(ukvBill(kEmpty), QStringLiteral("0"));
    QCOMPARE(openUkvLines(kEmpty), 1);  // kept, at 0
    // The row is looked up again because the reset reloads the list.
    QCOMPARE(f->Grid->cell(TfrmKRSUKV::ColUKV, rowOfNim(f->Grid, TfrmKRSUKV::ColNIM, kEmpty)), QStringLiteral("0"));
}

// Refusing the confirmation must post nothing, yet the list is reloaded and the row ticks go. The
// package window behaves differently: there a refusal keeps the ticks.
void TestKrsCohortClasses::ukvCancelStillReloadsAndClearsTicks()
{
    auto *f = openUkvOn(QStringLiteral("TIF4105"));
    f->edtTarifUKV->setText(QStringLiteral("1"));
    f->cekAll->setChecked(true);
    f->cekAllClick();
    // One refusal for each of the two buttons pressed below, queued beforehand because the
    // handlers ask while they run.
    fx.dialogs->confirmAnswers.enqueue(false);
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnSimpanClick();
    f->btnResetClick();
    // Neither the typed 1 nor the 0 of a reset has reached the row.
    QCOMPARE(tarif(kPaid, "TIF4105"), QStringLiteral("300000"));
    QCOMPARE(dataRows(f->Grid), 2);
    QVERIFY(!f->Grid->isChecked(TfrmKRSUKV::ColCheck, 1));
    QVERIFY(!f->Grid->isChecked(TfrmKRSUKV::ColCheck, 2));
    // "Pilih Semua" itself is left as the operator set it.
    QVERIFY(f->cekAll->isChecked());
}

// The period column is a piece of SQL holding three arguments (year, semester, lecture kind),
// pasted into the call as it stands. An empty answer means the server accepted the amount.
void TestKrsCohortClasses::ukvServerRefusesBadAmountsAndForeignRows_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("amount");  // a null string: no amount at all
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("charge");  // the row's charge afterwards (it was 450,000; the course's is 275,000)
    // A refusal repeats the amount as it was sent, so the expected answer ends with the same text
    // as the amount column.
    QTest::newRow("negative") << kPaid << "'2026/2027', 1, 1" << "-5" << "TARIF UKV TIDAK SAH: -5" << "450000";
    QTest::newRow("fraction") << kPaid << "'2026/2027', 1, 1" << "12.5" << "TARIF UKV TIDAK SAH: 12.5" << "450000";
    QTest::newRow("not a number") << kPaid << "'2026/2027', 1, 1" << "abc" << "TARIF UKV TIDAK SAH: abc" << "450000";
    // The grid prints amounts with separators, but the server does not accept them as input.
    QTest::newRow("separators") << kPaid << "'2026/2027', 1, 1" << "1,000" << "TARIF UKV TIDAK SAH: 1,000" << "450000";
    // The KRS row belongs to 202601001 while the call names 202601002; the server must match the
    // row to the student, not trust the row's key alone.
    QTest::newRow("another student's row") << kOwing << "'2026/2027', 1, 1" << "5" << "KRS TIDAK DITEMUKAN" << "450000";
    // Same student and row, but semester 2 instead of 1: the period has to match as well.
    QTest::newRow("another period") << kPaid << "'2026/2027', 2, 1" << "5" << "KRS TIDAK DITEMUKAN" << "450000";
    // Outer blanks are dropped before the check, so " 5 " is stored as 5.
    QTest::newRow("blanks around digits") << kPaid << "'2026/2027', 1, 1" << " 5 " << "" << "5";
    // Like an empty amount: the course's own charge.
    QTest::newRow("no amount") << kPaid << "'2026/2027', 1, 1" << QString() << "" << "275000";
}

void TestKrsCohortClasses::ukvServerRefusesBadAmountsAndForeignRows()
{
    QFETCH(QString, student);
    QFETCH(QString, period);
    QFETCH(QString, amount);
    QFETCH(QString, answer);
    QFETCH(QString, charge);
    // Differs from the row's 450,000, so that the "no amount" row can show the default being
    // taken.
    fx.scalar("update tbl_matakuliah set f_tarifmatakuliah = 275000 where f_kodemk = 'TIF4103'");
    // Always a row of 202601001, whichever student the data row names; that is what makes the
    // "another student's row" case.
    const QString krs = fx.scalar(QStringLiteral("select k.f_krs_id from tbl_krs k join tbl_mahasiswa s using "
                                                 "(f_mahasiswa_id) join tbl_matakuliah m using (f_matakuliah_id) where "
                                                 "s.f_npm = '202601001' and m.f_kodemk = 'TIF4103'"));
    // Taken before the call, to prove that a refusal leaves the bill alone too.
    const QString bill = ukvBill(kPaid);
    // A null QString becomes an unquoted SQL null, while an empty one would become ''. Test with
    // isNull here, since isEmpty is true for both.
    const QString literal = amount.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + amount + QLatin1Char('\'');
    QCOMPARE(fx.scalar(QStringLiteral("select fn_prosesinputkrsukv(f_mahasiswa_id, %1, %2, %3, 'WS', 'u') from "
                                      "tbl_mahasiswa where f_npm = '%4'")
                           .arg(krs, period, literal, student)),
             answer);
    QCOMPARE(tarif(kPaid, "TIF4103"), charge);
    // Accepted amounts change the bill, so it is compared for refusals only.
    if (!answer.isEmpty())
        QCOMPARE(ukvBill(kPaid), bill);
}

// ---- package KRS

void TestKrsCohortClasses::paketOpensOnTheNewestCohortAndOldestCurriculum()
{
    auto *f = fx.open<TfrmKRSPaket>();
    QCOMPARE(f->cmbAngkatan->currentIndex(), f->cmbAngkatan->count() - 1);
    // The list ends two years after the server's year. The server's clock is used, not the
    // workstation's, so the two sides agree around New Year.
    QCOMPARE(f->cmbAngkatan->currentText(), QString::number(ServerNow().date().year() + 2));
    QCOMPARE(f->cmbKurikulum->currentIndex(), 0);
    QCOMPARE(f->cmbKurikulum->currentText(),
             fx.scalar(QStringLiteral("select min(f_kurikulum) from tbl_matakuliah where f_progdi_id = %1")
                           .arg(f->cmbJurusan->columnText(0))));
    // The trailing blank is part of the item's text.
    QCOMPARE(f->cmbPilihan->currentText(), QStringLiteral("Angkatan "));
    // isHidden reports a widget's own hidden state, so the answer does not depend on whether the
    // window is on screen.
    QVERIFY(!f->GroupAngkatan->isHidden());
    QVERIFY(f->edtNPM1->isHidden() && f->edtNPM2->isHidden());
    QVERIFY(f->btnReset->isEnabled());
}

// Capacity 4 with 1 seat taken leaves 3 seats for six ticked students. 202601002 is refused
// because of his instalment and uses no seat, 202601003 to 005 get the seats, and 202601006 and
// 007 find the class full.
void TestKrsCohortClasses::paketNeverOverfillsAndSkipsRefusedStudents()
{
    const QString id = jadwal(QStringLiteral("TIF4103"));
    fx.scalar(QStringLiteral("update tbl_jadwal set f_kapasitas = 4 where f_jadwal_id = %1").arg(id));  // 1 taken
    auto *f = openPaketOn(QStringLiteral("TIF4103"));
    QCOMPARE(f->edtKapasitas->text(), QStringLiteral("4"));
    QCOMPARE(f->edtPeserta->text(), QStringLiteral("1"));
    // No religion recorded (0) and a code past the list both show empty.
    fx.scalar(QStringLiteral("update tbl_mahasiswa set f_agama = 0 where f_npm = '202601006'"));
    fx.scalar(QStringLiteral("update tbl_mahasiswa set f_agama = 7 where f_npm = '202601007'"));
    f->btnBrowseClick();
    // Every student of the cohort, curriculum and class list, whatever his status.
    const int cohort = fx.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_progdi_id = 1 and "
                                               "f_daftarkelas_id = 1 and f_angkatan = 2026 and f_semestermasuk = 1 "
                                               "and f_kurikulum = 2024"));
    // Guards the demo data: 202601001 to 007 must all be in the cohort, or the ticks below would
    // miss their rows.
    QVERIFY(cohort >= 7);
    QCOMPARE(dataRows(f->Grid), cohort);
    QVERIFY(f->btnReset->isEnabled());
    const int owing = rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kOwing);
    // Being listed does not mean being accepted: the reason stands in the status column, and just
    // its beginning is compared.
    QVERIFY(f->Grid->cell(TfrmKRSPaket::ColStatusKrs, owing).startsWith(QStringLiteral("MAHASISWA BELUM MELUNASI")));
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColStatusKrs, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kEmpty)), QString());
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColAgama, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kEmpty)),
             QStringLiteral("Katolik"));
    for (const char *nim : {"202601006", "202601007"})
        QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColAgama, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, QLatin1String(nim))),
                 QString());
    const QStringList five{"202601003", "202601004", "202601005", "202601006", "202601007"};
    tick(f->Grid, TfrmKRSPaket::ColCheck, TfrmKRSPaket::ColNIM, QStringList{kOwing} + five);
    f->btnSimpanClick();
    QCOMPARE(rowsOf(kOwing, id), 0);
    // Seats go in list order: indexes 0 to 2 have a row, 3 and 4 have none.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rowsOf(five[i], id), i < 3 ? 1 : 0);
    // The one earlier participant plus the three new ones, exactly the capacity.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id = %1").arg(id)), 4);
    // The window shows no reason for a skipped student, so the server function is asked directly
    // what it answers for a full class.
    QCOMPARE(fx.scalar(QStringLiteral("select fn_inputkrsmhs(f_mahasiswa_id, %1, '2026/2027', 1, 1, 'T', 't') from "
                                      "tbl_mahasiswa where f_npm = '202601006'")
                           .arg(id)),
             QStringLiteral("KELAS A ") + fx.scalar("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4103' "
                                                    "and f_kurikulum = 2024") + QStringLiteral(" PENUH"));
    // No answer is shown, the list keeps its old credits and the ticks are gone.
    QCOMPARE(fx.dialogs->messages(), QStringList());
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColSksAmbil, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kEmpty)),
             QStringLiteral("0"));
    QVERIFY(!f->Grid->isChecked(TfrmKRSPaket::ColCheck, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kEmpty)));
    // Loading the list again brings the credits up to date, from 0 to the 3 of the new course.
    f->btnBrowseClick();
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColSksAmbil, rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kEmpty)),
             QStringLiteral("3"));
}

// Each row opens one class and names the clash expected for one student. The meetings the cases
// depend on are added by paketClashColumns itself, before the row's own setup.
void TestKrsCohortClasses::paketClashColumns_data()
{
    QTest::addColumn<QString>("kodemk");
    QTest::addColumn<QString>("kelas");
    QTest::addColumn<QString>("nim");
    // A %1 stands for the course name, which the test reads from the database; empty means no
    // clash.
    QTest::addColumn<QString>("clash");
    // Course whose class A must be named by key in the hidden column; empty stands for 0 there.
    QTest::addColumn<QString>("clashKodemk");
    QTest::addColumn<QString>("setup");  // run first
    // 202601004 takes TIF4101 A and TIF4105 A (with its Monday meeting) in the short period of
    // the same year and semester.
    const QString shortPeriod = QStringLiteral(
        "insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, "
        "f_kelas) select j.f_matakuliah_id, j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, j.f_semester, 2, j.f_kelas "
        "from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) where m.f_kodemk in ('TIF4101', 'TIF4105') "
        "and m.f_kurikulum = 2024 and j.f_kelas = 'A' and j.f_thakad = '2026/2027' and j.f_daftarkelas_id = 1; "
        "insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) select j.f_jadwal_id, 1, "
        "'08:00', '09:40' from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) where m.f_kodemk = 'TIF4105' "
        "and j.f_perkuliahan = 2; "
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan) "
        "select s.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, j.f_perkuliahan from "
        "tbl_jadwal j, tbl_mahasiswa s where j.f_perkuliahan = 2 and j.f_thakad = '2026/2027' and "
        "s.f_npm = '202601004'");
    // The student has class A of the course, so class B counts as taking it twice in the period.
    QTest::newRow("same course, other class") << "TIF4101" << "B" << kPaid << "MATAKULIAH TIF4101 %1 SUDAH DIAMBIL "
                                                                              "PADA PERIODE INI"
                                              << "TIF4101" << "";
    // Two clashes apply: the course is already taken, and class B (09:30-11:00) overlaps TIF4105 A
    // (08:00-09:40) by ten minutes. The repeated course must be the one reported.
    QTest::newRow("same course before an overlap") << "TIF4101" << "B" << kOwing
                                                   << "MATAKULIAH TIF4101 %1 SUDAH DIAMBIL PADA PERIODE INI"
                                                   << "TIF4101" << "";
    // TIF4311 E meets 09:00-10:00 and TIF4105 A 08:00-09:40, so they share 09:00-09:40.
    QTest::newRow("overlapping Monday meeting") << "TIF4311" << "E" << kPaid
                                                << "JADWAL BENTROK DENGAN TIF4105 KELAS A (SENIN 08:00-09:40)"
                                                << "TIF4105" << "";
    // TIF4103 A meets on Monday too, later than TIF4105 A: the earlier meeting is named.
    QTest::newRow("the earlier of two overlapping meetings")
        << "TIF4311" << "E" << kPaid << "JADWAL BENTROK DENGAN TIF4105 KELAS A (SENIN 08:00-09:40)" << "TIF4105"
        << "insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) select j.f_jadwal_id, 1, "
           "'09:45', '10:30' from tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) where m.f_kodemk = "
           "'TIF4103' and m.f_kurikulum = 2024 and j.f_kelas = 'A' and j.f_thakad = '2026/2027' and "
           "j.f_daftarkelas_id = 1";
    QTest::newRow("no class yet") << "TIF4311" << "E" << kEmpty << "" << "" << "";
    // Without leaving out the class itself, a student already in it would clash with his own row.
    QTest::newRow("own class is no clash") << "TIF4105" << "A" << kPaid << "" << "" << "";
    // The short period is another period.
    QTest::newRow("same course in the short period") << "TIF4101" << "B" << "202601004" << "" << "" << shortPeriod;
    // The times overlap just as in the regular case (09:00-10:00 against 08:00-09:40), so the
    // lecture kind alone keeps this cell empty.
    QTest::newRow("overlapping meeting in the short period") << "TIF4311" << "E" << "202601004" << "" << ""
                                                             << shortPeriod;
}

void TestKrsCohortClasses::paketClashColumns()
{
    QFETCH(QString, kodemk);
    QFETCH(QString, kelas);
    QFETCH(QString, nim);
    QFETCH(QString, clash);
    QFETCH(QString, clashKodemk);
    QFETCH(QString, setup);
    // Both class B of TIF4101 and TIF4311 meet on Monday morning, across TIF4105 A.
    fx.scalar(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) values "
                             "(%1, 1, '09:00', '10:00'), (%2, 1, '09:30', '11:00')")
                  .arg(jadwal(QStringLiteral("TIF4311"), QStringLiteral("E")), jadwal(QStringLiteral("TIF4101"),
                                                                                      QStringLiteral("B"))));
    // Has to run before the window is opened and browsed. The short-period setup holds several
    // statements in one string.
    if (!setup.isEmpty())
        fx.db->exec(setup);
    auto *f = openPaketOn(kodemk, kelas);
    f->btnBrowseClick();
    const int row = rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, nim);
    // Row 0 is the header; without this check a missing student would have the header's cells
    // compared.
    QVERIFY(row > 0);
    const QString name = fx.scalar("select f_namamk from tbl_matakuliah where f_kodemk = 'TIF4101' and f_kurikulum = 2024");
    // arg is called only when the text has a %1, because QString::arg prints a warning when there
    // is nothing to replace.
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColBentrok, row), clash.contains(QLatin1String("%1")) ? clash.arg(name) : clash);
    // The cell holds the key of the clashing class, or 0 for none. Hapus depends on it to know
    // which row to delete.
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColKodeKesalahan, row),
             clashKodemk.isEmpty() ? QStringLiteral("0") : jadwal(clashKodemk));
    // Width 0 keeps the key out of the operator's sight while the code can still read the cell.
    QCOMPARE(f->Grid->colWidth(TfrmKRSPaket::ColKodeKesalahan), 0);
}

// The window stands on class B, but what Hapus deletes is the clashing class A. The second student
// is ticked without a clash and must lose nothing.
void TestKrsCohortClasses::paketHapusRemovesTheClashingRowOnly()
{
    registerBypass(kEmpty, QStringLiteral("TIF4103"));
    auto *f = openPaketOn(QStringLiteral("TIF4101"), QStringLiteral("B"));
    f->btnBrowseClick();
    tick(f->Grid, TfrmKRSPaket::ColCheck, TfrmKRSPaket::ColNIM, {kPaid, kEmpty});
    f->btnResetClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{"Anda Yakin Ingin Hapus KRS Matakuliah Semua Record Yang Dipilih  ?"});
    QCOMPARE(rowsOf(kPaid, jadwal(QStringLiteral("TIF4101"))), 0);
    // Four classes before, one removed.
    QCOMPARE(fx.count("select count(*) from tbl_krs k join tbl_mahasiswa s using (f_mahasiswa_id) where s.f_npm = "
                      "'202601001'"),
             3);
    QCOMPARE(rowsOf(kEmpty, jadwal(QStringLiteral("TIF4103"))), 1);  // its clash cell was 0
    // The deletion leaves one log entry for the student.
    QCOMPARE(fx.count("select count(*) from tbl_krs_log l join tbl_mahasiswa s using (f_mahasiswa_id) where s.f_npm = "
                      "'202601001'"),
             1);
    // Reloaded: the clash is gone and nothing is ticked.
    const int row = rowOfNim(f->Grid, TfrmKRSPaket::ColNIM, kPaid);
    QCOMPARE(f->Grid->cell(TfrmKRSPaket::ColBentrok, row), QString());
    QVERIFY(!f->Grid->isChecked(TfrmKRSPaket::ColCheck, row));
}

// Walks the NIM range through its states: both ends empty, one student, a span, and one end
// cleared.
void TestKrsCohortClasses::paketNimRange()
{
    auto *f = openPaketOn(QStringLiteral("TIF4103"));
    // The second item selects by NIM; the handler then swaps the cohort group for the two NIM
    // boxes.
    f->cmbPilihan->setCurrentIndex(1);
    f->cmbPilihanClick();
    QVERIFY(f->GroupAngkatan->isHidden());
    QVERIFY(!f->edtNPM1->isHidden() && !f->edtNPM2->isHidden());
    f->btnBrowseClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{"LENGKAPI NOMOR INDUK MAHASISWA TERLEBIH DAHULU"});
    f->edtNPM1->setText(kEmpty);
    // Typing the first NIM copies it to the second, so a single student needs one entry.
    QCOMPARE(f->edtNPM2->text(), kEmpty);
    f->btnBrowseClick();
    QCOMPARE(columnTexts(f->Grid, TfrmKRSPaket::ColNIM), QStringList{" 202601003"});
    f->edtNPM2->setText(QStringLiteral("202601005"));
    f->btnBrowseClick();
    // Both ends are included: 202601003, 004 and 005.
    QCOMPARE(dataRows(f->Grid), 3);
    f->edtNPM2->clear();
    f->btnBrowseClick();
    // An empty second end is refused like an empty pair, which makes this the second message.
    QCOMPARE(fx.dialogs->messages().size(), 2);
    QCOMPARE(dataRows(f->Grid), 3);  // not reloaded
}

// Classes A and B are counted together, so either button going ahead would show: saving would add
// rows in B, deleting would remove rows from A. The expected 3 are 202601001, 002 and the student
// registered here, all in A.
void TestKrsCohortClasses::paketCancelChangesNothing()
{
    registerBypass(kEmpty, QStringLiteral("TIF4101"));
    auto *f = openPaketOn(QStringLiteral("TIF4101"), QStringLiteral("B"));
    f->btnBrowseClick();
    f->CekAll->setChecked(true);
    f->CekAllClick();
    fx.dialogs->confirmAnswers.enqueue(false);
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnSimpanClick();
    f->btnResetClick();
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_krs where f_jadwal_id in (%1, %2)")
                          .arg(jadwal(QStringLiteral("TIF4101")), jadwal(QStringLiteral("TIF4101"), QStringLiteral("B")))),
             3);
    // A refusal leaves both "Pilih Semua" and the row ticks standing, unlike in the UKV window.
    QVERIFY(f->CekAll->isChecked());
    QVERIFY(f->Grid->isChecked(TfrmKRSPaket::ColCheck, 1));
}

void TestKrsCohortClasses::paketPicture()
{
    // This meeting overlaps TIF4105 A, so the picture has a filled clash column to show.
    fx.scalar(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai) values "
                             "(%1, 1, '09:00', '10:00')")
                  .arg(jadwal(QStringLiteral("TIF4311"), QStringLiteral("E"))));
    auto *f = openPaketOn(QStringLiteral("TIF4311"), QStringLiteral("E"));
    f->btnBrowseClick();
    QVERIFY(!f->Grid->cell(TfrmKRSPaket::ColBentrok, 1).isEmpty());
    // Wide enough for the many columns; the size is set before grab, which draws the widget at its
    // current size.
    f->resize(1400, 600);
    const QImage shot = f->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("krs_package.png")));
}

// The function is a yes/no flag, not a count: 202601001 has four classes and still gives 1. Year,
// semester and lecture kind must each match.
void TestKrsCohortClasses::filledKrsIsOneOrZero()
{
    QCOMPARE(fx.scalar("select string_agg(fn_isikrssemester(f_mahasiswa_id, '2026/2027', 1, 1)::text, ',' order by "
                       "f_npm) from tbl_mahasiswa where f_npm in ('202601001', '202601002', '202601003')"),
             QStringLiteral("1,1,0"));
    QCOMPARE(fx.scalar("select fn_isikrssemester(f_mahasiswa_id, '2026/2027', 2, 1) from tbl_mahasiswa where f_npm = "
                       "'202601001'"),
             QStringLiteral("0"));
    // Nor does another year's period of the same semester.
    QCOMPARE(fx.scalar("select fn_isikrssemester(f_mahasiswa_id, '2025/2026', 1, 1) from tbl_mahasiswa where f_npm = "
                       "'202601001'"),
             QStringLiteral("0"));
    // A row in the short lecture fills that lecture kind only.
    fx.scalar(QStringLiteral(
        "with j as (insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
        "f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, 2, f_kelas "
        "from tbl_jadwal where f_thakad = '2026/2027' and f_semester = 1 and f_perkuliahan = 1 order by f_jadwal_id "
        "limit 1 returning *) insert into tbl_krs (f_mahasiswa_id, f_jadwal_id, f_matakuliah_id, f_thakad, f_semester, "
        "f_perkuliahan) select m.f_mahasiswa_id, j.f_jadwal_id, j.f_matakuliah_id, j.f_thakad, j.f_semester, "
        "j.f_perkuliahan from j, tbl_mahasiswa m where m.f_npm = '202601003'"));
    // The statement above copies one regular class into lecture kind 2 and registers 202601003 in
    // the copy. Asking for kinds 1, 2 and 3 in turn must give 0,1,0.
    QCOMPARE(fx.scalar("select string_agg(fn_isikrssemester(f_mahasiswa_id, '2026/2027', 1, p)::text, ',' order by p) "
                       "from tbl_mahasiswa, generate_series(1, 3) p where f_npm = '202601003'"),
             QStringLiteral("0,1,0"));
}

// The class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the class
// is fully declared.
QTEST_MAIN(TestKrsCohortClasses)
#include "test_krscohort_classes.moc"
