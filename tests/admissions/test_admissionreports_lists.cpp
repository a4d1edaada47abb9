// The new-student list and the applicant payment report driven through their windows against
// the database: each print's separated-text export against its reference file, the entry-path
// and NIM conditions, and which payments are listed in what order.

#include "admissions/admissionlists.h"
#include "admissions/registerforms.h"
#include "core/fillers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "tests/admissions/admissionreporttest.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The browse click fills the print time from the clock, so a printed text could never equal a
// stored one. Both window helpers write this fixed text over it before any comparison, and the
// reference exports have to carry the same wording.
const QString kListsPrintedAt = QStringLiteral("Tgl Cetak 01 Jan 2030 10:00");  // in place of the server's time
}

// The two helpers newStudentList and payments open a window, set its conditions and print, so a
// test only states what the print should hold. Content tests read the rows back through column and
// the headings through the report's variables; reference tests compare the whole export through
// matches. The seeded applicants come from init, while payments are added only by the tests that
// need them.
class TestAdmissionLists : public AdmissionReportTest {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, ahead of the per-test init.
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    void newStudents_data();
    void newStudents();
    void newStudentsMatchTheReference();
    void paymentsAtOneAccountWithinTheRange();
    void paymentsMatchTheReference();

private:
    TfrmReportDaftarMhsBaruJurusan *newStudentList(const QString &path);
    void addPayments() const;
    TfrmReportKeuanganBayarCamaru *payments(const QString &account);
    bool matches(TReportWindow *f, const QString &reference) const;

};

// Qt Test runs this before each test function, and again for each row of a data-driven one. Each
// applicant who must stay out of the list fails one condition only, so a condition that stops
// working shows up as one extra NIM.
void TestAdmissionLists::init()
{
    setUpReports();
    // Intake 2027, class list 3, odd semester, TI: L01 (path 1) and L02 (path 2) are students;
    // L03's NIM has five characters, L04 has none, L05 entered in the even semester, L06 is of MN.
    q(QStringLiteral(
        "insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, "
        "f_semestermasuk, f_jalurmasuk, f_jeniskelamin, f_statusterima, f_tanggallahir, f_alamat, f_norumah, f_hp) "
        "select v.no, v.nama, p.f_progdi_id, 2027, 3, v.sem, v.jalur, v.jk, 1, '2008-01-02', 'Jl. Melati', '3', "
        "'0811' || v.no from (values ('L01', 'ANI SATU', 'TI', 1, '1', 2), ('L02', 'BUDI DUA', 'TI', 1, '2', 1), "
        "('L03', 'CICI TIGA', 'TI', 1, '1', 2), ('L04', 'DODI EMPAT', 'TI', 1, '1', 1), "
        "('L05', 'EKO LIMA', 'TI', 2, '1', 1), ('L06', 'FANI ENAM', 'MN', 1, '1', 2)) "
        "as v(no, nama, kode, sem, jalur, jk) join tbl_progdi p on p.f_kodeprogdi = v.kode"));
    // L05 and L06 get full ten-character NIMs on purpose: only the semester keeps L05 out and only
    // the programme keeps L06 out. L04 is left out of the where clause and so stays without a NIM.
    q(QStringLiteral("update tbl_camaru set f_npm = case f_nomorformulir when 'L01' then '2700110001' when 'L02' then "
                     "'2700110002' when 'L03' then '27003' when 'L05' then '2700120001' when 'L06' then '2700410001' "
                     "end where f_nomorformulir in ('L01', 'L02', 'L03', 'L05', 'L06')"));
}

void TestAdmissionLists::cleanup()
{
    tearDownReports();
}

// The conditions have to be set before the browse click, which reads them and prints. Only the
// entry path varies between callers.
TfrmReportDaftarMhsBaruJurusan *TestAdmissionLists::newStudentList(const QString &path)
{
    auto *f = fx.open<TfrmReportDaftarMhsBaruJurusan>();
    SelectColumnComboByKey(f->cmbJurusan, q(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'TI'")));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("3"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
    // Index 0 is the odd semester, which newStudents confirms through the heading "Semester
    // Ganjil".
    f->cmbSemester->setCurrentIndex(0);
    SelectColumnComboByKey(f->cmbJalurMasuk, path);
    f->btnBrowseClick();
    f->frReport1->setVariable(QStringLiteral("tanggal"), kListsPrintedAt);
    return f;
}

// Every amount is different, so an amount alone tells which payment was listed, and the receipt
// number is built from it: 300000 becomes KW-300000. The applicants are found by form number, so
// init must have inserted them first.
void TestAdmissionLists::addPayments() const
{
    // Paid at account 1: L01 on 1 May, L06 on 1 May, L02 on 3 May (the last day), L01 on 4 May
    // (after the range); L01 at account 2 and an unpaid bill of L02 in the range.
    q(QStringLiteral(
        "insert into tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_nilaisaldo, f_statuslunas, f_tanggallunas, "
        "f_nomorkuitansi, f_rekeningbank_id) select 4, c.f_camaru_id, v.nilai, v.lunas, v.tgl::date, 'KW-' || v.nilai, "
        "v.rek from (values ('L01', 100000, 1, '2031-05-01', 1), ('L06', 500000, 1, '2031-05-01', 1), "
        "('L02', 200000, 1, '2031-05-03', 1), ('L01', 400000, 1, '2031-05-04', 1), "
        "('L01', 300000, 1, '2031-05-02', 2), ('L02', 600000, 0, null, 1)) as v(no, nilai, lunas, tgl, rek) "
        "join tbl_camaru c on c.f_nomorformulir = v.no"));
}

// The range 1 to 3 May 2031 is fixed to fit the dates in addPayments, so only the account
// distinguishes one call from another.
TfrmReportKeuanganBayarCamaru *TestAdmissionLists::payments(const QString &account)
{
    auto *f = fx.open<TfrmReportKeuanganBayarCamaru>();
    f->edtTanggal1->setDate(QDate(2031, 5, 1));
    f->edtTanggal2->setDate(QDate(2031, 5, 3));
    SelectColumnComboByKey(f->cmbLokasiBayar, account);
    f->btnBrowseClick();
    f->frReport1->setVariable(QStringLiteral("tanggal"), kListsPrintedAt);
    return f;
}

// An empty preview fails here before the export is compared, so a report that was never prepared
// cannot pass on its text alone.
bool TestAdmissionLists::matches(TReportWindow *f, const QString &reference) const
{
    if (f->frPreview1->pageCount() < 1)
        return false;
    return printMatches(f->frReport1, reference);
}

void TestAdmissionLists::newStudents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("nims");
    // Key 9 brings both students although neither has path 9, so it must switch the path condition
    // off and not be compared as a value.
    QTest::newRow("all paths: no path condition") << "9" << QStringList{"2700110001", "2700110002"};
    QTest::newRow("path 1") << "1" << QStringList{"2700110001"};
    QTest::newRow("path 2") << "2" << QStringList{"2700110002"};
    // No seeded applicant has path 3, so the click must cope with an empty result and leave an
    // empty column.
    QTest::newRow("path without students") << "3" << QStringList{};
}

void TestAdmissionLists::newStudents()
{
    QFETCH(QString, path);
    QFETCH(QStringList, nims);
    auto *f = newStudentList(path);
    QCOMPARE(gCdsFile, QStringLiteral("rptDaftarMhsBaru.cds"));
    // Comparing string lists also compares their order, so this checks the sorting as well as the
    // selection.
    QCOMPARE(column(f, "f_npm"), nims);
    QCOMPARE(f->frReport1->variable(QStringLiteral("thakad")).toString(), QStringLiteral("2027"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("semester")).toString(), QStringLiteral("Semester Ganjil"));
    // KARYAWAN is the name of class list 3 in capitals.
    QCOMPARE(f->frReport1->variable(QStringLiteral("program")).toString(), QStringLiteral("KARYAWAN"));
}

void TestAdmissionLists::newStudentsMatchTheReference()
{
    auto *f = newStudentList(QStringLiteral("9"));
    // The name is stored as ANI SATU, so this shows that the list changes the capitals before
    // printing. Taking the first entry needs at least one row, which L01 and L02 provide.
    QCOMPARE(column(f, "f_nama").first(), QStringLiteral("Ani Satu"));
    QVERIFY(matches(f, QStringLiteral("rptDaftarMhsBaru.csv")));
}

void TestAdmissionLists::paymentsAtOneAccountWithinTheRange()
{
    // The payments must be in the database before the window is browsed.
    addPayments();
    auto *f = payments(QStringLiteral("1"));
    QCOMPARE(gCdsFile, QStringLiteral("rptKeuanganCamaruBayar.cds"));
    // By date, then programme: TI before MN on 1 May; the last day of the range is listed.
    QCOMPARE(column(f, "f_nilaisaldo").join(QLatin1Char(',')).remove(QStringLiteral(".00")),
             QStringLiteral("100000,500000,200000"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("range_tanggal")).toString(),
             QStringLiteral("01/05/2031 s/d 03/05/2031"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("bank")).toString(),
             q(QStringLiteral("select f_namabank from tbl_rekeningbank where f_rekeningbank_id = 1")));
    // The same range at account 2 leaves just L01's payment of 2 May, which shows that the account
    // condition works in both directions.
    auto *other = payments(QStringLiteral("2"));
    QCOMPARE(column(other, "f_nilaisaldo").join(QLatin1Char(',')).remove(QStringLiteral(".00")),
             QStringLiteral("300000"));
}

void TestAdmissionLists::paymentsMatchTheReference()
{
    addPayments();
    QVERIFY(matches(payments(QStringLiteral("1")), QStringLiteral("rptKeuanganCamaruBayar.csv")));
}

// The class carries Q_OBJECT inside a source file, so its moc output has to be included below the
// class for the program to link.
QTEST_MAIN(TestAdmissionLists)
#include "test_admissionreports_lists.moc"
