// The form-buyer list and the test attendance lists driven through their windows against the
// database: the bound filters, the missing intake, the test date, and each print's
// separated-text export against its reference file.

#include "admissions/admissionapplicantlists.h"
#include "admissions/currentintake.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A fixed text keeps the exported CSV the same on every run, so it can be compared with a stored
// reference.
const QString kApplicantsPrintedAt = QStringLiteral("Tgl Cetak 01 Jan 2030 10:00");  // in place of the server's time
}

// Each test opens a window through the fixture, sets its filters, calls the button handlers
// directly and then reads the rows in RsReport and the variables of frReport1. QtTest runs init()
// and cleanup() around every data row, so a row may change the intake or add a path without
// affecting the next.
class TestAdmissionApplicantLists : public AdmissionReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    void buyerFilters_data();
    void buyerFilters();
    void missingIntakeRefusesBeforeTheQuery();
    void attendanceTestDate_data();
    void attendanceTestDate();
    void printMatchesItsReference_data();
    void printMatchesItsReference();

private:
    // Sets only the four base conditions; status, wave and path are left to the caller.
    void choose(TAdmissionReportWindow *f) const;

};

// The rows differ in status, wave, path and test date, so that each filter picks its own subset.
// Test numbers run in another order than form numbers (B01 has U03, B02 has U01), which tells the
// two sort orders apart.
void TestAdmissionApplicantLists::init()
{
    setUpReports();
    // Must be stored before a window is opened, because the window preselects the current intake
    // as it opens.
    q(QStringLiteral("update tbl_angkatanpmb set f_angkatan = 2027"));
    // Intake 2027, TI, class list 3, even semester: B01..B03; B04 entered in the odd semester,
    // B05 is of MN.
    q(QStringLiteral(
        "insert into tbl_camaru (f_nomorformulir, f_nomorujian, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, "
        "f_semestermasuk, f_jalurmasuk, f_gelombang, f_jeniskelamin, f_statuslunasformulir, f_hargabeli, "
        "f_tglbeliformulir, f_tgltest, f_hp) select v.no, v.ujian, v.nama, p.f_progdi_id, 2027, 3, v.sem, v.jalur, "
        "v.gel, v.jk, v.lunas, 350000, '2027-01-10', v.tgl::date, '0812' || v.no from (values "
        "('B01', 'U03', 'BELI SATU', 'TI', 2, '1', 1, 1, 1, '2027-03-01'), "
        "('B02', 'U01', 'BELI DUA', 'TI', 2, '2', 2, 2, 0, '2027-03-02'), "
        "('B03', 'U02', 'BELI TIGA', 'TI', 2, '1', 2, 1, 1, '2027-03-01'), "
        "('B04', 'U04', 'BELI EMPAT', 'TI', 1, '1', 1, 1, 1, '2027-03-01'), "
        "('B05', 'U05', 'BELI LIMA', 'MN', 2, '1', 1, 2, 1, '2027-03-01')) "
        "as v(no, ujian, nama, kode, sem, jalur, gel, jk, lunas, tgl) join tbl_progdi p on p.f_kodeprogdi = v.kode"));
}

void TestAdmissionApplicantLists::cleanup()
{
    tearDownReports();
}

// Narrows the list to B01, B02 and B03: the even semester leaves out B04, and TI leaves out B05.
// The values must stay in step with the rows inserted in init().
void TestAdmissionApplicantLists::choose(TAdmissionReportWindow *f) const
{
    // cmbFakultas is keyed by f_progdi_id, so the id is looked up by its code instead of being
    // written here as a number.
    SelectColumnComboByKey(f->cmbFakultas, q(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'TI'")));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("3"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
    // Index 1 is the even semester, stored as f_semestermasuk 2 and printed as "Genap".
    f->cmbSemesterMasuk->setCurrentIndex(1);
}

void TestAdmissionApplicantLists::buyerFilters_data()
{
    // The index in cmbStatus: 0 unpaid, 1 paid, 2 both. In the wave column "Seluruhnya" means no
    // wave filter.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("wave");
    QTest::addColumn<QString>("path");  // empty: the path box unticked
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("only the four base conditions") << 2 << "Seluruhnya" << "" << QStringList{"B01", "B02", "B03"};
    QTest::newRow("unpaid") << 0 << "Seluruhnya" << "" << QStringList{"B02"};
    QTest::newRow("paid") << 1 << "Seluruhnya" << "" << QStringList{"B01", "B03"};
    QTest::newRow("wave 2") << 2 << "2" << "" << QStringList{"B02", "B03"};
    QTest::newRow("path 1") << 2 << "Seluruhnya" << "1" << QStringList{"B01", "B03"};
    QTest::newRow("a path code that is SQL stays a value") << 2 << "Seluruhnya" << "1' or '1'='1" << QStringList{};
}

void TestAdmissionApplicantLists::buyerFilters()
{
    QFETCH(int, status);
    QFETCH(QString, wave);
    QFETCH(QString, path);
    QFETCH(QStringList, forms);
    // The row whose path holds a quote uses the code 9', added before the window opens. No
    // applicant has this code, so the list must be empty and the query must still run with the
    // quote inside the value.
    if (path.contains(QLatin1Char('\'')))
        q(QStringLiteral("insert into tbl_jalurmasuk (f_kodejalur, f_namajalur) values ('9''', 'ANEH')"));
    auto *f = fx.open<TfrmReportPembeliFormulir>();
    QCOMPARE(f->cmbAngkatan->currentText(), QStringLiteral("2027"));  // the current intake
    choose(f);
    f->cmbStatus->setCurrentIndex(status);
    SelectComboByText(f->cmbGelombang, wave);
    f->cekJalurmasuk->setChecked(!path.isEmpty());
    // setChecked() does not emit clicked(), so the handler is called by hand; in this window it
    // enables the path list only while the box is ticked.
    f->cekJalurmasukClick();
    QCOMPARE(f->cmbJalurmasuk->isEnabled(), !path.isEmpty());
    if (path.contains(QLatin1Char('\'')))
        SelectColumnComboByKey(f->cmbJalurmasuk, QStringLiteral("9'"));
    else if (!path.isEmpty())
        SelectColumnComboByKey(f->cmbJalurmasuk, path);
    f->btnBrowseClick();
    // The comparison includes the order: the buyers come by form number.
    QCOMPARE(column(f, "f_nomorformulir"), forms);
    QCOMPARE(f->frReport1->variable(QStringLiteral("gelombang")).toString(), wave);
    QCOMPARE(f->frReport1->variable(QStringLiteral("jalurmasuk")).toString(),
             path.isEmpty() ? QStringLiteral("Seluruhnya") : f->cmbJalurmasuk->columnText(1));
    QCOMPARE(f->frReport1->variable(QStringLiteral("semester")).toString(), QStringLiteral("Genap"));
    // The attendance list: the same applicants by test number, from the same snapshot.
    f->Button1Click();
    QCOMPARE(gCdsFile, QStringLiteral("rptDaftarPembeliFormulir.cds"));
    QCOMPARE(gReportFile, QStringLiteral("rptDaftarUjianPMB.frf"));
    // Only the count is compared, because the order differs: by test number the first data row
    // gives B02 (U01), B03 (U02), B01 (U03).
    QCOMPARE(column(f, "f_nomorformulir").size(), forms.size());
}

void TestAdmissionApplicantLists::missingIntakeRefusesBeforeTheQuery()
{
    // No entry of the intake list matches 2099, so the window opens with nothing selected (index
    // -1).
    q(QStringLiteral("update tbl_angkatanpmb set f_angkatan = 2099"));
    auto *f = fx.open<TfrmReportPembeliFormulir>();
    QCOMPARE(f->cmbAngkatan->currentIndex(), -1);
    f->btnBrowseClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{kIntakeUndefined.toUpper()});
    QVERIFY(fx.dialogs->errors().isEmpty());
    // The snapshot folder is new for each test, so a file here could only come from this browse;
    // its absence shows that the refusal came first.
    QVERIFY(!QFileInfo::exists(gCdsDir + QStringLiteral("rptDaftarPembeliFormulir.cds")));
}

// An invalid QDate leaves the date box unticked. Wave 2 holds B02 and B03; B01 is also tested on 1
// March but belongs to wave 1, so that date gives B03 alone. A day without tests still prints its
// date.
void TestAdmissionApplicantLists::attendanceTestDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QString>("tgltest");
    QTest::newRow("every test date: tgltest empty") << QDate() << QStringList{"B02", "B03"} << "";
    QTest::newRow("1 March") << QDate(2027, 3, 1) << QStringList{"B03"} << "01 Mar 2027";
    QTest::newRow("a day without tests") << QDate(2027, 3, 5) << QStringList{} << "05 Mar 2027";
}

void TestAdmissionApplicantLists::attendanceTestDate()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, forms);
    QFETCH(QString, tgltest);
    auto *f = fx.open<TfrmReportDaftarHadirPMB>();
    choose(f);
    SelectComboByText(f->cmbGelombang, QStringLiteral("2"));  // a wave is always required
    f->cmbStatus->setCurrentIndex(2);
    f->cekJalurmasuk->setChecked(false);
    f->cekJalurmasukClick();
    QVERIFY(f->cmbJalurmasuk->isEnabled());  // this list leaves the path list enabled
    if (date.isValid()) {
        f->cekTgltest->setChecked(true);
        f->cekTgltestClick();
        f->edtTglTest->setDate(date);
    }
    // isVisibleTo() tells whether the field would show if the window did, so the check does not
    // depend on the window being on screen.
    QCOMPARE(f->edtTglTest->isVisibleTo(f), date.isValid());
    f->btnBrowseClick();
    QCOMPARE(column(f, "f_nomorformulir"), forms);
    QCOMPARE(f->frReport1->variable(QStringLiteral("tgltest")).toString(), tgltest);
    QCOMPARE(f->frReport1->variable(QStringLiteral("judul")).toString(),
             QStringLiteral("DAFTAR HADIR PESERTA UJIAN MASUK"));
}

void TestAdmissionApplicantLists::printMatchesItsReference_data()
{
    // 0 is the buyer window's browse, 1 the same window's Button1Click(), 2 the attendance window.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("reference");
    QTest::newRow("buyers") << 0 << "rptDaftarPembeliFormulir.csv";
    QTest::newRow("buyers' attendance list") << 1 << "rptDaftarUjianPMB.csv";
    QTest::newRow("attendance list") << 2 << "rptDaftarHadirPMB.csv";
}

void TestAdmissionApplicantLists::printMatchesItsReference()
{
    QFETCH(int, which);
    QFETCH(QString, reference);
    // Held as the base type so that the export steps at the end serve both windows.
    TReportWindow *w = nullptr;
    if (which < 2) {
        auto *f = fx.open<TfrmReportPembeliFormulir>();
        choose(f);
        f->cmbStatus->setCurrentIndex(2);
        f->cekJalurmasuk->setChecked(false);
        // Button1Click() runs here without a browse before it, so the attendance print has to get
        // its rows by itself.
        which == 0 ? f->btnBrowseClick() : f->Button1Click();
        w = f;
    } else {
        auto *f = fx.open<TfrmReportDaftarHadirPMB>();
        choose(f);
        SelectComboByText(f->cmbGelombang, QStringLiteral("2"));
        f->cmbStatus->setCurrentIndex(2);
        f->cekJalurmasuk->setChecked(false);
        f->btnBrowseClick();
        w = f;
    }
    // Has to be set before printMatches() writes the CSV.
    w->frReport1->setVariable(QStringLiteral("tanggal"), kApplicantsPrintedAt);
    QVERIFY(w->frPreview1->pageCount() >= 1);
    QVERIFY(printMatches(w->frReport1, reference));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_MAIN(TestAdmissionApplicantLists)
#include "test_admissionreports_applicants.moc"
