// The admission recaps driven through their windows against the database: each print's
// separated-text export against its reference file, the test-date filter, the variables and
// the funnel recap's preview.

#include "admissions/admissionrecaps.h"
#include "admissions/registerforms.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "tests/admissions/admissionreporttest.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every window opened through run gets this text over the server's time, and the reference exports
// contain it. The variables test leaves it out because it checks the real print time.
const QString kRecapsPrintedAt = QStringLiteral("Tgl Cetak 01 Jan 2030 10:00");  // in place of the server's time
// Has to equal the intake of the seeded rows, since the combo is chosen by its text. R08, of 2028,
// is there to be left out.
const QString kRecapsIntake = QStringLiteral("2027");
// A key passed as text; it matches class list 3 in the seeds, while R09 in class list 1 must not
// be counted.
const QString kClassList = QStringLiteral("3");
} // namespace

// All seven windows share one base type, so one table of kinds can drive them through the same
// steps. The path is open, then the conditions, then the browse click, then the comparison of
// variables, columns or the whole export. The expected counts in the tests follow from the
// applicants and students seeded in init, so changing a seeded row means recounting them and the
// reference files.
class TestAdmissionRecaps : public AdmissionReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    void recapMatchesItsReference_data();
    void recapMatchesItsReference();
    void testDateCountsOnlyThatDay();
    void variables_data();
    void variables();
    void funnelPreviewPicture();

private:
    // The data tables carry these as plain int and the tests cast them back, which spares
    // registering the enum with Qt's meta-type system. The numbers themselves have no meaning
    // outside this class.
    enum Kind { Buyers, TestFaculty, TestProgramme, ApplicantsProgramme, ApplicantsFaculty, StudentsProgramme, Funnel };
    TAdmissionReportWindow *open(Kind kind);
    // The window of `kind` with the fixture's intake and class list, printed.
    TAdmissionReportWindow *run(Kind kind, int filter = 0, const QDate &testDate = {});

};

// Without a date filter FT has four applicants, R01 to R04, and FEB three, R05 to R07. R06 has no
// test date, so it counts in the unfiltered recaps but on no single day. R08 has a NIM as well, so
// a recap that ignored the intake would show one re-registration too many. R05 has a student row
// but no NIM as an applicant, which keeps the two sources of the recaps apart.
void TestAdmissionRecaps::init()
{
    setUpReports();
    // Intake 2027, class list 3: FT (TI, TS) and FEB (MN) have applicants, FH and FKIP none.
    // Two more applicants of TI are of another intake and another class list.
    q(QStringLiteral(
        "insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, f_jeniskelamin, "
        "f_statusterima, f_tgltest) select v.no, v.nama, p.f_progdi_id, v.angkatan, v.kelas, v.jk, v.terima, "
        "v.tgl::date from (values "
        "('R01', 'SATU', 'TI', 2027, 3, 1, 1, '2027-03-01'), ('R02', 'DUA', 'TI', 2027, 3, 2, 1, '2027-03-01'), "
        "('R03', 'TIGA', 'TI', 2027, 3, 1, 0, '2027-03-02'), ('R04', 'EMPAT', 'TS', 2027, 3, 2, 1, '2027-03-02'), "
        "('R05', 'LIMA', 'MN', 2027, 3, 1, 1, '2027-03-01'), ('R06', 'ENAM', 'MN', 2027, 3, 2, 0, null), "
        "('R07', 'TUJUH', 'MN', 2027, 3, 2, 1, '2027-03-02'), "
        "('R08', 'LAIN ANGKATAN', 'TI', 2028, 3, 1, 1, '2027-03-01'), "
        "('R09', 'LAIN KELAS', 'TI', 2027, 1, 1, 1, '2027-03-01')) "
        "as v(no, nama, kode, angkatan, kelas, jk, terima, tgl) join tbl_progdi p on p.f_kodeprogdi = v.kode"));
    // Re-registered: R01 and R04 (a NIM), R05 accepted but not yet.
    q(QStringLiteral("update tbl_camaru set f_npm = '27' || f_nomorformulir || '001' where f_nomorformulir in "
                     "('R01', 'R04', 'R08')"));
    // New students of the intake: TI one man, MN one woman; one of another class list.
    q(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_jeniskelamin) "
        "select v.npm, v.nama, p.f_progdi_id, v.kelas, 2027, v.jk from (values ('27R01001', 'SATU', 'TI', 3, 1), "
        "('27R05001', 'LIMA', 'MN', 3, 2), ('27R09001', 'LAIN KELAS', 'TI', 1, 1)) as v(npm, nama, kode, kelas, jk) "
        "join tbl_progdi p on p.f_kodeprogdi = v.kode"));
}

// Qt Test calls this after each test function and each data row, also when the test failed.
void TestAdmissionRecaps::cleanup()
{
    tearDownReports();
}

// Each window is returned as the common base, which holds the combos, the date filter and the
// report. A new kind needs its own case here as well as an enum entry.
TAdmissionReportWindow *TestAdmissionRecaps::open(Kind kind)
{
    switch (kind) {
    case Buyers:
        return fx.open<TfrmReportRekapPembeliFormulir>();
    case TestFaculty:
        return fx.open<TfrmReportRekapCamaruFakultas>();
    case TestProgramme:
        return fx.open<TfrmReportRekapCamaruJurusan>();
    case ApplicantsProgramme:
        return fx.open<TfrmReportRekapCamaruPerJurusan>();
    case ApplicantsFaculty:
        return fx.open<TfrmReportRekapCamaruPerFakultas>();
    case StudentsProgramme:
        return fx.open<TfrmReportRekapMhsBaruPerJurusan>();
    case Funnel:
        return fx.open<TfrmReportRekapMhsBaruPerFakultas>();
    }
    // Reached only for a value outside the enum. The callers use the result without checking it,
    // so such a value must not be passed.
    return nullptr;
}

// All conditions are set before the browse click, because the click is what reads them. The
// defaults give a print with the first filter and without a test date.
TAdmissionReportWindow *TestAdmissionRecaps::run(Kind kind, int filter, const QDate &testDate)
{
    TAdmissionReportWindow *f = open(kind);
    SelectColumnComboByKey(f->cmbDaftarKelas, kClassList);
    SelectComboByText(f->cmbAngkatan, kRecapsIntake);
    // Only the buyers' window has this combo; for the other kinds the cast gives null and the
    // filter is ignored. Index 0 counts per programme, index 1 per faculty.
    if (auto *buyers = qobject_cast<TfrmReportRekapPembeliFormulir *>(f))
        buyers->cmbFilter->setCurrentIndex(filter);
    // The default QDate is invalid, which leaves the test-date filter off.
    if (testDate.isValid()) {
        // Setting a check box from code does not send the clicked signal, so the handler is called
        // by hand, and the date is set after it.
        f->cekTgltest->setChecked(true);
        f->cekTgltestClick();
        f->edtTglTest->setDate(testDate);
    }
    f->btnBrowseClick();
    // Has to follow the click, which writes the server's time into this variable.
    f->frReport1->setVariable(QStringLiteral("tanggal"), kRecapsPrintedAt);
    return f;
}

void TestAdmissionRecaps::recapMatchesItsReference_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QString>("reference");
    QTest::newRow("buyers per programme") << int(Buyers) << 0 << "rptDaftarRekapPembeliFormulir.cds"
                                          << "rptDaftarRekapPembeliFormulir_jurusan.csv";
    // The same window and snapshot as the row above; only the filter and so the reference file
    // differ.
    QTest::newRow("buyers per faculty") << int(Buyers) << 1 << "rptDaftarRekapPembeliFormulir.cds"
                                        << "rptDaftarRekapPembeliFormulir_fakultas.csv";
    QTest::newRow("test participants per faculty")
        << int(TestFaculty) << 0 << "rptRekapPMBFakultas.cds" << "rptRekapPMBFakultas.csv";
    QTest::newRow("test participants per programme")
        << int(TestProgramme) << 0 << "rptRekapPMBJurusan.cds" << "rptRekapPMBJurusan.csv";
    QTest::newRow("applicants per programme")
        << int(ApplicantsProgramme) << 0 << "rptRekapMhsBaruJurusan.cds" << "rptRekapMhsBaruJurusan.csv";
    QTest::newRow("applicants per faculty")
        << int(ApplicantsFaculty) << 0 << "rptRekapMhsBaruFakultas.cds" << "rptRekapMhsBaruFakultas.csv";
    // The snapshot name is the same as for the applicants, so it cannot tell the two windows
    // apart. The separate reference file does, since this recap counts students.
    QTest::newRow("students per programme: the applicants' snapshot file")
        << int(StudentsProgramme) << 0 << "rptRekapMhsBaruJurusan.cds" << "rptRekapMhsBaruJurusan1.csv";
    QTest::newRow("funnel per faculty") << int(Funnel) << 0 << "rptRekapMhsBaru.cds" << "rptRekapMhsBaru.csv";
}

void TestAdmissionRecaps::recapMatchesItsReference()
{
    QFETCH(int, kind);
    QFETCH(int, filter);
    QFETCH(QString, snapshot);
    QFETCH(QString, reference);
    TAdmissionReportWindow *f = run(Kind(kind), filter);
    // The browse click records the name of the snapshot it wrote in this global, so it is read
    // after run and before another window prints.
    QCOMPARE(gCdsFile, snapshot);
    // The two parts are joined without a separator, so the directory has to end in one.
    QVERIFY(QFileInfo::exists(gCdsDir + snapshot));
    QVERIFY(f->frPreview1->pageCount() >= 1);
    QVERIFY(printMatches(f->frReport1, reference));
}

void TestAdmissionRecaps::testDateCountsOnlyThatDay()
{
    // 1 March: R01 (man) and R02 (woman) of TI, R05 (man) of MN; the others on other days.
    auto *faculty = run(TestFaculty, 0, QDate(2027, 3, 1));
    // Only the first two rows are compared. Further faculties may follow, but FT has to come
    // before FEB.
    QCOMPARE(column(faculty, "nama").mid(0, 2),
             (QStringList{QStringLiteral("FT - Fakultas Teknik"), QStringLiteral("FEB - Fakultas Ekonomi dan Bisnis")}));
    QCOMPARE(column(faculty, "pria").mid(0, 2), (QStringList{"1", "1"}));
    // R02 is the one woman tested that day. The women of FEB took the test on 2 March or have no
    // date, hence the 0.
    QCOMPARE(column(faculty, "wanita").mid(0, 2), (QStringList{"1", "0"}));
    // The expected text goes through the program's own formatter, so the month name follows
    // whatever language that uses.
    QCOMPARE(faculty->frReport1->variable(QStringLiteral("tgltest")).toString(),
             fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), QDateTime(QDate(2027, 3, 1), QTime())));
    // On 2 March the recap should count R03 (man, TI), R04 (woman, TS) and R07 (woman, MN).
    auto *programme = run(TestProgramme, 0, QDate(2027, 3, 2));
    // The three columns are parallel lists, so the position of a name gives its counts. The
    // programme must be present: indexOf gives -1 for a missing name, which at does not accept.
    const QStringList names = column(programme, "nama");
    const QStringList men = column(programme, "pria");
    const QStringList women = column(programme, "wanita");
    QCOMPARE(men.at(names.indexOf(QStringLiteral("Teknik Informatika"))), QStringLiteral("1"));
    QCOMPARE(women.at(names.indexOf(QStringLiteral("Teknik Sipil"))), QStringLiteral("1"));
    QCOMPARE(women.at(names.indexOf(QStringLiteral("Manajemen"))), QStringLiteral("1"));
    // R02, the only woman of TI in this intake and class list, took the test a day earlier, so a
    // count here would mean the date was ignored.
    QCOMPARE(women.at(names.indexOf(QStringLiteral("Teknik Informatika"))), QStringLiteral("0"));
}

void TestAdmissionRecaps::variables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The buyers' recap prints the plain intake year, while the test recaps below print 2027 as
    // the academic year 2027/2028 under the same variable name.
    QTest::newRow("buyers: year only") << int(Buyers) << "thakad" << "2027";
    QTest::newRow("buyers: heading") << int(Buyers) << "judul" << "JURUSAN";
    QTest::newRow("buyers: university upper-cased") << int(Buyers) << "universitas" << "UNIVERSITAS UJI COBA";
    QTest::newRow("test recap: academic year") << int(TestFaculty) << "thakad" << "2027/2028";
    QTest::newRow("test recap: no date prints Semua") << int(TestProgramme) << "tgltest" << "Semua";
    QTest::newRow("test recap: address") << int(TestProgramme) << "address" << "Jl. Kampus No. 1";
    QTest::newRow("applicants: class list upper-cased") << int(ApplicantsFaculty) << "program" << "KARYAWAN";
    QTest::newRow("students: academic year") << int(StudentsProgramme) << "thakad" << "2027/2028";
    // The funnel puts the academic year into another variable than the other recaps do.
    QTest::newRow("funnel: academic year as angkatan") << int(Funnel) << "angkatan" << "2027/2028";
}

// The steps of run are repeated here without its last one, since run would replace the print time
// that is checked at the end.
void TestAdmissionRecaps::variables()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TAdmissionReportWindow *f = open(Kind(kind));
    SelectColumnComboByKey(f->cmbDaftarKelas, kClassList);
    SelectComboByText(f->cmbAngkatan, kRecapsIntake);
    f->btnBrowseClick();
    QCOMPARE(f->frReport1->variable(name).toString(), expected);
    // The print time is the server's.
    const QString printed = f->frReport1->variable(QStringLiteral("tanggal")).toString();
    // Only the part up to the day is compared, because the time of day differs from run to run.
    // The full text is shown when the check fails.
    QVERIFY2(printed.startsWith(QStringLiteral("Tgl Cetak ")
                                + fmt::FormatDateTime(QStringLiteral("DD MMM YYYY"), ServerNow())),
             qPrintable(printed));
}

void TestAdmissionRecaps::funnelPreviewPicture()
{
    auto *f = run(Funnel);
    f->resize(1000, 700);
    f->show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("admission_funnel_recap.png"), m_root->path()));
    // FT: 4 applicants, 3 accepted, 2 re-registered; FEB: 3, 2, 0; FH and FKIP rows of zeros.
    QCOMPARE(column(f, "pendaftar"), (QStringList{"4", "3", "0", "0"}));
    // Accepted are R01, R02 and R04 in FT, and R05 and R07 in FEB.
    QCOMPARE(column(f, "lulus"), (QStringList{"3", "2", "0", "0"}));
    // R01 and R04 have a NIM. FEB stays at 0 although R05 has a student row, so the funnel takes
    // re-registration from the applicant's record.
    QCOMPARE(column(f, "daftarulang"), (QStringList{"2", "0", "0", "0"}));
}

QTEST_MAIN(TestAdmissionRecaps)
#include "test_admissionreports_recaps.moc"
