// The finance report family driven through its windows over a small ledger of its own: each
// member's snapshot and print against its reference, its variables, the paid list's
// all-types entry, the class list moving the period, a large fund and the payments report's
// period title.

#include "core/fillers.h"
#include "core/session.h"
#include "finance/financereports.h"
#include "finance/registerforms.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "scratchdb/oracles.h"
#include "tests/finance/finreporttest.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QtTest>

// Puts nine finance report windows through one path and checks what they show. open() turns a kind
// into its window; run() sets the filters, browses and fixes the print date, and the tests then
// read the result rows, the report variables, the snapshot file and the print. setUpLedger runs
// before a test row and tearDownReports after it, so a test may add or change ledger lines before
// it browses. The cohort test replaces fixed expected values with SQL sums over the same ledger,
// taken again after three rounds of changes.
class TestFinReportFamily : public FinReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init() { setUpLedger(); }
    void cleanup() { tearDownReports(); }

    void memberMatchesItsReference_data();
    void memberMatchesItsReference();
    void variables_data();
    void variables();
    void paidListAllTypesPassesZeroAndSkipsZeroBills();
    void classListMovesThePeriod();
    void paymentsPeriodFilterAndTitle();
    void previewPicture();
    void cohortListsEqualPlainSums_data();
    void cohortListsEqualPlainSums();

private:
    // The test tables carry a kind as int and the tests cast it back with Kind(kind), so the enum
    // needs no metatype of its own. The order of the names carries no meaning. A new kind needs a
    // case in open() and, if it has filters of its own, one in run().
    enum Kind { Payments, Scholarship, Donor, PaidPerProgramme, Paid, Unpaid, Counts, Faculty, Institution };
    TFinanceReportWindow *open(Kind kind);
    // The window of `kind` on the fixture's class list and period, printed.
    TFinanceReportWindow *run(Kind kind);
    // The period of the fixture: its year, the first semester, regular lectures.
    static void choosePeriod(TFinanceReportWindow *f);
};

// The switch has no default, so a compiler can warn when a kind is added without its window. The
// nullptr at the end is reached only by a value outside the enum; callers rely on a real window
// and use the result at once.
TFinanceReportWindow *TestFinReportFamily::open(Kind kind)
{
    switch (kind) {
    case Payments:
        return fx.open<TfrmReportKeuanganBayarPerJurusan>();
    case Scholarship:
        return fx.open<TfrmReportKeuanganBeasiswa>();
    case Donor:
        return fx.open<TfrmReportKeuanganDonor>();
    case PaidPerProgramme:
        return fx.open<TfrmReportKeuanganRekapBayarMhs>();
    case Paid:
        return fx.open<TfrmReportKeuanganBayarPerJurusanLunas>();
    case Unpaid:
        return fx.open<TfrmReportKeuanganBayarPerJurusanTidakLunas>();
    case Counts:
        return fx.open<TfrmReportKeuanganBayarLTL>();
    case Faculty:
        return fx.open<TfrmReportKeuanganFakultas>();
    case Institution:
        return fx.open<TfrmReportKeuanganRUVO>();
    }
    return nullptr;
}

// The year is found by its text, the semester and lecture kind by position. A window without a
// semester box leaves cmbSemester null, and that one check stands for cmbPerkuliahan too, so a
// window with the first box must also have the second.
void TestFinReportFamily::choosePeriod(TFinanceReportWindow *f)
{
    SelectComboByText(f->cmbThakad, finreport::kYear);
    if (f->cmbSemester) {
        f->cmbSemester->setCurrentIndex(0);
        f->cmbPerkuliahan->setCurrentIndex(0);
    }
}

TFinanceReportWindow *TestFinReportFamily::run(Kind kind)
{
    TFinanceReportWindow *f = open(kind);
    // The class list comes before the period because its click handler refills the semester box
    // and moves the year, as classListMovesThePeriod shows. With the order turned round, the
    // handler would replace the chosen period with the active one of the list's system.
    if (f->cmbDaftarKelas) {
        SelectColumnComboByKey(f->cmbDaftarKelas, m_classList);
        f->cmbDaftarKelasClick();
    }
    choosePeriod(f);
    // The programme and cohort boxes are pointers of the shared base and stay null in windows that
    // lack them, hence the checks. TI is the programme of the fixture students 27F01 to 27F03,
    // which the expected rows below count on.
    if (f->cmbJurusan)
        f->cmbJurusan->selectByKey(1, QStringLiteral("TI"));
    if (f->cmbAngkatan)
        f->cmbAngkatan->setCurrentIndex(0);  // every cohort
    switch (kind) {
    // These choices let four payments through: two of 27F01, one of 27F02 and one of 27F03. The
    // dates also appear in the title as 01/09/2027 s/d 05/09/2027, and key 2 is the account whose
    // name the variables test expects. The period box cekThakad is left alone here, so no period
    // title is set.
    case Payments: {
        auto *p = static_cast<TfrmReportKeuanganBayarPerJurusan *>(f);
        p->cekKelas->click();
        p->edtTanggal1->setDate(QDate(2027, 9, 1));
        p->edtTanggal2->setDate(QDate(2027, 9, 5));
        SelectColumnComboByKey(p->cmbLokasiBayar, QStringLiteral("2"));
        break;
    }
    case Scholarship:
        break;
    // The year's click handler is called by hand after choosePeriod() and before the fund is
    // picked. Keep that order: the fund has to be chosen last, once the handler has dealt with the
    // new year.
    case Donor: {
        auto *d = static_cast<TfrmReportKeuanganDonor *>(f);
        d->cmbThakadClick();
        d->cmbBeasiswa->selectByKey(1, QStringLiteral("BF-01"));
        break;
    }
    // The faculty's id is looked up by its code instead of being written here, so the test does
    // not depend on the number the database gave it. Type 1 is the single tuition fee, as the
    // expected title PEMBAYARAN UANG KULIAH TUNGGAL shows.
    case PaidPerProgramme:
        SelectColumnComboByKey(f->cmbFakultas, q(QStringLiteral("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FT'")));
        SelectColumnComboByKey(f->cmbJenis, QStringLiteral("1"));
        break;
    // The SQL that cohortListsEqualPlainSums sets against this window keeps students with status =
    // 1. This status choice and that condition have to change together, or the two lists would
    // cover different students.
    case Unpaid:
        static_cast<TfrmReportKeuanganBayarPerJurusanTidakLunas *>(f)->cmbStatus->setCurrentIndex(1);
        break;
    case Faculty:
        f->cmbFakultas->selectByKey(1, QStringLiteral("Fakultas Teknik"));
        break;
    default:
        break;
    }
    f->btnBrowseClick();
    // The print date is replaced after the browse, so that the print can equal its stored
    // reference on any day. A test that browses again after run() and then compares a print would
    // have to set the date once more.
    f->frReport1->setVariable(QStringLiteral("tanggal"), finreport::kPrintedAt);
    return f;
}

// A row names the snapshot file the browse must write, the reference of the print, and one column
// with its values in report order. The values are compared as a list, so a student with two
// payments appears twice, as 27F01 does in the first row.
void TestFinReportFamily::memberMatchesItsReference_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("payments in a range into one account")
        << int(Payments) << "rptKeuanganMHSBayar.cds" << "rptKeuanganMHSBayar.csv" << "f_npm"
        << QStringList{"27F01", "27F02", "27F01", "27F03"};
    QTest::newRow("tuition paid from scholarships") << int(Scholarship) << "rptKeuanganMHSBeasiswa.cds"
                                                    << "rptKeuanganMHSBeasiswa.csv" << "f_nilaisaldo"
                                                    << QStringList{"2500000"};
    QTest::newRow("scholarship recipients") << int(Donor) << "rptKeuanganMHSDonor.cds" << "rptKeuanganMHSDonor.csv"
                                            << "f_npm" << QStringList{"27F01"};
    // The 6,000,000 is 3,000,000 from 27F01 and 3,000,000 from 27F02; the 600,000 that 27F01 paid
    // for the variable fee is of another type and stays out. The two zeros are programmes of the
    // faculty without such payments, which the report still lists.
    QTest::newRow("paid UKT per programme of a faculty")
        << int(PaidPerProgramme) << "rptKeuanganMHSRekapKeuMHS.cds" << "rptKeuanganMHSRekapKeuMHS.csv"
        << "f_totalsaldo" << QStringList{"6000000", "0", "0"};
    QTest::newRow("paid list") << int(Paid) << "rptKeuanganMHSBayarLunas.cds" << "rptKeuanganMHSBayarLunas.csv"
                               << "f_npm" << QStringList{"27F01"};
    QTest::newRow("unpaid list") << int(Unpaid) << "rptKeuanganMHSBayarLunas1.cds" << "rptKeuanganMHSBayarLunas1.csv"
                                 << "f_pembayaranukv" << QStringList{"0"};
    // One value per programme listed. The two ones are 27F02, who still owes 600,000, and 27F04 of
    // another programme, billed 2,000,000 with nothing paid. 27F03's bill of 0 counts neither as
    // paid nor as unpaid.
    QTest::newRow("paid and unpaid counts") << int(Counts) << "rptKeuanganMHSRekapKeuLTL.cds"
                                            << "rptKeuanganMHSRekapKeuLTL.csv" << "tidaklunas"
                                            << QStringList{"1", "0", "0", "1", "0", "0", "0", "0", "0"};
    // 7,200,000 is 3,600,000 billed to 27F01, 3,600,000 to 27F02 and 0 to 27F03. There is a single
    // row because a programme of the faculty is listed here only once its students in the class
    // list have a ledger line.
    QTest::newRow("totals per programme of a faculty")
        << int(Faculty) << "rptKeuanganMHSRekapKeuFakultas.cds" << "rptKeuanganMHSRekapKeuFakultas.csv"
        << "fn_tagihanjurusan" << QStringList{"7200000"};
    // An empty column name makes the test skip the comparison of values, so this report is held to
    // its snapshot name and its print. Its rows are looked at in previewPicture and in the cohort
    // test.
    QTest::newRow("totals per faculty") << int(Institution) << "rptKeuanganMHSRekapKeuUNIV.cds"
                                        << "rptKeuanganMHSRekapKeuUNIV.csv" << "" << QStringList{};
}

void TestFinReportFamily::memberMatchesItsReference()
{
    QFETCH(int, kind);
    QFETCH(QString, snapshot);
    QFETCH(QString, reference);
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    TFinanceReportWindow *f = run(Kind(kind));
    // gCdsFile is a global that holds the name of the latest snapshot, so it has to be read after
    // run() has browsed and before another window does so.
    QCOMPARE(gCdsFile, snapshot);
    QVERIFY(QFileInfo::exists(gCdsDir + snapshot));
    QVERIFY(f->frPreview1->pageCount() >= 1);
    // The fetched variable column hides the method of the same name, hence this->column. The byte
    // array from toLatin1() is a temporary that lives until the end of the whole expression, so
    // its pointer stays valid for the length of the call.
    if (!column.isEmpty())
        QCOMPARE(this->column(f, column.toLatin1().constData()), values);
    QVERIFY(printMatches(f->frReport1, reference));
}

void TestFinReportFamily::variables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("payments: address") << int(Payments) << "address" << "Jl. Kampus No. 1";
    QTest::newRow("payments: range") << int(Payments) << "range_tanggal" << "01/09/2027 s/d 05/09/2027";
    QTest::newRow("payments: account") << int(Payments) << "bank" << "BANK PEMBANGUNAN DAERAH";
    // An unset variable turns into an empty string through toString(), so this row accepts both a
    // title that was not set and one set to nothing.
    QTest::newRow("payments: no period title while unticked") << int(Payments) << "thakad" << "";
    // The scholarship and donor reports are expected to name the Genap semester, while the other
    // reports with a period title name Ganjil. Keep the two groups apart when the fixture's period
    // changes.
    QTest::newRow("scholarship: regular period") << int(Scholarship) << "thakad" << "2027/2028 Genap Reguler";
    QTest::newRow("scholarship: programme") << int(Scholarship) << "jurusan" << "S1 Teknik Informatika";
    QTest::newRow("donor: regular period") << int(Donor) << "thakad" << "2027/2028 Genap Reguler";
    QTest::newRow("donor: fund name") << int(Donor) << "beasiswa" << "BEASISWA UJI BESAR";
    // The amount must come out as plain digits, without grouping and without an exponent such as
    // 1.25e+09.
    QTest::newRow("donor: a fund above a billion prints whole") << int(Donor) << "jumlah" << "1250000000";
    QTest::newRow("paid per programme: dashed period") << int(PaidPerProgramme) << "thakad"
                                                       << "2027/2028 - Ganjil - Reguler";
    QTest::newRow("paid per programme: type upper-cased") << int(PaidPerProgramme) << "jenis"
                                                          << "PEMBAYARAN UANG KULIAH TUNGGAL";
    QTest::newRow("paid per programme: faculty") << int(PaidPerProgramme) << "fakultas" << "Fakultas Teknik";
    QTest::newRow("paid per programme: class list") << int(PaidPerProgramme) << "program" << "Uji Keuangan";
    QTest::newRow("paid: all cohorts") << int(Paid) << "angkatan" << "Semua Angkatan";
    QTest::newRow("paid: all types") << int(Paid) << "jenis" << "SEMUA TAGIHAN";
    QTest::newRow("paid: period") << int(Paid) << "thakad" << "2027/2028 Ganjil Reguler";
    QTest::newRow("unpaid: programme") << int(Unpaid) << "jurusan" << "Teknik Informatika";
    QTest::newRow("counts: class list") << int(Counts) << "program" << "Uji Keuangan";
    QTest::newRow("faculty: faculty") << int(Faculty) << "fakultas" << "Fakultas Teknik";
    QTest::newRow("institution: period") << int(Institution) << "thakad" << "2027/2028 Ganjil Reguler";
}

void TestFinReportFamily::variables()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TFinanceReportWindow *f = run(Kind(kind));
    QCOMPARE(f->frReport1->variable(name).toString(), expected);
}

void TestFinReportFamily::paidListAllTypesPassesZeroAndSkipsZeroBills()
{
    auto *f = static_cast<TfrmReportKeuanganBayarPerJurusanLunas *>(run(Paid));
    QCOMPARE(f->cmbJenis->columnText(0), QStringLiteral("0"));
    // The count equals the number of types in the table, although there is an extra all-types
    // entry. That entry has key 0 and stands in the place of type 1, which is why the search for
    // key 1 below returns -1.
    QCOMPARE(f->cmbJenis->count(), q(QStringLiteral("select count(*) from tbl_jeniskeuangan")).toInt());
    // F01 paid everything; F02's UKV is open; F03's only bill is 0 and does not count.
    QCOMPARE(column(f, "f_tagihanmhs"), QStringList{"3600000"});
    // The all-types entry takes the first type's place; UKV alone: F01 (F02's is open).
    QCOMPARE(f->cmbJenis->selectByKey(0, QStringLiteral("1")), -1);
    // Type 2 is the variable fee. 27F01 has paid its 600,000 in full and stays listed; 27F02 drops
    // out with that bill open, although the 3,000,000 of tuition is paid.
    SelectColumnComboByKey(f->cmbJenis, QStringLiteral("2"));
    f->btnBrowseClick();
    QCOMPARE(column(f, "f_pembayaranmhs"), QStringList{"600000"});
    QCOMPARE(f->frReport1->variable(QStringLiteral("jenis")).toString(), QStringLiteral("PEMBAYARAN UANG KULIAH VARIABEL"));
    // The leave fee: F03's line of 0 is no paid bill.
    SelectColumnComboByKey(f->cmbJenis, QStringLiteral("4"));
    f->btnBrowseClick();
    QVERIFY(column(f, "f_npm").isEmpty());
    // A cohort binds it: none of 2026.
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2026"));
    f->btnBrowseClick();
    QVERIFY(column(f, "f_npm").isEmpty());
    QCOMPARE(f->frReport1->variable(QStringLiteral("angkatan")).toString(), QStringLiteral("2026"));
}

void TestFinReportFamily::classListMovesThePeriod()
{
    // Class list 4 follows the trimester system "B", active in 2026/2027 trimester II.
    auto *f = open(Counts);
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("4"));
    f->cmbDaftarKelasClick();
    QCOMPARE(f->cmbSemester->count(), 3);
    QCOMPARE(f->cmbSemester->columnText(1), QStringLiteral("Trimester II"));
    QCOMPARE(f->cmbThakad->currentText(), QStringLiteral("2026/2027"));
    QCOMPARE(f->cmbPerkuliahan->currentIndex(), 0);
    // Back on a list of system "A": two semesters, the active first.
    SelectColumnComboByKey(f->cmbDaftarKelas, m_classList);
    f->cmbDaftarKelasClick();
    QCOMPARE(f->cmbSemester->count(), 2);
    QCOMPARE(f->cmbSemester->columnText(1), QStringLiteral("Ganjil"));
}

void TestFinReportFamily::paymentsPeriodFilterAndTitle()
{
    auto *f = static_cast<TfrmReportKeuanganBayarPerJurusan *>(run(Payments));
    QVERIFY(!f->cmbThakad->isEnabled());
    // Ticked: the period is a filter and the title; the fixture's first semester holds them all.
    f->cekThakad->click();
    QVERIFY(f->cmbThakad->isEnabled());
    f->btnBrowseClick();
    // The same four payments as without the filter, so ticking the box loses none of them. The
    // next step moves to the other semester, where the list must be empty; together the two steps
    // show that the period really filters.
    QCOMPARE(column(f, "f_npm").size(), 4);
    QCOMPARE(f->frReport1->variable(QStringLiteral("thakad")).toString(), QStringLiteral("2027/2028 Ganjil Reguler"));
    f->cmbSemester->setCurrentIndex(1);
    f->btnBrowseClick();
    QVERIFY(column(f, "f_npm").isEmpty());
    // Unticked again: no period filter and no earlier title.
    f->cekThakad->click();
    // The semester box still stands on index 1, which gave an empty list a moment ago. Four rows
    // now mean that an unticked box takes the period out of the query, and the empty title means
    // that the browse clears what the earlier one had set.
    f->btnBrowseClick();
    QCOMPARE(column(f, "f_npm").size(), 4);
    QCOMPARE(f->frReport1->variable(QStringLiteral("thakad")).toString(), QString());
    // Another account takes none of them.
    SelectColumnComboByKey(f->cmbLokasiBayar, QStringLiteral("1"));
    f->btnBrowseClick();
    QVERIFY(column(f, "f_npm").isEmpty());
}

// The added rows must be in the database before run(), since the browse reads the ledger at that
// moment. The new faculty gets order number 99, which puts it at the end of the list and lets the
// checks below use last().
void TestFinReportFamily::previewPicture()
{
    // A faculty without programmes: listed once, with no programme and zero totals.
    q(QStringLiteral("insert into tbl_fakultas (f_kodefakultas, f_namafakultas, f_namasingkat, f_urutanfakultas, "
                     "f_kelompok_id) select 'FX', 'Fakultas Baru', 'FX', 99, min(f_kelompok_id) from tbl_kelompokstudi"));
    // FEB's MN: 2,000,000 billed, nothing paid this year (a paid line of the year before does not count).
    q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                     "f_nilaisaldo, f_statuslunas, f_nomorkuitansi, f_tanggallunas, f_rekeningbank_id, f_keterangan) "
                     "select 1, f_mahasiswa_id, '2026/2027', 1, 1, 900000, 1, 'KW-LAMA', date '2026-09-03', 2, 'uji' "
                     "from tbl_mahasiswa where f_npm = '27F04'"));
    auto *f = run(Institution);
    const QStringList faculties = column(f, "f_namafakultas");
    QCOMPARE(faculties.count(QStringLiteral("FX - Fakultas Baru")), 1);
    QCOMPARE(faculties.last(), QStringLiteral("FX - Fakultas Baru"));
    QCOMPARE(column(f, "fn_namaprogdi").last(), QString());
    QCOMPARE(column(f, "fn_tagihanjurusan").last(), QStringLiteral("0"));
    f->resize(1100, 750);
    f->show();
    // Pending events are handled before the grab, so that the layout and painting started by
    // show() and resize() are in the picture.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("finance_report_family.png"), m_root->path()));
    const QStringList names = column(f, "fn_namaprogdi");
    // The columns are read in the same row order, so the position found in the names also fits the
    // bill and payment columns. The check for -1 has to come before at(), which must not be called
    // with an index outside the list. The 900,000 paid for 2026/2027 must leave the payments of
    // this programme at 0.
    const int mn = names.indexOf(QStringLiteral("S1 Manajemen"));
    QVERIFY(mn >= 0);
    QCOMPARE(column(f, "fn_tagihanjurusan").at(mn), QStringLiteral("2000000"));
    QCOMPARE(column(f, "fn_pembayaranjurusan").at(mn), QStringLiteral("0"));
}

void TestFinReportFamily::cohortListsEqualPlainSums_data()
{
    QTest::addColumn<int>("seed");  // 0: the fixture's ledger alone
    QTest::newRow("fixture") << 0;
    QTest::newRow("seed 7") << 7;
    QTest::newRow("seed 311") << 311;
    QTest::newRow("seed 946") << 946;
}

// Every finance cohort list and recap of the class list and period, row by row, against its
// sums worked out from the lines (scratchdb/oracles.h), after the ledger is made and after
// lines are paid, payments are taken back and students move to another cohort or class list.
void TestFinReportFamily::cohortListsEqualPlainSums()
{
    QFETCH(int, seed);
    const QString cl = m_classList;
    const QString ti = q(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'TI'"));
    const QString ft = q(QStringLiteral("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FT'"));
    // setseed takes a value from -1 to 1, so seed 946 becomes 0.946 and a seed repeats its
    // choices. The modulo signs keep a blank before their number, because arg() would take %2 or
    // %7 for a place marker. Student 5, for example, falls in TS and cohort 2027; numbers 7, 14,
    // 21 and 28 go to class list 1. The lines are marked 'uji', which the later changes select by.
    if (seed != 0) {
        // Students of the class list in three programmes, two cohorts and two statuses, a few of
        // another list; lines of three types in the period and in two others, amounts with 0,
        // equal ones and one rupiah apart, about half of them paid.
        q(QStringLiteral(R"(
select setseed(%1 / 1000.0);
insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_jeniskelamin, f_statusaktif)
select 'G' || lpad(i::text, 3, '0'), 'GEN ' || i, p.f_progdi_id, case when i % 7 = 0 then 1 else %2 end,
       2026 + i % 2, 1, case when random() < 0.8 then 1 else 2 end
from generate_series(1, 30) i
join tbl_progdi p on p.f_kodeprogdi = (array['TI', 'MN', 'TS'])[1 + i % 3];
insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_keterangan)
select t, m.f_mahasiswa_id, '2027/2028', p.semester, p.perkuliahan, h,
       (array[0, 1, 150000, 150000, 150001, 2500000])[1 + floor(random() * 6)::int], 'uji'
from tbl_mahasiswa m, unnest(array[1, 2, 4]) t, generate_series(1, 2) h,
     (values (1, 1), (2, 1), (1, 2)) p (semester, perkuliahan)
where m.f_npm like 'G%%' and random() < 0.4;
update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'KW-G' || f_keuangan_id, f_tanggallunas = date '2027-09-10',
       f_rekeningbank_id = 2
where f_keterangan = 'uji' and f_statuslunas = 0 and random() < 0.5;
)").arg(seed).arg(cl));
    }
    // The year is passed with its SQL quotes and the two numbers without, as they go into the
    // query as literals. In the sums, jenis = 0 is the total over the types, and the queries below
    // use it wherever a report does not choose one type.
    const QString sums = testsupport::plainPeriodSumsSql(QStringLiteral("'2027/2028'"), QStringLiteral("1"), QStringLiteral("1"));
    // Runs a query over the sums, named s, and returns its rows as sorted text. The rows come back
    // as one string joined by semicolons, so no row may contain one. No rows give an empty string,
    // which is turned into an empty list, because split() would return a single empty entry. Both
    // parts go into one arg() call, so a marker inside the first is not filled by the second.
    const auto plain = [&](const QString &sql) {
        const QString rows = q(QStringLiteral("with s as (%1) select coalesce(string_agg(r, ';' order by r), '') from (%2) x (r)")
                                   .arg(sums, QString(sql).replace(QStringLiteral("{cl}"), cl).replace(QStringLiteral("{ti}"), ti)
                                                  .replace(QStringLiteral("{ft}"), ft)));
        return rows.isEmpty() ? QStringList() : rows.split(QLatin1Char(';'));
    };
    // The printed rows as "key=value|value..." in text order.
    const auto listed = [](TFinanceReportWindow *f, const QStringList &keys, const QStringList &values) {
        QStringList out;
        // Walks the report's dataset from its first row whatever row it stood on, and leaves it at
        // the end. A row of the paid list becomes, for example, 27F01=3600000|3600000, the same
        // form the SQL builds with its || operators.
        for (f->RsReport->first(); !f->RsReport->eof(); f->RsReport->next()) {
            QStringList k, v;
            for (const QString &name : keys)
                k << f->RsReport->field(name).asString();
            for (const QString &name : values)
                v << f->RsReport->field(name).asString();
            out << k.join(QLatin1Char('/')) + QLatin1Char('=') + v.join(QLatin1Char('|'));
        }
        // Sorts by UTF-8 bytes, since the lists are compared position by position. This matches
        // the order by in plain() as long as the database sorts text by bytes; a language
        // collation could put the same rows in another order.
        std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
        return out;
    };
    // The first marker takes the type, 0 for the total, and the second an extra condition or
    // nothing. A student is paid when the bill is not 0 and the payments reach it: 3,600,000 of
    // 3,600,000 is in, 3,000,000 of 3,600,000 is out, and 0 of 0 is out.
    const QString paidList = QStringLiteral(
        "select npm || '=' || tagihan || '|' || bayar from s where progdi = {ti} and kelas = {cl} and jenis = %1 %2 "
        "and tagihan <> 0 and bayar >= tagihan");
    // Compares the lists with the sums for the ledger as it stands, opening windows anew so that
    // they load the current data. A failed QCOMPARE returns from this lambda alone and not from
    // the test, so the callers have to ask currentTestFailed() before they go on.
    const auto check = [&](const char *after) {
        const QByteArray where = QByteArray(after) + ": ";
        auto *paid = static_cast<TfrmReportKeuanganBayarPerJurusanLunas *>(run(Paid));
        QCOMPARE(listed(paid, {"f_npm"}, {"f_tagihanmhs", "f_pembayaranmhs"}), plain(paidList.arg(0).arg(QString())));
        SelectColumnComboByKey(paid->cmbJenis, QStringLiteral("2"));
        paid->btnBrowseClick();
        QCOMPARE(listed(paid, {"f_npm"}, {"f_tagihanmhs", "f_pembayaranmhs"}), plain(paidList.arg(2).arg(QString())));
        SelectComboByText(paid->cmbAngkatan, QStringLiteral("2026"));
        paid->btnBrowseClick();
        QCOMPARE(listed(paid, {"f_npm"}, {"f_tagihanmhs", "f_pembayaranmhs"}),
                 plain(paidList.arg(2).arg(QStringLiteral("and angkatan = 2026"))));
        // Who is listed depends on the total over the types, while the printed amounts are those
        // of types 1 and 2. An open line of type 4 can therefore list a student whose two shown
        // fees are settled. The inner joins need a sum row for both types, even where nothing was
        // billed.
        QCOMPARE(listed(run(Unpaid), {"f_npm"}, {"f_tagihanukt", "f_pembayaranukt", "f_tagihanukv", "f_pembayaranukv"}),
                 plain(QStringLiteral(
                     "select a.npm || '=' || u.tagihan || '|' || u.bayar || '|' || v.tagihan || '|' || v.bayar from s a "
                     "join s u on u.mhs = a.mhs and u.jenis = 1 join s v on v.mhs = a.mhs and v.jenis = 2 where a.jenis = 0 "
                     "and a.progdi = {ti} and a.kelas = {cl} and a.status = 1 and a.tagihan <> 0 and a.bayar < a.tagihan")));
        // The conditions on the student stand in the join and not in the where clause. A programme
        // without matching students thus keeps its row and counts 0|0; moved to the where clause,
        // they would drop it.
        QCOMPARE(listed(run(Counts), {"f_kodeprogdi"}, {"lunas", "tidaklunas"}),
                 plain(QStringLiteral(
                     "select p.f_kodeprogdi || '=' || count(s.mhs) filter (where s.tagihan <> 0 and s.bayar >= s.tagihan) "
                     "|| '|' || count(s.mhs) filter (where s.tagihan <> 0 and s.bayar < s.tagihan) from v_progdi p left join "
                     "s on s.progdi = p.f_progdi_id and s.jenis = 0 and s.kelas = {cl} and s.status = 1 where "
                     "p.f_progdi_id <> 0 group by p.f_progdi_id, p.f_kodeprogdi")));
        // A programme of the faculty is listed once its class-list students have a line of any period.
        QCOMPARE(listed(run(Faculty), {"f_namaprogdi"}, {"fn_tagihanjurusan", "fn_pembayaranjurusan"}),
                 plain(QStringLiteral(
                     "select p.f_namaprogdi || '=' || sum(s.tagihan) || '|' || sum(s.bayar) from tbl_progdi p join s on "
                     "s.progdi = p.f_progdi_id and s.kelas = {cl} and s.jenis = 0 where p.f_fakultas_id = {ft} and exists "
                     "(select 1 from tbl_keuangan l join tbl_mahasiswa m using (f_mahasiswa_id) where m.f_progdi_id = "
                     "p.f_progdi_id and m.f_daftarkelas_id = {cl}) group by p.f_progdi_id, p.f_namaprogdi")));
        // Every faculty; its programmes with a line of anyone, totalled over the class list.
        QCOMPARE(listed(run(Institution), {"f_namafakultas", "fn_namaprogdi"}, {"fn_tagihanjurusan", "fn_pembayaranjurusan"}),
                 plain(QStringLiteral(
                     "select distinct f.f_namasingkat || ' - ' || f.f_namafakultas || '/' || coalesce(fn_namaprogdi_jenjang("
                     "p.f_progdi_id), '') || '=' || coalesce((select sum(s.tagihan) || '|' || sum(s.bayar) from s where "
                     "s.progdi = p.f_progdi_id and s.kelas = {cl} and s.jenis = 0), '0|0') from tbl_fakultas f left join "
                     "tbl_progdi p on p.f_fakultas_id = f.f_fakultas_id and exists (select 1 from tbl_keuangan l join "
                     "tbl_mahasiswa m using (f_mahasiswa_id) where m.f_progdi_id = p.f_progdi_id) where f.f_fakultas_id <> 0")));
        // Tuition paid per programme of the faculty, every programme.
        QCOMPARE(listed(run(PaidPerProgramme), {"f_namaprogdi"}, {"f_totalsaldo"}),
                 plain(QStringLiteral(
                     "select fn_namaprogdi_jenjang(p.f_progdi_id) || '=' || coalesce(sum(s.bayar), 0) from tbl_progdi p "
                     "left join s on s.progdi = p.f_progdi_id and s.kelas = {cl} and s.jenis = 1 where p.f_fakultas_id "
                     "= {ft} group by p.f_progdi_id")));
        Q_UNUSED(where);
    };
    check("as made");
    if (QTest::currentTestFailed())
        return;
    // The changes build on one another, and the ledger is compared after each. The order by with
    // its limit makes the choice of lines repeatable: the five newest open lines are paid, then
    // the four oldest paid ones without a scholarship are reopened. Moving student G005 from
    // cohort 2027 to 2026 must show in the cohort filter, and moving 27F02 to class list 1 must
    // take that student out of the lists.
    const QList<QPair<const char *, QString>> changes = {
        {"lines paid",
         QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'KW-P' || f_keuangan_id, "
                        "f_tanggallunas = date '2027-09-11', f_rekeningbank_id = 2 where f_keuangan_id in (select "
                        "f_keuangan_id from tbl_keuangan where f_keterangan = 'uji' and f_statuslunas = 0 order by "
                        "f_keuangan_id desc limit 5)")},
        {"payments taken back",
         QStringLiteral("update tbl_keuangan set f_statuslunas = 0, f_nomorkuitansi = '', f_tanggallunas = null where "
                        "f_keuangan_id in (select f_keuangan_id from tbl_keuangan where f_keterangan = 'uji' and "
                        "f_statuslunas = 1 and f_beasiswamhs_id is null order by f_keuangan_id limit 4)")},
        {"students moved to another cohort and class list",
         QStringLiteral("update tbl_mahasiswa set f_angkatan = 2026 where f_npm in ('27F01', 'G002', 'G005'); update "
                        "tbl_mahasiswa set f_daftarkelas_id = 1 where f_npm in ('27F02', 'G004')")},
    };
    for (const auto &[name, sql] : changes) {
        q(sql);
        check(name);
        // Stops at the first state that differs, since later changes would only repeat the
        // difference on a ledger changed further.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestFinReportFamily)
#include "test_finreport_family.moc"
