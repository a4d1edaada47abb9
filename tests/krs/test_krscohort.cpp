// The per-cohort KRS list, the KRS dispensation and the print/validation reset, driven against
// the demo database: 202601001 (paid, four classes), 202601002 (owes an instalment, two
// classes), 202601003 (no class) of the 2026 cohort, and the 2025 cohort, whose seven students
// each have five classes in the active period.

#include "core/fillers.h"
#include "krs/registerforms.h"
#include "krs/unitDispensasiKRS.h"
#include "krs/unitKRSCetakAll.h"
#include "krs/unitKRSClearCetak.h"
#include "platform/columncombo.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/krs/krsentryfixture.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {
// First student of the 2025 cohort. The list test validates this one, which gives the SAH filter a
// hit outside the 2026 cohort.
const QString kCohort2025 = QStringLiteral("202501001");
}

// Drives three windows through their handlers and checks the result both on the form and in the
// database. The cohort list is opened by openList and filled by btnBrowseClick; the dispensation
// and reset dialogs are opened by openDialogOn, which also searches the student. setFlag prepares
// marks directly in the database, flag reads them back, and admission asks whether the student may
// enter a KRS. Comparing these with the form's fields catches a window that shows one thing and
// stores another.
class TestKrsCohort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterKrsForms(); }
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    void listFiltersByValidationAndCohort_data();
    void listFiltersByValidationAndCohort();
    void listOpensOnTheNewestCohortAndEmptiesOnEveryChoice();
    void cardFromTheListIsNumberOneAndMarksNothing();
    void cohortListPicture();

    void dispensationSwapsButtonsAndLiftsOnlyThePaymentRefusal();
    void dispensationFollowsTheChosenSemesterWithoutReloading();
    void unknownNimIsReportedAndLoadsNothing_data();
    void unknownNimIsReportedAndLoadsNothing();
    void clearResetsTheThreeMarksAndLiftsThePrintRefusal();
    void clearOfCleanMarksAsksNothingAndStaysClean();

private:
    // Reads a mark of 2026/2027 as text. In these tests code 1 is the printed mark, 2 the
    // validation and 6 the dispensation; 3 is the further mark that the reset clears.
    QString flag(const QString &nim, int code, int semester = 1) const
    {
        return fx.scalar(QStringLiteral("select fn_statusmahasiswa_kode(f_mahasiswa_id, %1, '2026/2027', %2, 1) from "
                                        "tbl_mahasiswa where f_npm = '%3'")
                             .arg(code)
                             .arg(semester)
                             .arg(nim));
    }
    // Mind the order: value comes before semester here, but after it in the SQL call.
    // setFlag(kOwing, 6, 1, 2) stores the value 1 for semester 2.
    void setFlag(const QString &nim, int code, int value, int semester = 1)
    {
        fx.scalar(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, %1, '2026/2027', %2, 1, %3) from "
                                 "tbl_mahasiswa where f_npm = '%4'")
                      .arg(code)
                      .arg(semester)
                      .arg(value)
                      .arg(nim));
    }
    // An empty answer means the student is admitted; otherwise the text is the sentence of
    // refusal.
    QString admission(const QString &nim) const
    {
        return fx.scalar(QStringLiteral("select fn_caninsertkrs(f_mahasiswa_id) from tbl_mahasiswa where f_npm = '%1'")
                             .arg(nim));
    }
    // Each choice is followed by its click handler, as when an operator picks it, the programme
    // first and then the class list. The cohort and filter are left as the window opens with them.
    TfrmKRSCetakAll *openList()
    {
        auto *f = fx.open<TfrmKRSCetakAll>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        return f;
    }
    // The listed students this test speaks of: the first demo registrations of cohorts 2025 and
    // 2026 (the demo may register more students of the class list).
    QStringList listedNims(const TfrmKRSCetakAll *f) const
    {
        // Lets through 202501001 to 202501007 and 202601001 to 202601003. The last of these has no
        // KRS but is kept in the pattern on purpose: were it listed by mistake, the comparison
        // would show it. 202601004 would be ignored.
        static const QRegularExpression kChecked(QStringLiteral("^20250100[1-7]$|^20260100[1-3]$"));
        QStringList nims;
        for (const QString &nim : columnTexts(f->Grid, TfrmKRSCetakAll::ColNIM))
            if (kChecked.match(nim.trimmed()).hasMatch())
                nims << nim.trimmed();
        return nims;
    }
    // Works for both dialogs because each has edtSearch and edtSearchKeyPress. The Return key
    // starts the search; setting the text alone loads nobody.
    template <class Dialog>
    Dialog *openDialogOn(const QString &nim)
    {
        auto *f = fx.open<Dialog>();
        f->edtSearch->setText(nim);
        f->edtSearchKeyPress(Qt::Key_Return);
        return f;
    }

    KrsEntryFixture fx;
};

void TestKrsCohort::listFiltersByValidationAndCohort_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("cohort");
    QTest::addColumn<QStringList>("nims");
    const QStringList cohort2025{"202501001", "202501002", "202501003", "202501004", "202501005", "202501006",
                                 "202501007"};
    // The first number is the index in cmbFilter: 0 for SAH, 1 for BELUM SAH, 2 for no filter.
    QTest::newRow("TANPA FILTER, every cohort") << 2 << "Semua Angkatan"
                                                << (cohort2025 + QStringList{"202601001", "202601002"});
    QTest::newRow("TANPA FILTER, 2026") << 2 << "2026" << QStringList{"202601001", "202601002"};
    QTest::newRow("SAH, every cohort") << 0 << "Semua Angkatan" << QStringList{"202501001", "202601001"};
    QTest::newRow("SAH, 2026") << 0 << "2026" << QStringList{"202601001"};
    // mid(1) drops 202501001, which the test validates beforehand, and leaves the six from
    // 202501002 to 202501007. Together with 202601002 that makes seven students not yet validated.
    QTest::newRow("BELUM SAH, every cohort") << 1 << "Semua Angkatan" << (cohort2025.mid(1) + QStringList{"202601002"});
    QTest::newRow("BELUM SAH, 2025") << 1 << "2025" << cohort2025.mid(1);
    QTest::newRow("a cohort without KRS") << 2 << "2024" << QStringList{};
}

void TestKrsCohort::listFiltersByValidationAndCohort()
{
    QFETCH(int, filter);
    QFETCH(QString, cohort);
    QFETCH(QStringList, nims);
    // These two validations decide the expected rows: SAH must find exactly these two among the
    // checked students, BELUM SAH the others.
    setFlag(kPaid, 2, 1);
    setFlag(kCohort2025, 2, 1);
    auto *f = openList();
    f->cmbFilter->setCurrentIndex(filter);
    SelectComboByText(f->cmbAngkatan, cohort);
    // Has to follow the choices and precede the browse, since this handler empties the grid and
    // btnBrowseClick fills it anew.
    f->cmbThakadClick();
    f->btnBrowseClick();
    // 202601003 has no KRS in the period: never listed.
    QCOMPARE(listedNims(f), nims);
    QVERIFY(f->btnBrowse->isEnabled());
    if (nims.contains(kPaid)) {
        QStringList all;
        for (const QString &nim : columnTexts(f->Grid, TfrmKRSCetakAll::ColNIM))
            all << nim.trimmed();
        // The position is taken from the unfiltered list, as further demo students may stand in
        // between. Row 0 is the header, hence the 1: the eighth student has index 7 and stands in
        // row 8.
        const int r = int(all.indexOf(kPaid)) + 1;
        QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColStatusSah, r), QStringLiteral("Sudah DiSahkan"));
        // Only the validation was set, so a printed text here would mean that the two marks are
        // mixed up.
        QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColStatusCetak, r), QStringLiteral("Belum DiCetak"));
        QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColSksProgram, r),
                 fx.scalar("select fn_skssemester(f_mahasiswa_id, '2026/2027', 1, 1) from tbl_mahasiswa where f_npm = "
                           "'202601001'"));
        QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColNIM, r), QStringLiteral(" 202601001"));
        QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColNo, r), QString::number(r));
    }
}

void TestKrsCohort::listOpensOnTheNewestCohortAndEmptiesOnEveryChoice()
{
    auto *f = openList();
    QCOMPARE(f->cmbAngkatan->itemText(0), QStringLiteral("Semua Angkatan"));
    // The cohorts end with the newest, so the last entry is the one preselected; index 0 stands
    // for all cohorts.
    QCOMPARE(f->cmbAngkatan->currentIndex(), f->cmbAngkatan->count() - 1);
    QCOMPARE(f->cmbFilter->currentText(), QStringLiteral("TANPA FILTER"));
    QCOMPARE(f->edtPejabat->text(), QStringLiteral("Dr. Sri Wahyuni, S.Kom., M.Kom."));
    f->btnBrowseClick();
    QCOMPARE(dataRows(f->Grid), 0);  // nobody of the newest cohort has KRS yet

    f->cmbAngkatan->setCurrentIndex(0);
    f->cmbThakadClick();
    f->btnBrowseClick();
    // Seven students of 2025 and two of 2026; 202601003 has no class and is missing.
    QCOMPARE(listedNims(f).size(), 9);
    f->cmbFilter->setCurrentIndex(0);
    f->cmbThakadClick();
    // The change of filter alone has to empty the grid, otherwise rows of the old filter would
    // stand under the new one until the next browse.
    QCOMPARE(dataRows(f->Grid), 0);
    // Ticks belong to the operator only.
    f->btnBrowseClick();
    f->cmbFilter->setCurrentIndex(2);
    f->cmbThakadClick();
    f->btnBrowseClick();
    f->cekAll->setChecked(true);
    // setChecked does not emit clicked, so the handler that passes the tick on to the rows is
    // called here.
    f->cekAllClick();
    QVERIFY(f->Grid->isChecked(TfrmKRSCetakAll::ColPrint, 1));
    QVERIFY(f->Grid->isChecked(TfrmKRSCetakAll::ColPrint, 9));
    QCOMPARE(flag(kPaid, 1), QStringLiteral("0"));
}

void TestKrsCohort::cardFromTheListIsNumberOneAndMarksNothing()
{
    auto *f = openList();
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2026"));
    f->btnBrowseClick();
    QCOMPARE(listedNims(f).first(), kPaid);
    f->GridDblClick(TfrmKRSCetakAll::ColNama, 1);
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    QCOMPARE(f->frReport1->variable(QStringLiteral("nocetakan")).toString(), QStringLiteral("1"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("nim")).toString(), QStringLiteral(" 202601001"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("nama")).toString(), QStringLiteral("AYU SAPUTRA"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("namapejabat")).toString(), f->edtPejabat->text());
    // One row for each of this student's four classes.
    QCOMPARE(f->RsReport->rowCount(), 4);
    QCOMPARE(flag(kPaid, 1), QStringLiteral("0"));
    QCOMPARE(flag(kPaid, 2), QStringLiteral("0"));
    f->btnBrowseClick();
    // The list is read anew before this check, so the cell shows the stored mark and not a text
    // left from before the preview.
    QCOMPARE(f->Grid->cell(TfrmKRSCetakAll::ColStatusCetak, 1), QStringLiteral("Belum DiCetak"));
    // The hidden blank row of an empty list shows nothing.
    f->cmbThakadClick();
    f->GridDblClick(TfrmKRSCetakAll::ColNama, 1);
    // The recordings add up over the test, so a count still at 1 means that the second double
    // click opened no preview.
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
}

void TestKrsCohort::cohortListPicture()
{
    setFlag(kPaid, 2, 1);
    auto *f = openList();
    f->cmbAngkatan->setCurrentIndex(0);
    f->btnBrowseClick();
    f->resize(1400, 560);
    const QImage shot = f->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("krs_cohort_list.png")));
}

void TestKrsCohort::dispensationSwapsButtonsAndLiftsOnlyThePaymentRefusal()
{
    QVERIFY(admission(kOwing).startsWith(QStringLiteral("MAHASISWA BELUM MELUNASI")));
    auto *f = openDialogOn<TfrmDispensasiKRS>(kOwing);
    QCOMPARE(f->edtNIM->text(), kOwing);
    QCOMPARE(f->edtNama->text(), QStringLiteral("RAHMAT ILHAM HERMAWAN"));
    QCOMPARE(f->edtSaldoAkhir->text(),
             fx.scalar("select fn_saldoakhir(f_mahasiswa_id) from tbl_mahasiswa where f_npm = '202601002'"));
    QVERIFY(f->memoInfo->toPlainText().startsWith(QStringLiteral("PERHATIAN : \nFASILITAS INI")));
    QCOMPARE(f->edtDispensasi->text(), QStringLiteral("TIDAK AKTIF"));
    // isHidden tells whether the button itself was hidden. isVisible would also be false for a
    // button whose window is not on the screen, and could not tell the two buttons apart then.
    QVERIFY(!f->btnProses->isHidden() && f->btnProses->isEnabled());
    QVERIFY(f->btnReset->isHidden());

    f->btnProsesClick();
    QCOMPARE(f->edtDispensasi->text(), QStringLiteral("AKTIF"));
    QVERIFY(f->btnProses->isHidden());
    QVERIFY(!f->btnReset->isHidden() && f->btnReset->isEnabled());
    QCOMPARE(admission(kOwing), QString());

    // The dispensation waives the payment only: a printed KRS still refuses.
    setFlag(kOwing, 1, 1);
    QCOMPARE(admission(kOwing), QStringLiteral("KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK"));
    // The printed mark has to go before the reset, or the refusal checked at the end could be the
    // one about printing instead of the one about payment.
    setFlag(kOwing, 1, 0);

    f->btnResetClick();
    QCOMPARE(f->edtDispensasi->text(), QStringLiteral("TIDAK AKTIF"));
    QVERIFY(!f->btnProses->isHidden());
    QVERIFY(admission(kOwing).startsWith(QStringLiteral("MAHASISWA BELUM MELUNASI")));

    // Typing drops the student at once.
    f->edtSearch->setText(QStringLiteral("2026"));
    // No Return key is sent: the change of text must be enough, so that a button can no longer act
    // on a student whose number has left the search box.
    QCOMPARE(f->edtNIM->text(), QString());
    QCOMPARE(f->edtDispensasi->text(), QString());
    QVERIFY(f->btnProses->isHidden() && f->btnReset->isHidden());
    QVERIFY(f->StudentId().isEmpty());
    f->btnProsesClick();  // no student: nothing is written
    QCOMPARE(flag(kOwing, 6), QStringLiteral("0"));
}

void TestKrsCohort::dispensationFollowsTheChosenSemesterWithoutReloading()
{
    // Code 6, value 1, semester 2: the dispensation exists in the second semester only, so the
    // dialog must start inactive and turn active with the switch.
    setFlag(kOwing, 6, 1, 2);
    auto *f = openDialogOn<TfrmDispensasiKRS>(kOwing);
    QCOMPARE(f->cmbSemester->columnText(0), QStringLiteral("1"));
    QCOMPARE(f->edtDispensasi->text(), QStringLiteral("TIDAK AKTIF"));
    // Renames the student behind the open dialog. The old name still shown after the switch proves
    // that only the mark was fetched and not the whole student.
    fx.scalar("update tbl_mahasiswa set f_nama = 'NAMA BARU' where f_npm = '202601002'");
    SelectColumnComboByKey(f->cmbSemester, QStringLiteral("2"));
    f->cmbThakadClick();
    QCOMPARE(f->edtDispensasi->text(), QStringLiteral("AKTIF"));
    QVERIFY(!f->btnReset->isHidden());
    QCOMPARE(f->edtNama->text(), QStringLiteral("RAHMAT ILHAM HERMAWAN"));
    // Granting now goes to the chosen semester, the odd one keeps none.
    f->btnResetClick();
    QCOMPARE(flag(kOwing, 6, 2), QStringLiteral("0"));
    SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
    f->cmbThakadClick();
    f->btnProsesClick();
    QCOMPARE(flag(kOwing, 6, 1), QStringLiteral("1"));
    QCOMPARE(flag(kOwing, 6, 2), QStringLiteral("0"));
}

void TestKrsCohort::unknownNimIsReportedAndLoadsNothing_data()
{
    QTest::addColumn<bool>("dispensation");
    QTest::addColumn<QString>("message");
    QTest::newRow("dispensation") << true << "TIDAK MAHASISWA DENGAN NPM : 999";
    QTest::newRow("reset") << false << "TIDAK MAHASISWA DENGAN NIM : 999";
}

void TestKrsCohort::unknownNimIsReportedAndLoadsNothing()
{
    QFETCH(bool, dispensation);
    QFETCH(QString, message);
    // The two branches give pointers to different classes. Casting one to the common base lets the
    // other convert to it, which the conditional operator needs.
    TStudentPeriodFlagsDialog *f = dispensation ? static_cast<TStudentPeriodFlagsDialog *>(
                                                      openDialogOn<TfrmDispensasiKRS>(QStringLiteral("999")))
                                                : openDialogOn<TfrmKRSClearCetak>(QStringLiteral("999"));
    QCOMPARE(fx.dialogs->messages(), QStringList{message});
    QVERIFY(f->StudentId().isEmpty());
    // An empty or blank search does nothing at all.
    fx.dialogs->clear();
    // Two blanks count as no search at all, so not even the message about an unknown number may
    // appear.
    f->findChild<QLineEdit *>(QStringLiteral("edtSearch"))->setText(QStringLiteral("  "));
    f->edtSearchKeyPress(Qt::Key_Return);
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestKrsCohort::clearResetsTheThreeMarksAndLiftsThePrintRefusal()
{
    for (int code : {1, 2, 3})
        setFlag(kPaid, code, 1);
    QCOMPARE(admission(kPaid), QStringLiteral("KRS SUDAH DICETAK/DISAHKAN, MINTA PEMBUKAAN STATUS CETAK"));
    auto *f = openDialogOn<TfrmKRSClearCetak>(kPaid);
    QCOMPARE(f->edtCetakStaff->text(), QStringLiteral("Sudah DiCetak"));
    QCOMPARE(f->edtSahStaff->text(), QStringLiteral("Sudah DiSahkan"));
    QCOMPARE(f->edtSahMhs->text(), QStringLiteral("Sudah DiSahkan"));
    f->btnResetClick();
    QCOMPARE(f->edtCetakStaff->text(), QStringLiteral("Belum DiCetak"));
    QCOMPARE(f->edtSahStaff->text(), QStringLiteral("Belum DiSahkan"));
    QCOMPARE(f->edtSahMhs->text(), QStringLiteral("Belum DiSahkan"));
    // Asks the database as well, since the fields above could show the cleared texts without
    // anything having been stored.
    for (int code : {1, 2, 3})
        QCOMPARE(flag(kPaid, code), QStringLiteral("0"));
    QCOMPARE(admission(kPaid), QString());
    // The reset neither asks for confirmation nor reports success; any dialog would leave an entry
    // here.
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestKrsCohort::clearOfCleanMarksAsksNothingAndStaysClean()
{
    setFlag(kEmpty, 2, 1, 2);  // another semester's mark is not this period's
    auto *f = openDialogOn<TfrmKRSClearCetak>(kEmpty);
    QCOMPARE(f->edtSahStaff->text(), QStringLiteral("Belum DiSahkan"));
    // The second click finds the marks already at 0 and must change nothing, neither their values
    // nor the number of rows counted below.
    f->btnResetClick();
    f->btnResetClick();
    for (int code : {1, 2, 3})
        QCOMPARE(flag(kEmpty, code), QStringLiteral("0"));
    QCOMPARE(flag(kEmpty, 2, 2), QStringLiteral("1"));
    // A reset stores a 0 for each mark instead of deleting it: codes 1, 2 and 3 give three rows
    // for semester 1. Six would mean that the second click had added its own.
    QCOMPARE(fx.count("select count(*) from tbl_statusmahasiswaperiode s join tbl_mahasiswa m using (f_mahasiswa_id) "
                      "where m.f_npm = '202601003' and s.f_semester = 1 and s.f_kode in (1, 2, 3) and s.f_nilai = 0"),
             3);
    QVERIFY(fx.dialogs->entries.isEmpty());
}

QTEST_MAIN(TestKrsCohort)
#include "test_krscohort.moc"
