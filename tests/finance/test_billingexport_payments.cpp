// The gateway's payment browse against the database: what the system expects of a payment
// (by billref, by the bill's window, none), the red marking and the sum row, the date range,
// the lines of a double-clicked payment, the first date moving the second, the print's warning.

#include "core/helpers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/unitBrowsePembayaranH2H.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Drives the payment browse form by calling its handlers directly and compares the grid and edit
// fields with values worked out from the database. init() sets up the fixture for each test and
// data row and picks the bill, payment number and expected amount that the tests share. pay() then
// inserts payments of January 2031, browse() opens the form and loads a span of days, and
// rowOfPayment() finds a payment again by its key. The grid shows what the last load found, so a
// payment has to be inserted before the load that should list it.
class TestBillingExportPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(); the database, directory and shell are set up again for
    // each data row.
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void expectedAmount_data();
    void expectedAmount();
    void paymentsMarkedWhereTheyDiffer_data();
    void paymentsMarkedWhereTheyDiffer();
    void sumRowAndDateRange();
    void doubleClickShowsThePaymentsLines();
    void firstDateMovesTheSecond();
    void printReloadsAndWarns();
    void paymentBrowsePicture();

private:
    // Gives back one value as text. pay() also runs its insert through here, so that "returning"
    // hands back the new key.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // A payment on a bank day of January 2031; answers its key.
    QString pay(const QString &nomor, qint64 amount, int day, int status = 1, const QString &billref = {})
    {
        // The padded day goes into the date, the bank's time and the two codes: day 5 gives 05 and
        // the bank time 20310105100000.
        const QString dd = QString::number(day).rightJustified(2, QLatin1Char('0'));
        // The transaction code is J, the day and the amount, so two payments of one day need
        // different amounts to get different codes.
        const QString id = q(QStringLiteral("insert into pembayaran (waktu_transaksi, nomor_pembayaran, "
                                            "kode_unik_transaksi_bank, waktu_transaksi_bank, total_nilai_pembayaran, "
                                            "status_pembayaran, billref, key_val_3) values ('2031-01-%1 10:00', '%2', "
                                            "'J%1%3', '%6', %3, %4, '%5', 'K%1') returning id_record_pembayaran")
                                 .arg(dd, nomor, QString::number(amount), QString::number(status), billref,
                                      QStringLiteral("203101") + dd + QStringLiteral("100000")));
        // Each payment gets two lines, the whole amount as UKT and a SPP line of 0. The
        // double-click test counts both.
        fx.db->exec(QStringLiteral("insert into detil_pembayaran (id_record_pembayaran, deskripsi, nominal) values "
                                   "(%1, 'UKT', %2), (%1, 'SPP', 0)")
                        .arg(id, QString::number(amount)));
        return id;
    }
    TfrmBrowsePembayaranH2H *browse(int firstDay, int lastDay)
    {
        auto *f = fx.open<TfrmBrowsePembayaranH2H>();
        // The first date has to be set before the second, because setting it moves the second to
        // the same day. The other way round, browse(6, 8) would end as 6 to 6.
        f->edtTanggal1->setDate(QDate(2031, 1, firstDay));
        f->edtTanggal2->setDate(QDate(2031, 1, lastDay));
        f->btnBrowseClick();
        return f;
    }
    // Row 0 holds the titles, so a found payment is at 1 or more and -1 means it is not listed.
    int rowOfPayment(const plat::StringGrid *g, const QString &id) const
    {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(TfrmBrowsePembayaranH2H::ColId, r) == id)
                return r;
        return -1;
    }
    // Judges the marking of a whole row by the background of its column 2.
    static bool red(const plat::StringGrid *g, int row) { return g->cellStyle(2, row).background == QColor(Qt::red); }

    RefdataFixture fx;
    // Held by pointer so that each test gets a new directory and cleanup() can delete it with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_root;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    QString m_bill;      // the demo bill
    QString m_nomor;     // its payment number
    // What the ledger says the bill is worth; read in init() and taken as the right answer by the
    // tests.
    qint64 m_expected = 0;
};

void TestBillingExportPayments::init()
{
    // Must come first, as the queries below run through the fixture.
    fx.setUp();
    m_root = std::make_unique<QTemporaryDir>();
    // The closing slash is needed because file names are appended to this directory as they are.
    gCdsDir = m_root->path() + QLatin1Char('/');
    SetShell(&m_shell);
    m_bill = q(QStringLiteral("select min(id_record_tagihan) from tagihan"));
    m_nomor = q(QStringLiteral("select nomor_pembayaran from tagihan where id_record_tagihan = ") + m_bill);
    // Adds up the ledger balances behind the bill's lines, so the expected amount does not come
    // from the function under test.
    m_expected = q(QStringLiteral("select sum(k.f_nilaisaldo) from detil_tagihan d join tbl_keuangan k using "
                                  "(f_keuangan_id) where d.id_record_tagihan = ") + m_bill)
                     .toLongLong();
    // With an expected amount of 0, a bill that is found and one that is not would give the same
    // answer.
    QVERIFY(m_expected > 0);
}

void TestBillingExportPayments::cleanup()
{
    // The shell is a member of this class that the program holds by pointer, so it is taken back
    // before the rest is undone.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

void TestBillingExportPayments::expectedAmount_data()
{
    QTest::addColumn<QString>("nomor");    // "bill": the bill's payment number
    QTest::addColumn<QString>("tanggal");
    QTest::addColumn<QString>("billref");  // "bill": the bill's key
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("open");     // the bill's window has no "start" or no "end" ('' both)
    // The date lies far outside the window, so only the billref can lead to the bill.
    QTest::newRow("by billref") << "bill" << "01/01/1990" << "bill" << true << "";
    QTest::newRow("by the window of the date") << "bill" << "31/01/2031" << "" << true << "";
    // The date and the billref both fit, but the number does not: a billref counts only together
    // with its own payment number.
    QTest::newRow("billref of another number") << "XYZ" << "15/01/2031" << "bill" << false << "";
    QTest::newRow("no billref, a date outside the window") << "bill" << "01/01/1990" << "" << false << "";
    // An empty date and a billref that is not a number must give 0 and not an error.
    QTest::newRow("no date, no billref") << "bill" << "" << "abc" << false << "";
    QTest::newRow("a window without a start, a date before its end") << "bill" << "01/01/1990" << "" << true << "start";
    QTest::newRow("a window without an end, a date after its start") << "bill" << "01/01/2040" << "" << true << "end";
    QTest::newRow("a window without an end, a date before its start") << "bill" << "01/01/1990" << "" << false << "end";
}

void TestBillingExportPayments::expectedAmount()
{
    QFETCH(QString, nomor);
    QFETCH(QString, tanggal);
    QFETCH(QString, billref);
    QFETCH(bool, found);
    QFETCH(QString, open);
    // Unless the row leaves an end open, the window is 1 January 2031 08:00 to 31 January 23:59,
    // which puts the date 31/01/2031 on its last day.
    fx.db->exec(QStringLiteral("update tagihan set waktu_berlaku = %1, waktu_berakhir = %2 where id_record_tagihan = %3")
                    .arg(open == QLatin1String("start") ? QStringLiteral("null") : QStringLiteral("'2031-01-01 08:00'"),
                         open == QLatin1String("end") ? QStringLiteral("null") : QStringLiteral("'2031-01-31 23:59'"),
                         m_bill));
    const QString answer = CallServerFunction(
        QStringLiteral("select fn_cekjumlahh2hmitra(:nomor, :tanggal, :billref, 'x')"),
        {{QStringLiteral("nomor"), nomor == QLatin1String("bill") ? m_nomor : nomor},
         {QStringLiteral("tanggal"), tanggal},
         {QStringLiteral("billref"), billref == QLatin1String("bill") ? m_bill : billref}});
    // An empty answer also reads as 0 here.
    QCOMPARE(answer.toLongLong(), found ? m_expected : 0);
    // A payment with nothing noted of it is weighed the same way.
    QCOMPARE(CallServerFunction(QStringLiteral("select fn_cekjumlahh2hmitra(:nomor, :tanggal, :billref, 'x', -1)"),
                                {{QStringLiteral("nomor"), nomor == QLatin1String("bill") ? m_nomor : nomor},
                                 {QStringLiteral("tanggal"), tanggal},
                                 {QStringLiteral("billref"), billref == QLatin1String("bill") ? m_bill : billref}}),
             answer);
}

void TestBillingExportPayments::paymentsMarkedWhereTheyDiffer_data()
{
    QTest::addColumn<QString>("nomor");  // "bill": the bill's number
    QTest::addColumn<qint64>("less");    // paid less than expected by
    QTest::addColumn<bool>("billref");
    QTest::addColumn<bool>("isRed");
    QTest::newRow("as expected keeps the band") << "bill" << qint64(0) << true << false;
    QTest::newRow("a difference is red") << "bill" << qint64(50000) << true << true;
    // The payment is the full m_expected, but without a bill 0 is expected, so the two amounts
    // differ.
    QTest::newRow("no bill: nothing expected, red") << "X1234" << qint64(0) << false << true;
    // Has the same difference as the row above; only the length of the number keeps it from
    // turning red.
    QTest::newRow("2-character number is never red") << "PM" << qint64(0) << false << false;
}

void TestBillingExportPayments::paymentsMarkedWhereTheyDiffer()
{
    QFETCH(QString, nomor);
    QFETCH(qint64, less);
    QFETCH(bool, billref);
    QFETCH(bool, isRed);
    // Paid on day 5 with status 1, the status that the browse lists.
    const QString id = pay(nomor == QLatin1String("bill") ? m_nomor : nomor, m_expected - less, 5, 1,
                           billref ? m_bill : QString());
    auto *f = browse(5, 5);
    const int row = rowOfPayment(f->Grid, id);
    QVERIFY(row > 0);
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColBayar, row), FormatThousands(QString::number(m_expected - less)));
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColTarvesk, row),
             FormatThousands(QString::number(billref ? m_expected : 0)));
    QCOMPARE(red(f->Grid, row), isRed);
    // Unmarked rows alternate: odd ones have the cream 255, 251, 240 and even ones are white.
    if (!isRed)
        QCOMPARE(f->Grid->cellStyle(2, row).background, row % 2 == 1 ? QColor(255, 251, 240) : QColor(Qt::white));
    // The mask drops the vertical part of the alignment, leaving only left or right to compare.
    QCOMPARE(f->Grid->cellAlignment(TfrmBrowsePembayaranH2H::ColBayar, row) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(f->Grid->cellAlignment(2, row) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestBillingExportPayments::sumRowAndDateRange()
{
    const QString first = pay(m_nomor, m_expected, 6, 1, m_bill);
    const QString last = pay(m_nomor, m_expected - 1000, 8, 1, m_bill);
    // Lies inside the days browsed but has status 0, so it must be neither listed nor summed.
    const QString unpaid = pay(m_nomor, 777, 7, 0, m_bill);
    // Paid, but one day after the last day browsed.
    const QString after = pay(m_nomor, 555, 9, 1, m_bill);
    auto *f = browse(6, 8);
    QVERIFY(rowOfPayment(f->Grid, first) > 0);
    QVERIFY(rowOfPayment(f->Grid, last) > 0);
    QCOMPARE(rowOfPayment(f->Grid, unpaid), -1);
    QCOMPARE(rowOfPayment(f->Grid, after), -1);
    const int sum = f->SumRow();
    // Titles in row 0, the two payments in rows 1 and 2, the sum in row 3.
    QCOMPARE(sum, 3);
    QCOMPARE(f->Grid->rowCount(), 4);
    // m_expected plus m_expected - 1000; the 777 and 555 of the payments left out would show up
    // here.
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColBayar, sum), FormatThousands(QString::number(2 * m_expected - 1000)));
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColTarvesk, sum), FormatThousands(QString::number(2 * m_expected)));
    // The totals differ by the 1000 that the second payment falls short, which marks the sum row
    // too.
    QVERIFY(red(f->Grid, sum));
    QCOMPARE(f->Grid->cell(0, 1), QStringLiteral("1"));
    QCOMPARE(f->Grid->cell(0, sum), QString());
    QVERIFY(QFileInfo::exists(gCdsDir + QStringLiteral("rptPembayaranH2HRealtime.cds")));
    // A sort on a title keeps the sum row last.
    f->Grid->sortByColumn(TfrmBrowsePembayaranH2H::ColBayar, Qt::AscendingOrder);
    f->GridClickSort();
    QCOMPARE(f->SumRow(), 3);
    // The payment that is 1000 short is the smaller one, so ascending order brings it to row 1.
    QCOMPARE(f->Grid->cell(TfrmBrowsePembayaranH2H::ColId, 1), last);
    // Equal totals: the sum row keeps its band.
    fx.db->exec(QStringLiteral("update pembayaran set total_nilai_pembayaran = %1 where id_record_pembayaran = %2")
                    .arg(QString::number(m_expected), last));
    // The update changed only the database; the load brings it into the grid, and both totals
    // become 2 * m_expected.
    f->btnBrowseClick();
    QVERIFY(!red(f->Grid, f->SumRow()));
    // A first date after the second lists nothing.
    f->edtTanggal1->setDate(QDate(2031, 1, 8));
    // Setting the first date has just moved this one to the 8th, so it must be put back to the 6th
    // afterwards to get a reversed range.
    f->edtTanggal2->setDate(QDate(2031, 1, 6));
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
    // Without payments there is no sum row, and -1 must not be used as a row index.
    QCOMPARE(f->SumRow(), -1);
}

void TestBillingExportPayments::doubleClickShowsThePaymentsLines()
{
    const QString id = pay(m_nomor, 1234567, 10, 1, m_bill);
    // A second payment on the same day shows that the child grid is limited to the one clicked.
    pay(m_nomor, 5000, 10, 1, m_bill);
    auto *f = browse(10, 10);
    // The title and the sum row change nothing.
    f->Grid->setCurrentCell(2, f->SumRow());
    f->GridDblClickCell();
    QVERIFY(f->edtNIM->text().isEmpty());
    QVERIFY(f->GridChild->isEmptyList());
    const int row = rowOfPayment(f->Grid, id);
    f->Grid->setCurrentCell(2, row);
    f->GridDblClickCell();
    QCOMPARE(f->edtNIM->text(), m_nomor);
    QCOMPARE(f->edtKey->text(), m_bill);
    // J, day 10 and the amount 1234567, as pay() builds the code.
    QCOMPARE(f->edtNoJurnal->text(), QStringLiteral("J101234567"));
    QCOMPARE(f->edtKeyCamaru->text(), QStringLiteral("K10"));
    // Both lines from pay() are listed, including the one of 0.
    QCOMPARE(dataRows(f->GridChild), 2);
    QCOMPARE(f->GridChild->cell(2, 1), id);
    QCOMPARE(f->GridChild->cell(3, 1), QStringLiteral("UKT"));
    // The child grid shows the plain number, while the payment grid groups its thousands.
    QCOMPARE(f->GridChild->cell(4, 1), QStringLiteral("1234567"));
    // An empty list: nothing.
    auto *empty = browse(20, 20);
    empty->Grid->setCurrentCell(2, 1);
    empty->GridDblClickCell();
    QVERIFY(empty->edtNIM->text().isEmpty());
}

void TestBillingExportPayments::firstDateMovesTheSecond()
{
    auto *f = fx.open<TfrmBrowsePembayaranH2H>();
    QCOMPARE(f->edtTanggal1->date(), QDate::currentDate());
    QCOMPARE(f->cmbFilter->currentText(), QStringLiteral("Seluruhnya"));
    f->edtTanggal1->setDate(QDate(2031, 1, 3));
    QCOMPARE(f->edtTanggal2->date(), QDate(2031, 1, 3));
    f->edtTanggal2->setDate(QDate(2031, 1, 9));
    // The link works one way: changing the second date leaves the first alone.
    QCOMPARE(f->edtTanggal1->date(), QDate(2031, 1, 3));
}

void TestBillingExportPayments::printReloadsAndWarns()
{
    auto *f = browse(11, 11);
    QVERIFY(f->Grid->isEmptyList());
    // Inserted after the load and with no new browse, so the row can appear only if the print
    // handler loads again.
    const QString id = pay(m_nomor, 1000, 11, 1, m_bill);
    f->BitBtn2Click();
    QVERIFY(rowOfPayment(f->Grid, id) > 0);
    // Compares the whole list, so a second message would fail as well.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("MAAF, BELUM ADA LAPORAN SELURUHNYA")});
}

void TestBillingExportPayments::paymentBrowsePicture()
{
    auto *f = fx.open<TfrmBrowsePembayaranH2H>();
    // The picture uses payments already in the demo data, not ones made by pay().
    f->edtTanggal1->setDate(QDate(2026, 12, 1));
    f->edtTanggal2->setDate(QDate(2026, 12, 3));
    f->btnBrowseClick();
    // Row 4 follows the title row and three payments; other demo data would change both this
    // number and the picture.
    QCOMPARE(f->SumRow(), 4);  // the demo's three paid payments
    f->Grid->setCurrentCell(1, 1);  // the payment as expected; the short one below shows red
    f->GridDblClickCell();
    f->resize(2300, 520);
    f->show();
    // The window has to be on screen before it is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QPixmap shot = f->grab();
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("finance_h2h_payments.png")));
}

QTEST_MAIN(TestBillingExportPayments)
#include "test_billingexport_payments.moc"
