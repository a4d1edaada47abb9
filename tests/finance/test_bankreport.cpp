// The partner bank revenue report: the server's staging rows and print columns over a small
// fixture of its own (an account of group 1 and codes of its own), the window's tree, print
// and workbook, and the client's check of the stored print columns.

#include "core/fillers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "finance/fileopener.h"
#include "finance/registerforms.h"
#include "finance/unitLaporanBankKerjasama.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/report.h"
#include "tests/finance/finreporttest.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
// The key of the account init() inserts as f_rekeningbank_id 7. It is text because it serves both
// as a combo key and as a piece of the SQL that pay() builds.
const QString kAccount = QStringLiteral("7");
// Stands in for the desktop so that an export starts no program: open() notes the path and answers
// with `taken`. A test installs it as a local variable, which is why cleanup() must clear the
// pointer before the next test runs.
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

// Qt Test runs init() and cleanup() around every test and every data row. init() inserts the same
// fixed ids each time, so it relies on setUpLedger() handing it a ledger without them. Tests pay
// lines in, load the window, then compare the staged view, the window's model and the print rows.
class TestBankReport : public FinReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup()
    {
        SetFileOpener(nullptr);
        tearDownReports();
    }

    void stagingRows_data();
    void stagingRows();
    void accountsBelowTenKeepTheirRowsApart();
    void printColumns_data();
    void printColumns();
    void whitelist_data();
    void whitelist();
    void secondLoadRebuildsTheColumns();
    void failedLoadLeavesBrowseUsable();
    void workbookAndDates();
    void demoLoadPicture();

private:
    // A paid line into `account` of the fixture student 27F01 (or `nim`).
    void pay(int type, qint64 amount, const QString &date, const QString &receipt, const QString &account = kAccount,
             const QString &nim = QStringLiteral("27F01"));
    // Finance types of their own under the first `n` revenue codes, each paid 1,000 x its number.
    void payUnderCodes(int n);
    TfrmLaporanBankKerjasama *load(const QDate &from, const QDate &to, int cohortIndex = 0);
    QStringList viewColumn(const char *column) const;
};

void TestBankReport::init()
{
    setUpLedger();
    // The staging rows are kept per user id. viewColumn() reads userid '3', so this number and
    // that query must change together.
    gPasswordId = 3;
    // The three groups matter: 7 (group 1) and 8 (group 5) must appear in the window's bank list
    // and 9 (group 4) must not, which demoLoadPicture() checks. Account 8 also takes the payment
    // that has to stay out of account 7's report.
    q(QStringLiteral("insert into tbl_rekeningbank (f_rekeningbank_id, f_namabank, f_kodebank, f_kelompok) values "
                     "(7, 'BANK UJI KERJASAMA', '000', 1), (8, 'BANK UJI LAIN', '001', 5), (9, 'BANK NON MITRA', '002', 4)"));
    // A type without revenue code.
    q(QStringLiteral("insert into tbl_jeniskeuangan (f_jeniskeuangan_id, f_kodejeniskeuangan, f_jeniskeuangan) "
                     "values (90, '90', 'Biaya Tanpa Kode')"));
}

void TestBankReport::pay(int type, qint64 amount, const QString &date, const QString &receipt, const QString &account,
                         const QString &nim)
{
    // The row is selected from the student, so an unknown `nim` inserts nothing and raises no
    // error. f_tahap is the number of lines the year already has, which gives successive payments
    // 0, 1, 2 and so on and keeps two lines of one type and student apart.
    q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                     "f_tahap, f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, f_rekeningbank_id) select %1, "
                     "f_mahasiswa_id, '2028/2029', 1, 1, (select count(*) from tbl_keuangan where f_thakad = '2028/2029'), %2, 1, '%3', date '%4', %5 "
                     "from tbl_mahasiswa where f_npm = '%6'")
          .arg(type)
          .arg(amount)
          .arg(receipt, date, account, nim));
}

void TestBankReport::payUnderCodes(int n)
{
    // The type id is 100 plus the code's order number, which the loop below depends on: f_urutan
    // has to run 1, 2, 3 without a gap. With n = 3, types 101, 102 and 103 are paid 1000, 2000 and
    // 3000; with n = 0 nothing is inserted.
    q(QStringLiteral("insert into tbl_jeniskeuangan (f_jeniskeuangan_id, f_kodejeniskeuangan, f_jeniskeuangan, f_kodeakun) "
                     "select 100 + f_urutan, 'K' || f_urutan, 'Kode ' || f_kodeakun, f_kodeakun from tbl_akunpendapatan "
                     "where f_urutan <= %1")
          .arg(n));
    for (int k = 1; k <= n; ++k)
        pay(100 + k, 1000 * k, QStringLiteral("2028-03-01"), QStringLiteral("KW-K"));
}

QStringList TestBankReport::viewColumn(const char *column) const
{
    // string_agg skips nulls, so coalesce keeps a place for each row, such as the total row's
    // missing date. The column name goes in as it is, so a code needs its own double quotes. An
    // empty view yields an empty text, which split() turns into a list of one empty string, not an
    // empty list.
    return q(QStringLiteral("select string_agg(coalesce(%1::text, ''), '|' order by id) from v_laporanpenerimaanbank "
                            "where userid = '3'")
                 .arg(QLatin1String(column)))
        .split(QLatin1Char('|'));
}

// Opens the window on account 7, fills every input and then calls the browse handler directly, so
// the rows are staged when it returns. Payments a caller wants to see must therefore be on
// kAccount.
TfrmLaporanBankKerjasama *TestBankReport::load(const QDate &from, const QDate &to, int cohortIndex)
{
    auto *f = fx.open<TfrmLaporanBankKerjasama>();
    SelectColumnComboByKey(f->cmbBank, kAccount);
    f->edtTanggal1->setDate(from);
    f->edtTanggal2->setDate(to);
    f->cmbAngkatan->setCurrentIndex(cohortIndex);
    f->btnBrowseClick();
    return f;
}

void TestBankReport::stagingRows_data()
{
    QTest::addColumn<QString>("cohort");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("expected");
    // 27F01 (cohort 2027): two receipts on 1 March, one on 5 March, one on 6 March (after the
    // range) and one on 1 March into another account; 27F04 (cohort 2027) pays on 28 February.
    QTest::newRow("all cohorts: both ends in, another account out")
        << "Semua Angkatan" << "tanggal"
        << QStringList{"28/02/2028", "01/03/2028", "01/03/2028", "05/03/2028", ""};
    // The total is 400000 + 1000000 + 250000 + 75000 = 1725000. The 900000 of 6 March and the
    // 800000 paid into account 8 would show up here if the range or the account filter let them
    // through.
    QTest::newRow("two receipts of one day: two rows") << "Semua Angkatan" << "total"
                                                       << QStringList{"400000", "1000000", "250000", "75000", "1725000"};
    // Type 90 from init() carries no f_kodeakun, so its 250000 falls to 7199 and the other rows
    // hold 0 there rather than null.
    QTest::newRow("a type without code under 7199") << "Semua Angkatan" << "\"7199\""
                                                    << QStringList{"0", "0", "250000", "0", "250000"};
    QTest::newRow("UKT under 7101") << "Semua Angkatan" << "\"7101\""
                                    << QStringList{"400000", "1000000", "0", "0", "1400000"};
    QTest::newRow("the total row last") << "Semua Angkatan" << "jurusan"
                                        << QStringList{"S1 Manajemen", "S1 Teknik Informatika", "S1 Teknik Informatika",
                                                       "S1 Teknik Informatika", "TOTAL"};
    // Without payments there is no total row either: the one empty string is how viewColumn()
    // reports an empty view.
    QTest::newRow("a cohort without payments") << "2026" << "nim" << QStringList{""};
}

void TestBankReport::stagingRows()
{
    QFETCH(QString, cohort);
    QFETCH(QString, column);
    QFETCH(QStringList, expected);
    pay(1, 1000000, QStringLiteral("2028-03-01"), QStringLiteral("KW-A"));
    pay(90, 250000, QStringLiteral("2028-03-01"), QStringLiteral("KW-B"));
    pay(2, 75000, QStringLiteral("2028-03-05"), QStringLiteral("KW-C"));
    pay(1, 900000, QStringLiteral("2028-03-06"), QStringLiteral("KW-D"));
    pay(1, 800000, QStringLiteral("2028-03-01"), QStringLiteral("KW-E"), QStringLiteral("8"));
    pay(1, 400000, QStringLiteral("2028-02-28"), QStringLiteral("KW-F"), kAccount, QStringLiteral("27F04"));
    auto *f = fx.open<TfrmLaporanBankKerjasama>();
    SelectColumnComboByKey(f->cmbBank, kAccount);
    f->edtTanggal1->setDate(QDate(2028, 2, 28));
    f->edtTanggal2->setDate(QDate(2028, 3, 5));
    // Chosen by its text, since the data rows name the cohort and not its place in the list.
    SelectComboByText(f->cmbAngkatan, cohort);
    f->btnBrowseClick();
    QCOMPARE(viewColumn(column.toLatin1().constData()), expected);
    // A list of one entry can only be the empty view, because any payment brings a total row and
    // so at least two entries.
    QCOMPARE(f->model->rowCount(), expected.size() == 1 ? 0 : expected.size());
    QVERIFY(f->btnCetak->isEnabled());
    QCOMPARE(f->windowTitle(), QStringLiteral("Laporan Penerimaan Bank"));
}

void TestBankReport::accountsBelowTenKeepTheirRowsApart()
{
    pay(1, 1000000, QStringLiteral("2028-03-01"), QStringLiteral("KW-A"));
    pay(2, 75000, QStringLiteral("2028-03-05"), QStringLiteral("KW-C"));
    // Account 3 loads through the program's connection, account 4 a shorter range on another.
    auto *f = load(QDate(2028, 3, 1), QDate(2028, 3, 5));
    QCOMPARE(f->model->rowCount(), 3);
    // Stages 1 March alone for user 4, straight through the server function. That gives one
    // payment and the total, two rows, while user 3's two payments and total must still be three
    // afterwards.
    q(QStringLiteral("select fn_laporan_penerimaan_per_bank_2016('7', '01/03/2028', '01/03/2028', '4', '0', '0')"));
    QCOMPARE(q(QStringLiteral("select count(*) from v_laporanpenerimaanbank where userid = '4'")), QStringLiteral("2"));
    QCOMPARE(q(QStringLiteral("select count(*) from v_laporanpenerimaanbank where userid = '3'")), QStringLiteral("3"));
    // Account 3's print rows are its own.
    f->BuildPrintSnapshot();
    // The print rows leave out the total row as well as user 4's copy of the 1000000 payment.
    QCOMPARE(values(f->cdsRs, "f_jumlahtotal"), (QStringList{"1000000", "75000"}));
}

void TestBankReport::printColumns_data()
{
    QTest::addColumn<int>("codes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("dataColumns");
    QTest::newRow("three codes: f1..f3, fillers to f_data_15")
        << 3 << QStringList{"7101", "7102", "7103", "", "", "", "", "", "", "", "", "", "", "", ""} << 15;
    QTest::newRow("no codes: f_data_1..15 all 0") << 0 << QStringList(15, QString()) << 15;
    // The sixteenth code gets its amount column f_data_16 but no title, since the titles read back
    // are f1 to f15.
    QTest::newRow("sixteen codes: 15 titles, 16 columns")
        << 16
        << QStringList{"7101",   "7102",   "7103",   "7104",   "7105", "7106.1", "7108", "7108.1",
                       "7108.2", "7109",   "7109.1", "7109.2", "7109.3", "7110.1", "7110.2"}
        << 16;
}

void TestBankReport::printColumns()
{
    QFETCH(int, codes);
    QFETCH(QStringList, titles);
    QFETCH(int, dataColumns);
    payUnderCodes(codes);
    auto *f = load(QDate(2028, 3, 1), QDate(2028, 3, 1));
    // The preview is modal and would block the test; the handler ends it at once.
    fx.dialogs->modalHandlers[QStringLiteral("ReportPreviewWindow")] = [](QWidget *) { return 0; };
    f->PrintPreview1Click();
    QStringList got;
    for (int k = 1; k <= 15; ++k)
        got << f->frReport1->variable(QStringLiteral("f") + QString::number(k)).toString();
    QCOMPARE(got, titles);
    int data = 0;
    for (int c = 0; c < f->cdsRs->fieldCount(); ++c)
        data += f->cdsRs->fieldName(c).startsWith(QLatin1String("f_data_")) ? 1 : 0;
    QCOMPARE(data, dataColumns);
    QCOMPARE(gCdsFile, QStringLiteral("rptPenerimaanBankFinal.cds"));
    // Printed again by the same user: the same titles, no error.
    f->PrintPreview1Click();
    QVERIFY2(fx.dialogs->errors().isEmpty(), qPrintable(fx.dialogs->errors().join('\n')));
    got.clear();
    for (int k = 1; k <= 15; ++k)
        got << f->frReport1->variable(QStringLiteral("f") + QString::number(k)).toString();
    QCOMPARE(got, titles);
    // With no codes nothing was paid, so there is no print row for the field checks below to read.
    if (codes == 0) {
        QCOMPARE(f->cdsRs->rowCount(), 0);
        return;
    }
    // f_data_k holds code k's amount; the fillers 0.
    f->cdsRs->first();
    QCOMPARE(f->cdsRs->field(QStringLiteral("f_data_1")).asString(), QStringLiteral("1000"));
    // The last code's amount is 1000 times its number: 3000 in f_data_3 for three codes, 16000 in
    // f_data_16 for sixteen.
    QCOMPARE(f->cdsRs->field(QStringLiteral("f_data_") + QString::number(codes)).asString(), QString::number(1000 * codes));
    // Limited to fewer than 15 codes because with sixteen, f_data_15 is no filler but holds the
    // fifteenth code's amount.
    if (codes < 15)
        QCOMPARE(f->cdsRs->field(QStringLiteral("f_data_15")).asString(), QStringLiteral("0"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("kode")).toString(), QStringLiteral("000"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("bank")).toString(), QStringLiteral("BANK UJI KERJASAMA"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("tanggal")).toString(),
             QStringLiteral("01/03/2028  s/d 01/03/2028 "));
    if (codes == 3) {
        // The print date changes daily and the stored CSV does not, so it is fixed after printing
        // and before the comparison.
        f->frReport1->setVariable(QStringLiteral("cetak"), QStringLiteral("01 Januari 2030 "));  // in place of today
        QVERIFY(printMatches(f->frReport1, QStringLiteral("rptPenerimaanBank1.csv")));
    }
}

void TestBankReport::whitelist_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("a code") << "f_7101" << "f_data_1" << true;
    QTest::newRow("a code with a dot") << "f_7106.1" << "f_data_2" << true;
    // The report has 42 code columns, so f_data_42 is the highest name allowed and f_data_43 below
    // is the first one refused.
    QTest::newRow("the last name") << "f_7199" << "f_data_42" << true;
    QTest::newRow("a statement in the field") << "f_7101 from x; --" << "f_data_1" << false;
    QTest::newRow("another column") << "f_nama" << "f_data_1" << false;
    QTest::newRow("a name beyond the codes") << "f_7101" << "f_data_43" << false;
    QTest::newRow("a statement in the name") << "f_7101" << "f_data_1, f_nim" << false;
}

void TestBankReport::whitelist()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(bool, passes);
    const QList<BankPrintField> rows{{field, name}};
    if (!passes) {
        // The refusal has to come while the column list is being built, before its text can become
        // part of a statement.
        QVERIFY_THROWS_EXCEPTION(plat::Error, BankPrintColumnList(rows));
        return;
    }
    const QString list = BankPrintColumnList(rows);
    // The field must be quoted, since a code such as f_7106.1 holds a dot that SQL would otherwise
    // read as a qualified name. That row has to start with "f_7106.1" as f_data_2; what follows in
    // the list is left open here.
    QVERIFY2(list.startsWith(QLatin1Char('"') + field + QStringLiteral("\" as ") + name), qPrintable(list));
}

void TestBankReport::secondLoadRebuildsTheColumns()
{
    pay(1, 1000000, QStringLiteral("2028-03-01"), QStringLiteral("KW-A"));
    auto *f = load(QDate(2028, 3, 1), QDate(2028, 3, 1));
    // tanggal .. nim, 42 codes, total, userid, id
    QCOMPARE(f->model->columnCount(), 50);
    QCOMPARE(f->model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7101"));
    QCOMPARE(f->model->headerData(47, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("total"));
    QCOMPARE(f->model->index(0, 5).data().toString(), QStringLiteral("1,000,000"));
    QCOMPARE(f->model->index(0, 6).data().toString(), QStringLiteral("0"));
    QVERIFY(f->VST5->columnWidth(0) > 20);
    // A day without payments. The second load must replace the columns: 50 again, neither added to
    // the earlier ones nor lost because no row came back, and printing stays possible.
    f->edtTanggal1->setDate(QDate(2030, 1, 1));
    f->edtTanggal2->setDate(QDate(2030, 1, 1));
    f->btnBrowseClick();
    QCOMPARE(f->model->rowCount(), 0);
    QCOMPARE(f->model->columnCount(), 50);
    QVERIFY(f->btnCetak->isEnabled());
}

void TestBankReport::failedLoadLeavesBrowseUsable()
{
    auto *f = fx.open<TfrmLaporanBankKerjasama>();
    f->cmbBank->setCurrentIndex(-1);  // no account: the server refuses
    // A real click instead of a call to the handler, so the button's own connection and enabled
    // state are part of the test.
    f->btnBrowse->click();
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY(f->btnBrowse->isEnabled());
    // Nothing was loaded, so there is nothing to print. After a successful load the button is
    // enabled even when no row came back.
    QVERIFY(!f->btnCetak->isEnabled());
}

void TestBankReport::workbookAndDates()
{
    RecordingOpener opener;
    SetFileOpener(&opener);
    pay(1, 1000000, QStringLiteral("2028-03-01"), QStringLiteral("KW-A"));
    pay(2, 75000, QStringLiteral("2028-03-05"), QStringLiteral("KW-C"));
    auto *f = load(QDate(2028, 3, 1), QDate(2028, 3, 5));
    f->ExportKeExcel1Click();
    // The file name carries both dates as day, month and year around SD: 1 and 5 March 2028 give
    // 01032028SD05032028.
    QCOMPARE(opener.opened, QStringList{gCdsDir + QStringLiteral("LapBank01032028SD05032028.xlsx")});
    QVERIFY(QFileInfo::exists(opener.opened.value(0)));
    // No total row in the workbook's rows: two payments.
    QCOMPARE(f->cdsRs->rowCount(), 2);
    QCOMPARE(gCdsFile, QStringLiteral("rptPenerimaanBank2.cds"));
    // Leaving the first date copies it into the second, also over a later one.
    f->edtTanggal1->setDate(QDate(2028, 1, 1));
    // Called directly, because setDate() does not move the focus and so would not trigger the
    // leave handler. The second date stood at 5 March and has to fall back to 1 January.
    f->edtTanggal1Exit();
    QCOMPARE(f->edtTanggal2->date(), QDate(2028, 1, 1));
}

void TestBankReport::demoLoadPicture()
{
    auto *f = fx.open<TfrmLaporanBankKerjasama>();
    // Partner accounts only: groups 1, 2, 3 and 5.
    QStringList banks;
    for (int r = 0; r < f->cmbBank->count(); ++r)
        banks << f->cmbBank->columnText(0, r);
    QVERIFY(banks.contains(QStringLiteral("3")));
    QVERIFY(banks.contains(QStringLiteral("8")));
    QVERIFY(!banks.contains(QStringLiteral("9")));
    QVERIFY(!banks.contains(QStringLiteral("1")));
    // Account 3 and its October 2026 payments come with the database, as this test pays nothing in
    // itself. At least one payment and the total row make up the two rows expected below.
    SelectColumnComboByKey(f->cmbBank, QStringLiteral("3"));
    f->edtTanggal1->setDate(QDate(2026, 10, 1));
    f->edtTanggal2->setDate(QDate(2026, 10, 31));
    f->cmbAngkatan->setCurrentIndex(0);
    f->btnBrowseClick();
    QVERIFY(f->model->rowCount() >= 2);
    f->resize(1200, 600);
    f->show();
    // Lets the shown window handle its pending layout and paint events before grab() takes the
    // picture.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("bank_report_demo.png"), m_root->path()));
}

QTEST_MAIN(TestBankReport)
#include "test_bankreport.moc"
