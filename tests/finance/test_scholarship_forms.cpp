// The scholarship windows against the database: the fund browse and its dialog (IPK minimum,
// empty fields, a total below the awards, refused deletes), the recipient browse and its award
// dialog (the client's cap, required fields, one call of the award function), and the award
// browse (by NIM within a programme, by period, the photo).

#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/unitBeasiswa.h"
#include "finance/unitBeasiswa1.h"
#include "finance/unitMahasiswaBeasiswa.h"
#include "finance/unitPenerimaBeasiswa.h"
#include "finance/unitPenerimaBeasiswa1.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::SamePicture;

// Each test works on the small world that init builds: one fund of 10,000,000 with 7,000,000 and
// 1,000,000 already awarded, so 2,000,000 is left, and a third student without an award. A test
// opens a browse through the fixture, sets its combos and calls the click and key handlers itself.
// Dialogs are driven by a callback that must be registered before the click or key that opens
// them. Messages, errors and confirmations are then read back from the fixture, and stored rows
// are checked by SQL.
class TestScholarshipForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, whereas init and cleanup run around each test and each of
    // its data rows.
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void fundsListByDonorOrPeriod();
    void newFundStoresWhatTheDialogHolds_data();
    void newFundStoresWhatTheDialogHolds();
    void editShowsTheFundAndKeepsItAboveItsAwards();
    void deletesRefusedWhileSomethingDependsOnThem();
    void recipientsShowWhatIsUsedAndLeft();
    void awardDialog_data();
    void awardDialog();
    void awardBrowseByNimWithinTheProgramme();
    void awardBrowseByPeriodAndClassList();
    void awardBrowsePhotoOf500BytesShowsTheDefault();
    void recipientListPicture();

private:
    // Ids stay text from here on, because they are pasted into further SQL and compared with the
    // keys of combos and grids.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Takes the student's id, not the number; the result is the f_npm that the windows show and
    // search by.
    QString nimOf(const QString &student) const
    {
        return q(QStringLiteral("select f_npm from tbl_mahasiswa where f_mahasiswa_id = ") + student);
    }
    // The recipient browse showing the awards of a fund of 2026/2027, odd semester.
    TfrmPenerimaBeasiswa *recipientsOf(const QString &fund, const QString &thakad = QStringLiteral("2026/2027"),
                                       int semester = 1)
    {
        auto *b = fx.open<TfrmPenerimaBeasiswa>();
        b->cmbThakad->setCurrentIndex(b->cmbThakad->findText(thakad));
        // Semesters count from 1 in the database and from 0 in the combo, so semester 1 is index
        // 0.
        b->cmbSemester->setCurrentIndex(semester - 1);
        // The fund combo holds the funds of the chosen period, so this must run before a fund is
        // selected by key; the other way round the key would be looked up in another period's
        // list.
        b->cmbThakadClick();
        SelectColumnComboByKey(b->cmbBeasiswa, fund);
        b->cmbBeasiswaClick();
        return b;
    }
    // Switches the browse from its opening donor filter to the period filter, then loads the funds
    // of that period.
    TfrmBeasiswa *fundsOfPeriod(const QString &thakad, int semester)
    {
        auto *b = fx.open<TfrmBeasiswa>();
        b->cmbFilter->setCurrentIndex(1);
        b->cmbFilterClick();
        b->cmbThakad->setCurrentIndex(b->cmbThakad->findText(thakad));
        b->cmbSemester->setCurrentIndex(semester - 1);
        // The donor combo's handler loads the list for the period filter too, so it comes last,
        // once year and semester are both set.
        b->cmbDonorClick();
        return b;
    }
    // The bill of 800,000 the small award has paid.
    void paySmallAward()
    {
        // The award's id is found by student and fund, so the award has to exist already;
        // otherwise the select is empty and no bill is added, without an error. The bill is linked
        // to the award through f_beasiswamhs_id, which leaves 1,000,000 - 800,000 = 200,000 of it.
        fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas, f_beasiswamhs_id) select 1, %1, "
                                   "'2026/2027', 1, 1, 77, 800000, 1, f_beasiswamhs_id from tbl_beasiswamhs where "
                                   "f_mahasiswa_id = %1 and f_beasiswa_id = %2")
                        .arg(m_small, m_fund));
    }

    RefdataFixture fx;
    // Made anew for each test; resetting the pointer deletes the directory with the photos in it.
    std::unique_ptr<QTemporaryDir> m_root;
    // Lent to SetShell by address, so it has to outlive its use there; cleanup withdraws the
    // pointer after each test.
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    QString m_fund;    // UJI-01: 10,000,000 of 2026/2027 odd, 8,000,000 awarded
    QString m_holder;  // holds 7,000,000 of it
    QString m_small;   // holds 1,000,000 of it
    QString m_new;     // active, no award, IPK 3.50
};

void TestScholarshipForms::init()
{
    fx.setUp();
    // The session's active period is the same as the test fund's: 2026/2027, semester 1.
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveSemester = 1;
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("foto"));
    // Each test gets its own empty photo folder, so a file left by an earlier test can't be
    // mistaken for a new one.
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    SetShell(&m_shell);
    // The returning clause makes the insert yield the new id as its single value. No donor is
    // given, which is why the browse shows an empty donor cell and the edit dialog has no donor
    // selected.
    m_fund = q(QStringLiteral(
        "insert into tbl_beasiswa (f_kodebeasiswa, f_namabeasiswa, f_thakad, f_semester, f_jumlahbeasiswa, f_ipkminimal, "
        "f_syarataktif) values ('UJI-01', 'DANA UJI', '2026/2027', 1, 10000000, 3.00, 0) returning f_beasiswa_id"));
    // Three active students who hold no award of any fund, so the awards found for them later are
    // those the tests gave. The inner order and limit decide who is taken, the outer order fixes
    // who gets which role, and the ids come back as one comma-separated text because q returns a
    // single value.
    const QStringList students =
        q(QStringLiteral("select string_agg(f_mahasiswa_id::text, ',' order by f_npm) from (select f_mahasiswa_id, f_npm "
                         "from tbl_mahasiswa where f_statusaktif = 1 and f_mahasiswa_id not in (select f_mahasiswa_id "
                         "from tbl_beasiswamhs) order by f_npm limit 3) s"))
            .split(QLatin1Char(','));
    // With fewer than three students the indexes below would run past the end of the list; a
    // failed check leaves init here.
    QCOMPARE(students.size(), 3);
    m_holder = students[0];
    m_small = students[1];
    m_new = students[2];
    // 3.50 lies above the fund's minimum of 3.00, so the grade is no obstacle in the award tests.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = '3.50' where f_mahasiswa_id in (%1)")
                    .arg(students.join(QLatin1Char(','))));
    // The sums matter elsewhere: 8,000,000 is the lowest total the edit test may save, and the
    // remaining 2,000,000 is the cap in the award dialog test.
    fx.db->exec(QStringLiteral("insert into tbl_beasiswamhs (f_beasiswa_id, f_mahasiswa_id, f_saldoawal) values (%1, %2, "
                               "7000000), (%1, %3, 1000000)")
                    .arg(m_fund, m_holder, m_small));
}

// Runs after a failed test as well. The directory goes last, so the photo folder still exists
// while the fixture is torn down.
void TestScholarshipForms::cleanup()
{
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

void TestScholarshipForms::fundsListByDonorOrPeriod()
{
    auto *b = fx.open<TfrmBeasiswa>();
    QCOMPARE(dataRows(b->Grid), 0);  // nothing until a choice
    QVERIFY(!b->cmbDonor->isHidden());
    QVERIFY(b->cmbThakad->isHidden());
    // Donors are offered by name.
    QCOMPARE(b->cmbDonor->columnText(1, 0), QStringLiteral("PT BANK NEGARA INDONESIA"));
    QCOMPARE(b->cmbDonor->columnText(1, 1), QStringLiteral("YAYASAN PENDIDIKAN NUSANTARA"));
    // By donor: only that donor's funds.
    SelectColumnComboByKey(b->cmbDonor, q(QStringLiteral(
        "select f_donorbeasiswa_id from tbl_donorbeasiswa where f_namadonor = 'PT BANK NEGARA INDONESIA'")));
    b->cmbDonorClick();
    // The browse puts a blank before each code, so the expected texts carry it and the loop
    // further down trims it before asking the database.
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{QStringLiteral(" BNI-AFIR"), QStringLiteral(" BNI-PRES")}));
    QVERIFY(b->Grid->isColumnHidden(1));
    // By period: the test fund with its columns.
    b->cmbFilter->setCurrentIndex(1);
    b->cmbFilterClick();
    QVERIFY(b->cmbDonor->isHidden() && !b->cmbThakad->isHidden() && !b->cmbSemester->isHidden());
    // Changing the filter empties the grid; the donor's two funds must not stay listed under a
    // period that nobody has chosen yet.
    QCOMPARE(dataRows(b->Grid), 0);
    b->cmbThakad->setCurrentIndex(b->cmbThakad->findText(QStringLiteral("2026/2027")));
    b->cmbSemester->setCurrentIndex(0);
    b->cmbDonorClick();
    const int row = rowOfKey(b->Grid, m_fund);
    // Row 0 is the header and a missing key gives -1, so a row above 0 means the fund is listed.
    QVERIFY(row > 0);
    QCOMPARE(b->Grid->cell(2, row), QStringLiteral(" UJI-01"));
    QCOMPARE(b->Grid->cell(3, row), QStringLiteral("DANA UJI"));
    QCOMPARE(b->Grid->cell(4, row), QString());  // no donor
    QCOMPARE(b->Grid->cell(5, row), QStringLiteral("10,000,000"));
    // The minimum is stored as 3.00 but shown without its trailing zeros.
    QCOMPARE(b->Grid->cell(6, row), QStringLiteral("3"));
    QCOMPARE(b->Grid->cell(7, row), QStringLiteral("2026/2027"));
    QCOMPARE(b->Grid->cell(8, row), QStringLiteral("1"));
    // The period may hold other funds besides the test one, so instead of a fixed list each row
    // shown is looked up and must end in 2026/2027/1.
    for (const QString &code : columnTexts(b->Grid, 2))
        QVERIFY2(q(QStringLiteral("select f_thakad || '/' || f_semester from tbl_beasiswa where f_kodebeasiswa = '%1'")
                       .arg(code.trimmed()))
                     .endsWith(QLatin1String("2026/2027/1")),
                 qPrintable(code));
}

void TestScholarshipForms::newFundStoresWhatTheDialogHolds_data()
{
    QTest::addColumn<QString>("ipk");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("stored");    // total|minimum|filter
    QTest::addColumn<QStringList>("messages");
    // 4 is still allowed: the check refuses only what lies above it.
    QTest::newRow("IPK 4 accepted") << "4" << "12500000" << true << "12500000|4.00|1" << QStringList();
    // The warning does not stop the save: the minimum becomes 0, the amount stays as typed and the
    // fund is stored.
    QTest::newRow("IPK 4.01 warned and set to 0")
        << "4.01" << "12500000" << true << "12500000|0.00|1" << QStringList{QStringLiteral("TIDAK BOLEH LEBIH DARI 4 ")};
    QTest::newRow("IPK 2.75 without the filter") << "2.75" << "500000" << false << "500000|2.75|0" << QStringList();
    // Empty fields must be stored as 0, not null. A null would turn the whole text joined with ||
    // into null, and the comparison would fail.
    QTest::newRow("empty amount and minimum stored as 0") << "" << "" << false << "0|0.00|0" << QStringList();
}

void TestScholarshipForms::newFundStoresWhatTheDialogHolds()
{
    QFETCH(QString, ipk);
    QFETCH(QString, amount);
    QFETCH(bool, filter);
    QFETCH(QString, stored);
    QFETCH(QStringList, messages);
    // The last check expects the new fund as the sole row, so this has to be a period without
    // other funds.
    auto *b = fundsOfPeriod(QStringLiteral("2027/2028"), 2);
    const QString donor = q(QStringLiteral("select f_donorbeasiswa_id from tbl_donorbeasiswa where f_namadonor = "
                                           "'YAYASAN PENDIDIKAN NUSANTARA'"));
    // The callback runs when btnTambahClick below opens the dialog. A failed check inside it
    // returns from the lambda, not from the test function, which goes on to its own checks.
    fx.onDialog<TfrmBeasiswa1>(QStringLiteral("frmBeasiswa1"), [&](TfrmBeasiswa1 *d) {
        QCOMPARE(d->edtTanggal->date(), QDate::currentDate());
        // The first two saves are refused one field at a time, code before name, and the same
        // dialog must stay open to be filled in further.
        d->btnSimpanClick();  // no code
        d->edtKode->setText(QStringLiteral("UJI-02"));
        d->btnSimpanClick();  // no name
        d->edtNama->setText(QStringLiteral("DANA UJI KEDUA"));
        SelectColumnComboByKey(d->cmbDonor1, donor);
        d->edtTanggal->setDate(QDate(2027, 3, 4));
        d->cmbThakad1->setCurrentIndex(d->cmbThakad1->findText(QStringLiteral("2027/2028")));
        d->cmbSemester1->setCurrentIndex(1);
        d->edtJumlah->setText(amount);
        d->edtIPK->setText(ipk);
        // Setting the text moves no focus, so the exit handler is called by hand; for 4.01 this
        // has to happen for the warning and the reset to 0.
        d->edtIPKExit();
        d->cekFilter->setChecked(filter);
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    // The whole list is compared, so the order counts and an extra or repeated message fails the
    // test.
    QCOMPARE(fx.dialogs->messages(),
             QStringList({QStringLiteral("KODE BEASISWA REQUIRED"), QStringLiteral("NAMA BEASISWA REQUIRED")}) + messages);
    QVERIFY(fx.dialogs->errors().isEmpty());
    QCOMPARE(q(QStringLiteral("select f_jumlahbeasiswa || '|' || f_ipkminimal || '|' || f_syarataktif from tbl_beasiswa "
                              "where f_kodebeasiswa = 'UJI-02'")),
             stored);
    // The combo's semester index 1 must arrive as 2. The last two values are the session's user
    // and computer, which the save adds by itself.
    QCOMPARE(q(QStringLiteral("select f_donorbeasiswa_id || '|' || f_thakad || '|' || f_semester || '|' || "
                              "to_char(f_tglterimabeasiswa, 'DD/MM/YYYY') || '|' || f_username || '|' || f_komputer from "
                              "tbl_beasiswa where f_kodebeasiswa = 'UJI-02'")),
             donor + QStringLiteral("|2027/2028|2|04/03/2027|tester|WS-TEST-07"));
    // The browse lists it again.
    QCOMPARE(columnTexts(b->Grid, 2), QStringList{QStringLiteral(" UJI-02")});
}

void TestScholarshipForms::editShowsTheFundAndKeepsItAboveItsAwards()
{
    auto *b = fundsOfPeriod(QStringLiteral("2026/2027"), 1);
    QVERIFY(selectKey(b->Grid, m_fund));
    fx.onDialog<TfrmBeasiswa1>(QStringLiteral("frmBeasiswa1"), [](TfrmBeasiswa1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("UJI-01"));
        QCOMPARE(d->edtNama->text(), QStringLiteral("DANA UJI"));
        // The dialog holds the amount without separators so that it can be edited, while the
        // browse shows it grouped.
        QCOMPARE(d->edtJumlah->text(), QStringLiteral("10000000"));
        QCOMPARE(d->edtIPK->text(), QStringLiteral("3"));
        QCOMPARE(d->cmbThakad1->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(d->cmbSemester1->currentIndex(), 0);
        QVERIFY(!d->cekFilter->isChecked());
        QCOMPARE(d->cmbDonor1->itemIndex(), -1);
        // One rupiah below the 8,000,000 already awarded must be refused; exactly 8,000,000, tried
        // next in the same dialog, must pass.
        d->edtJumlah->setText(QStringLiteral("7999999"));
        // The single error checked after the dialog comes from this save. It runs inside the guard
        // so that the callback can go on to the second attempt.
        plat::runGuarded([d] { d->btnSimpanClick(); });
        d->edtJumlah->setText(QStringLiteral("8000000"));
        d->cekFilter->setChecked(true);
        d->btnSimpanClick();
    });
    // The stamp is put back a day before the dialog opens, so the later test for less than a
    // minute old can pass only if the save renewed it.
    fx.db->exec(QStringLiteral("update tbl_beasiswa set f_tanggalupdate = now() - interval '1 day' where f_beasiswa_id = ") +
                m_fund);
    // Enter on the selected row opens the edit dialog, and the callback above runs inside this
    // call.
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY2(fx.dialogs->errors().first().contains(QLatin1String("SUDAH DIBERIKAN RP 8,000,000")),
             qPrintable(fx.dialogs->errors().first()));
    QCOMPARE(q(QStringLiteral("select f_jumlahbeasiswa || '|' || f_syarataktif || '|' || (f_tanggalupdate > now() - "
                              "interval '1 minute') from tbl_beasiswa where f_beasiswa_id = ") + m_fund),
             QStringLiteral("8000000|1|true"));
    QCOMPARE(b->Grid->cell(5, rowOfKey(b->Grid, m_fund)), QStringLiteral("8,000,000"));
}

void TestScholarshipForms::deletesRefusedWhileSomethingDependsOnThem()
{
    // The bill makes the small award a used one, while the holder's award stays unused; the two
    // deletes further down rely on that difference.
    paySmallAward();
    auto *b = fundsOfPeriod(QStringLiteral("2026/2027"), 1);
    QVERIFY(selectKey(b->Grid, m_fund));
    plat::runGuarded([b] { b->GridKeyDown(Qt::Key_Delete); });
    // The question comes before the refusal. This compares all confirmations so far, so it has to
    // stand ahead of the later deletes, which ask again.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Apakah Data Akan DiHapus ?")});
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY2(fx.dialogs->errors().first().contains(QLatin1String("BEASISWA UJI-01 SUDAH DIBERIKAN KEPADA 2 MAHASISWA")),
             qPrintable(fx.dialogs->errors().first()));
    QVERIFY(rowOfKey(b->Grid, m_fund) > 0);
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_beasiswa where f_beasiswa_id = ") + m_fund), 1);

    auto *r = recipientsOf(m_fund);
    const QString used = q(QStringLiteral("select f_beasiswamhs_id from tbl_beasiswamhs where f_mahasiswa_id = ") + m_small);
    const QString unused = q(QStringLiteral("select f_beasiswamhs_id from tbl_beasiswamhs where f_mahasiswa_id = ") + m_holder);
    QVERIFY(selectKey(r->Grid, used));
    plat::runGuarded([r] { r->GridKeyDown(Qt::Key_Delete); });
    // Errors add up over the test: the refused fund was the first, so this refusal makes two and
    // is the last in the list.
    QCOMPARE(fx.dialogs->errors().size(), 2);
    QVERIFY2(fx.dialogs->errors().last().contains(
                 QStringLiteral("BEASISWA MAHASISWA %1 SUDAH DIPAKAI MEMBAYAR TAGIHAN RP 800,000").arg(nimOf(m_small))),
             qPrintable(fx.dialogs->errors().last()));
    QVERIFY(rowOfKey(r->Grid, used) > 0);
    // A declined confirmation deletes nothing; a confirmed one deletes the unused award.
    QVERIFY(selectKey(r->Grid, unused));
    // The queued answer serves the next confirmation alone; the Delete after it finds the queue
    // empty and counts as confirmed, like the earlier ones.
    fx.dialogs->confirmAnswers.enqueue(false);
    r->GridKeyDown(Qt::Key_Delete);
    QVERIFY(rowOfKey(r->Grid, unused) > 0);
    r->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(rowOfKey(r->Grid, unused), -1);
    QCOMPARE(columnTexts(r->Grid, 0), QStringList{QStringLiteral("1")});
    // Of the two awards only the paid-for one is left in the database, in line with the single row
    // in the grid.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_beasiswamhs where f_beasiswa_id = ") + m_fund), 1);
    // Enter opens nothing: awards are given again, not edited.
    r->GridKeyDown(Qt::Key_Return);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
}

void TestScholarshipForms::recipientsShowWhatIsUsedAndLeft()
{
    paySmallAward();
    auto *r = recipientsOf(m_fund);
    QCOMPARE(dataRows(r->Grid), 2);
    QVERIFY(r->Grid->isColumnHidden(1));
    const int row = rowOfKey(r->Grid, q(QStringLiteral("select f_beasiswamhs_id from tbl_beasiswamhs where f_mahasiswa_id = ") +
                                        m_small));
    QVERIFY(row > 0);
    QCOMPARE(r->Grid->cell(2, row), nimOf(m_small) + QStringLiteral(" - ") +
                                        q(QStringLiteral("select f_nama from tbl_mahasiswa where f_mahasiswa_id = ") + m_small));
    QCOMPARE(r->Grid->cell(4, row), QStringLiteral("1,000,000"));
    QCOMPARE(r->Grid->cell(5, row), QStringLiteral("800,000"));
    // 1,000,000 - 800,000, shown without separators, unlike the two columns before it.
    QCOMPARE(r->Grid->cell(6, row), QStringLiteral("200000"));
    // Another period lists other funds; a period without funds lists nothing and adds nothing.
    r->cmbThakad->setCurrentIndex(r->cmbThakad->findText(QStringLiteral("2025/2026")));
    r->cmbThakadClick();
    // A negative result means that no entry has this key, so the fund of 2026/2027 is not offered
    // here.
    QVERIFY(r->cmbBeasiswa->selectByKey(0, m_fund) < 0);
    // The semester is changed without a click of its own, because the year's click below reads
    // both combos.
    r->cmbSemester->setCurrentIndex(1);
    r->cmbThakad->setCurrentIndex(r->cmbThakad->findText(QStringLiteral("2028/2029")));
    r->cmbThakadClick();
    QCOMPARE(r->cmbBeasiswa->count(), 0);
    QCOMPARE(dataRows(r->Grid), 0);
    // Without a fund there is nothing to award from, so the add button has to be off.
    QVERIFY(!r->btnTambah->isEnabled());
}

void TestScholarshipForms::awardDialog_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("message");  // what the dialog says; %1 the NIM
    QTest::addColumn<int>("calls");        // of the award function
    QTest::addColumn<QString>("award");    // the student's award afterwards
    // The cap is inclusive: 10,000,000 - 8,000,000 leaves 2,000,000, and all of it may be given.
    QTest::newRow("the whole remainder") << "2000000" << true << "BEASISWA DANA UJI RP 2,000,000 DIBERIKAN KEPADA %1" << 1
                                         << "2000000";
    // Refused by the dialog itself: the award function must not be called at all, hence 0 calls
    // and no award.
    QTest::newRow("one rupiah more") << "2000001" << true << "BEASISWA TIDAK BOLEH MELEBIHI DANA SISA BEASISWA" << 0 << "";
    // The amount is within the cap, so the missing student is the only reason for the refusal.
    QTest::newRow("no student, an amount") << "1500000" << false << "MAHASISWA REQUIRED" << 0 << "";
    QTest::newRow("no amount") << "" << true << "JUMLAH BEASISWA REQUIRED" << 0 << "";
}

void TestScholarshipForms::awardDialog()
{
    QFETCH(QString, amount);
    QFETCH(bool, pick);
    QFETCH(QString, message);
    QFETCH(int, calls);
    QFETCH(QString, award);
    // Every call of the award function is counted.
    fx.db->exec(QStringLiteral(
        "alter function fn_inputpenerimabeasiswa(bigint, bigint, text, text, text) rename to fn_inputpenerimabeasiswa_asli; "
        "create table uji_panggilan (n serial primary key); "
        "create function fn_inputpenerimabeasiswa(bigint, bigint, text, text, text) returns text language sql as $$ "
        "insert into uji_panggilan default values; select fn_inputpenerimabeasiswa_asli($1, $2, $3, $4, $5) $$"));
    auto *r = recipientsOf(m_fund);
    const QString nim = nimOf(m_new);
    const QString name = q(QStringLiteral("select f_nama from tbl_mahasiswa where f_mahasiswa_id = ") + m_new);
    fx.onDialog<TfrmPenerimaBeasiswa1>(QStringLiteral("frmPenerimaBeasiswa1"), [&](TfrmPenerimaBeasiswa1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("UJI-01"));
        QCOMPARE(d->edtNama->text(), QStringLiteral("DANA UJI"));
        QCOMPARE(d->edtTotal->text(), QStringLiteral("10,000,000"));
        QCOMPARE(d->edtSisa->text(), QStringLiteral("2,000,000"));
        QCOMPARE(d->Remaining(), qint64(2000000));
        // The student can't be typed in; the field is filled by a pick from the lookup.
        QVERIFY(d->edtMahasiswa->isReadOnly());
        if (pick) {
            // Hands over a student as if chosen in the lookup window. The field then shows the
            // name and keeps the id as its hint, so the id is not lost behind the text.
            QVERIFY(DeliverLookupPick(Lookup::Student, 5, {m_new, nim, name}));
            QCOMPARE(d->edtMahasiswa->text(), name);
            QCOMPARE(FieldHint(d->edtMahasiswa), m_new);
        }
        d->edtJumlah->setText(amount);
        d->btnSimpanClick();
        // An amount over the cap is also cleared from the field, unlike after the other outcomes,
        // for which nothing is checked here.
        if (message.startsWith(QLatin1String("BEASISWA TIDAK")))
            QCOMPARE(d->edtJumlah->text(), QString());
    });
    r->btnTambahClick();
    // Rows without %1 pass through the replacement unchanged. Exactly one message is expected in
    // each case.
    QCOMPARE(fx.dialogs->messages(), QStringList{message.replace(QLatin1String("%1"), nim)});
    QCOMPARE(fx.count(QStringLiteral("select count(*) from uji_panggilan")), calls);
    // No award gives an empty text through coalesce, and a doubled award would show as two amounts
    // joined by a comma instead of passing unnoticed.
    QCOMPARE(q(QStringLiteral("select coalesce(string_agg(f_saldoawal::text, ','), '') from tbl_beasiswamhs where "
                              "f_beasiswa_id = %1 and f_mahasiswa_id = %2")
                   .arg(m_fund, m_new)),
             award);
    // The list reloads after an award.
    QCOMPARE(dataRows(r->Grid), award.isEmpty() ? 2 : 3);
}

void TestScholarshipForms::awardBrowseByNimWithinTheProgramme()
{
    const QString nim = nimOf(m_small);
    const QString programme = q(QStringLiteral("select f_progdi_id from tbl_mahasiswa where f_mahasiswa_id = ") + m_small);
    // Any programme but the student's own will do; the lowest id makes the choice repeatable.
    const QString other = q(QStringLiteral("select min(f_progdi_id) from tbl_progdi where f_progdi_id <> ") + programme);
    auto *b = fx.open<TfrmMahasiswaBeasiswa>();
    QCOMPARE(dataRows(b->Grid), 0);
    QVERIFY(!b->edtNPM->isHidden() && b->cmbPeriode->isHidden());
    b->edtNPM->setText(nim);
    SelectColumnComboByKey(b->cmbJurusan, other);
    b->btnBrowseClick();
    // The number is right but the programme is not, so nothing may be found: both conditions have
    // to hold.
    QCOMPARE(dataRows(b->Grid), 0);
    SelectColumnComboByKey(b->cmbJurusan, programme);
    b->btnBrowseClick();
    QVERIFY(b->btnBrowse->isEnabled());
    // A single row, because init picked students without awards and gave this one a single award.
    QCOMPARE(columnTexts(b->Grid, 3), QStringList{nim});
    QCOMPARE(b->Grid->cell(1, 1), QStringLiteral("2026/2027"));
    QCOMPARE(b->Grid->cell(2, 1), QStringLiteral("1"));
    QCOMPARE(b->Grid->cell(6, 1), QStringLiteral("UJI-01"));
    QCOMPARE(b->Grid->cell(7, 1), QStringLiteral("DANA UJI"));
    QCOMPARE(b->Grid->cell(8, 1), QStringLiteral("1,000,000"));
}

void TestScholarshipForms::awardBrowseByPeriodAndClassList()
{
    // The %1 stands for the column to read, so one text serves both the programme and the class
    // list.
    const QString where = QStringLiteral("select %1 from tbl_mahasiswa where f_mahasiswa_id = ") + m_holder;
    const QString programme = q(where.arg(QStringLiteral("f_progdi_id")));
    const QString classList = q(where.arg(QStringLiteral("f_daftarkelas_id")));
    gUserName = QStringLiteral("supervisor");  // every class list offered
    auto *b = fx.open<TfrmMahasiswaBeasiswa>();
    b->cmbKategori->setCurrentIndex(1);
    b->cmbKategoriClick();
    QVERIFY(b->edtNPM->isHidden() && !b->cmbPeriode->isHidden());
    SelectColumnComboByKey(b->cmbJurusan, programme);
    SelectColumnComboByKey(b->cmbDaftarKelas, classList);
    // A class list missing from the combo would leave nothing selected, and the search would no
    // longer test that filter.
    QVERIFY(b->cmbDaftarKelas->itemIndex() >= 0);
    b->cmbPeriode->setCurrentIndex(b->cmbPeriode->findText(QStringLiteral("2026/2027")));
    b->btnBrowseClick();
    // Other students may hold awards under the same filters, so the expected rows come from the
    // view. The order inside string_agg makes the order of the rows part of the comparison.
    const QString expected = q(QStringLiteral(
        "select string_agg(f_npm || ':' || f_kodebeasiswa, ',' order by f_npm, f_thakad, f_semester) from v_beasiswamhs "
        "where f_thakad = '2026/2027' and f_progdi_id = %1 and f_daftarkelas_id = %2")
                                   .arg(programme, classList));
    QStringList shown;
    // Data rows start at 1, below the header, so the last one equals the count.
    for (int r = 1; r <= dataRows(b->Grid); ++r)
        shown << b->Grid->cell(3, r) + QLatin1Char(':') + b->Grid->cell(6, r);
    QCOMPARE(shown.join(QLatin1Char(',')), expected);
    // Two empty texts would also compare equal; this makes sure that the test's own award was
    // really listed.
    QVERIFY(shown.contains(nimOf(m_holder) + QStringLiteral(":UJI-01")));
    // Another period: none of this fund.
    b->cmbPeriode->setCurrentIndex(b->cmbPeriode->findText(QStringLiteral("2025/2026")));
    b->btnBrowseClick();
    QVERIFY(!columnTexts(b->Grid, 6).contains(QStringLiteral("UJI-01")));
}

void TestScholarshipForms::awardBrowsePhotoOf500BytesShowsTheDefault()
{
    // 'ff' repeated 500 times decodes to 500 bytes that are no readable picture.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = decode(repeat('ff', 500), 'hex') where f_mahasiswa_id = ") +
                m_small);
    const QString nim = nimOf(m_small);
    auto *b = fx.open<TfrmMahasiswaBeasiswa>();
    b->edtNPM->setText(nim);
    SelectColumnComboByKey(b->cmbJurusan,
                           q(QStringLiteral("select f_progdi_id from tbl_mahasiswa where f_mahasiswa_id = ") + m_small));
    b->btnBrowseClick();
    // The browse has already written the 500 bytes to the photo file, so the default picture below
    // is due to the content and not to a missing file.
    QCOMPARE(QFileInfo(StudentPhotoPath(nim)).size(), qint64(500));
    // Emptied first, so the picture compared below must have been set by the move to another cell
    // and not left over from the browse.
    b->fotoMhs->clear();
    b->Grid->setCurrentCell(4, 1);
    QVERIFY(SamePicture(b->fotoMhs->pixmap(), m_shell.defaultPhoto()));
}

void TestScholarshipForms::recipientListPicture()
{
    const QString fund = q(QStringLiteral("select f_beasiswa_id from tbl_beasiswa where f_kodebeasiswa = 'BPN-01'"));
    // The fund comes from the reference data, not from init, so its year and semester are read
    // from its row and split at the comma for recipientsOf.
    const QStringList period =
        q(QStringLiteral("select f_thakad || ',' || f_semester from tbl_beasiswa where f_beasiswa_id = ") + fund)
            .split(QLatin1Char(','));
    auto *r = recipientsOf(fund, period[0], period[1].toInt());
    QCOMPARE(dataRows(r->Grid), 2);
    // one award partly used by a paid bill, one not used
    QStringList used = columnTexts(r->Grid, 5);
    // Sorted as text, "0" comes before any amount that starts with a higher digit, so the unused
    // award is first and the partly used one last.
    used.sort();
    QCOMPARE(used.first(), QStringLiteral("0"));
    QVERIFY(used.last() != QStringLiteral("0"));
    // A fixed size keeps the pictures of different runs comparable.
    r->resize(1300, 420);
    r->show();
    // The window has to be on screen before it is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(r));
    r->Grid->setCurrentCell(2, 2);  // the first row keeps its yellow band in view
    const QPixmap shot = r->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("finance_scholarship_recipients.png")));
}

QTEST_MAIN(TestScholarshipForms)
#include "test_scholarship_forms.moc"
