// The admission results of a faculty driven through their windows against the database: the
// score components, the acceptance letters and envelopes, and the accepted or rejected list,
// each print's separated-text export against its reference file.

#include "admissions/admissionresults.h"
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
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Only the reference test puts this text into the report, after the click that printed it; the
// reference files have to contain the same words.
const QString kResultsPrintedAt = QStringLiteral("Tgl Cetak 01 Jan 2030 10:00");  // in place of the server's time
}

// Three windows share the faculty, class list and intake, which choose sets, and two of them also
// the test date, which tick sets. Each test opens its window, sets these and any choice of its
// own, and clicks before reading rows or variables. The expected form numbers follow from the four
// applicants and their scores in init.
class TestAdmissionResults : public AdmissionReportTest {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init.
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    void scoresListOnlyApplicantsWithScores_data();
    void scoresListOnlyApplicantsWithScores();
    void lettersByChoice_data();
    void lettersByChoice();
    void acceptedOrRejected_data();
    void acceptedOrRejected();
    void printMatchesItsReference_data();
    void printMatchesItsReference();

private:
    void choose(TAdmissionReportWindow *f) const;
    static void tick(TAdmissionReportWindow *f, const QDate &date);

};

// N03 has no scores, so only the score list may drop it; N04 has a score and is accepted but
// belongs to FEB, so no print for FT may show it. The signer is written with an upsert, since code
// 6 may already be taken and a plain insert would then fail on the duplicate key.
void TestAdmissionResults::init()
{
    setUpReports();
    // The head of the admission committee signs under code 6, whoever held it before.
    q(QStringLiteral("insert into tbl_penandatangan (f_penandatangan_id, f_otoritas, f_dosen_id) select 6, 'KETUA "
                     "PANITIA PMB', f_pegawai_id from tbl_pegawai where f_nip = '199609092022032001' "
                     "on conflict (f_penandatangan_id) do update set f_otoritas = excluded.f_otoritas, "
                     "f_dosen_id = excluded.f_dosen_id"));
    // Intake 2027, class list 3, FT: N01 accepted, N02 and N03 not; N04 is of FEB.
    q(QStringLiteral(
        "insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, f_statusterima, "
        "f_tgltest) select v.no, v.nama, p.f_progdi_id, 2027, 3, v.terima, v.tgl::date from (values "
        "('N01', 'NILAI SATU', 'TI', 1, '2027-03-01'), ('N02', 'NILAI DUA', 'TS', 0, '2027-03-02'), "
        "('N03', 'NILAI TIGA', 'TI', 0, '2027-03-01'), ('N04', 'NILAI EMPAT', 'MN', 1, '2027-03-01')) "
        "as v(no, nama, kode, terima, tgl) join tbl_progdi p on p.f_kodeprogdi = v.kode"));
    // Scores for N01, N02 and N04; N03 has none.
    q(QStringLiteral("insert into tbl_materiujiancamaru (f_namamateriujian) values ('UJI A'), ('UJI B')"));
    // The rows are joined by form number and subject name, so both must exist already. N01 gets
    // two scores, 80 and 70.5, yet has to appear as one row in the score list.
    q(QStringLiteral(
        "insert into tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai) select c.f_camaru_id, "
        "m.f_materiujiancamaru_id, v.nilai from (values ('N01', 'UJI A', 80), ('N01', 'UJI B', 70.5), "
        "('N02', 'UJI A', 55), ('N04', 'UJI B', 90)) as v(no, materi, nilai) join tbl_camaru c on "
        "c.f_nomorformulir = v.no join tbl_materiujiancamaru m on m.f_namamateriujian = v.materi"));
}

// Runs after every data row too, so each row starts again from the state that init builds.
void TestAdmissionResults::cleanup()
{
    tearDownReports();
}

// Common to all three windows, and called before the browse click. The faculty key is looked up by
// its code, so the tests do not depend on the id the database gave it.
void TestAdmissionResults::choose(TAdmissionReportWindow *f) const
{
    SelectColumnComboByKey(f->cmbFakultas, q(QStringLiteral("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FT'")));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("3"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
}

// An invalid date means no filter, which lets the data tables use an empty QDate for every test
// date. Otherwise the box is ticked, its handler is called by hand because setting the box from
// code sends no click, and the date is filled in last.
void TestAdmissionResults::tick(TAdmissionReportWindow *f, const QDate &date)
{
    if (!date.isValid())
        return;
    f->cekTgltest->setChecked(true);
    f->cekTgltestClick();
    f->edtTglTest->setDate(date);
}

void TestAdmissionResults::scoresListOnlyApplicantsWithScores_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QString>("tanggaltest");
    // N03 is missing because it has no scores, N04 because it is of another faculty.
    QTest::newRow("every test date") << QDate() << QStringList{"N01", "N02"} << "Semua";
    // N01 also has scores but took the test on 1 March. The text in the last column is not
    // compared in full: the test only uses it to see that a date is expected.
    QTest::newRow("2 March") << QDate(2027, 3, 2) << QStringList{"N02"} << "02 March 2027";
}

// The filter is set before the click, and the rows and the heading variables are read after it.
void TestAdmissionResults::scoresListOnlyApplicantsWithScores()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, forms);
    QFETCH(QString, tanggaltest);
    auto *f = fx.open<TfrmReportKomponenNilaiPMB>();
    choose(f);
    tick(f, date);
    f->btnBrowseClick();
    QCOMPARE(column(f, "f_nomorformulir"), forms);
    QCOMPARE(f->frReport1->variable(QStringLiteral("angkatan")).toString(), QStringLiteral("2027/2028"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("fakultas")).toString(), QStringLiteral("Fakultas Teknik"));
    // Without a filter the exact word is expected. With one, only the day at the start is
    // compared, which leaves the month name to the formatter.
    if (tanggaltest == QLatin1String("Semua"))
        QCOMPARE(f->frReport1->variable(QStringLiteral("tanggaltest")).toString(), tanggaltest);
    else
        QVERIFY(f->frReport1->variable(QStringLiteral("tanggaltest")).toString().startsWith(QStringLiteral("02 ")));
}

void TestAdmissionResults::lettersByChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QStringList>("wording");
    // Choice 0 prints a pass letter even for N02 and N03, who are recorded as not accepted, so the
    // wording comes from the choice and not from the record.
    QTest::newRow("Lulus Semua: a pass letter for every applicant")
        << 0 << QStringList{"N01", "N02", "N03"} << QStringList{"LULUS", "LULUS", "LULUS"};
    // Choice 1 also filters the rows: N01, who was accepted, gets no letter.
    QTest::newRow("only those not accepted") << 1 << QStringList{"N02", "N03"}
                                             << QStringList{"TIDAK LULUS", "TIDAK LULUS"};
    // Choice 2 keeps all three applicants and takes the wording from each one's recorded result.
    QTest::newRow("as recorded") << 2 << QStringList{"N01", "N02", "N03"}
                                 << QStringList{"LULUS", "TIDAK LULUS", "TIDAK LULUS"};
}

// The letters and the envelopes are printed from one window in turn, so the globals for the report
// and snapshot file are read after each click.
void TestAdmissionResults::lettersByChoice()
{
    QFETCH(int, choice);
    QFETCH(QStringList, forms);
    QFETCH(QStringList, wording);
    auto *f = fx.open<TfrmReportPemberitahuanLulus>();
    // The signer has to be filled in as soon as the window opens, before any choice is made. The
    // name is that of the employee whom init put under code 6.
    QCOMPARE(f->edtPenanggungjawab->text(), QStringLiteral("Lestari Wulandari, S.Pd."));
    QVERIFY(f->edtPenanggungjawab->isReadOnly());
    choose(f);
    f->cmbPilihan->setCurrentIndex(choice);
    f->edtTglDaftarUlang->setDate(QDate(2027, 8, 17));
    f->btnBrowseClick();
    QCOMPARE(gReportFile, QStringLiteral("rptCetakSuratLulus.frf"));
    QCOMPARE(column(f, "f_nomorformulir"), forms);
    // The wording is compared row by row with the form numbers above, so the order of both lists
    // matters.
    QCOMPARE(column(f, "f_statuslulus"), wording);
    QCOMPARE(f->frReport1->variable(QStringLiteral("penandatangan")).toString(),
             QStringLiteral("Lestari Wulandari, S.Pd."));
    // Only the day is compared, so the check does not depend on how the month is written.
    QVERIFY(f->frReport1->variable(QStringLiteral("tgldaftarulang")).toString().startsWith(QStringLiteral("17 ")));
    // The envelopes: the same rows, the same snapshot.
    f->BitBtn1Click();
    // The envelopes use their own layout file, which shows that the second button did not simply
    // repeat the letters.
    QCOMPARE(gReportFile, QStringLiteral("rptCetakSuratLulus1.frf"));
    QCOMPARE(gCdsFile, QStringLiteral("rptCetakSuratLulus.cds"));
    QCOMPARE(column(f, "f_nomorformulir"), forms);
}

void TestAdmissionResults::acceptedOrRejected_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("Lulus") << 0 << QDate() << QStringList{"N01"};
    QTest::newRow("Tidak Lulus") << 1 << QDate() << QStringList{"N02", "N03"};
    // N02 is also rejected but took the test on 2 March, so the choice and the date have to apply
    // together.
    QTest::newRow("Tidak Lulus on 1 March") << 1 << QDate(2027, 3, 1) << QStringList{"N03"};
}

// One window serves both lists: index 0 shows the accepted applicants, index 1 the rejected ones.
void TestAdmissionResults::acceptedOrRejected()
{
    QFETCH(int, choice);
    QFETCH(QDate, date);
    QFETCH(QStringList, forms);
    auto *f = fx.open<TfrmReportDaftarLTLCamaru>();
    choose(f);
    f->cmbPilihan->setCurrentIndex(choice);
    tick(f, date);
    f->btnBrowseClick();
    QCOMPARE(column(f, "f_nomorformulir"), forms);
    // The count printed on the report has to agree with the number of rows, for example 2 for the
    // rejected without a date.
    QCOMPARE(f->frReport1->variable(QStringLiteral("record")).toInt(), forms.size());
    // The heading is the chosen entry in capitals, so it is derived from the combo and follows its
    // wording.
    QCOMPARE(f->frReport1->variable(QStringLiteral("status")).toString(), f->cmbPilihan->currentText().toUpper());
    if (!date.isValid())
        QCOMPARE(f->frReport1->variable(QStringLiteral("tgltest")).toString(), QStringLiteral("Semua"));
}

void TestAdmissionResults::printMatchesItsReference_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("reference");
    QTest::newRow("score components") << 0 << "rptDaftarNilai.csv";
    QTest::newRow("letters") << 1 << "rptCetakSuratLulus.csv";
    QTest::newRow("envelopes") << 2 << "rptCetakSuratLulus1.csv";
    QTest::newRow("rejected") << 3 << "rptCetakLulusPMB.csv";
}

// The numbers in the data table select the window and button here, so the two have to be changed
// together. Each branch keeps its window's own type for its special fields and then hands it on as
// the common base.
void TestAdmissionResults::printMatchesItsReference()
{
    QFETCH(int, which);
    QFETCH(QString, reference);
    TReportWindow *w = nullptr;
    if (which == 0) {
        auto *f = fx.open<TfrmReportKomponenNilaiPMB>();
        choose(f);
        f->btnBrowseClick();
        w = f;
    } else if (which < 3) {
        auto *f = fx.open<TfrmReportPemberitahuanLulus>();
        choose(f);
        // Index 2 prints both wordings, so the reference covers passed and failed applicants in
        // one file.
        f->cmbPilihan->setCurrentIndex(2);
        f->edtTglDaftarUlang->setDate(QDate(2027, 8, 17));
        // For the envelopes the second button is clicked without browsing first, so that handler
        // has to load the rows itself.
        which == 1 ? f->btnBrowseClick() : f->BitBtn1Click();
        w = f;
    } else {
        auto *f = fx.open<TfrmReportDaftarLTLCamaru>();
        choose(f);
        // Index 1 is the rejected list, here N02 and N03.
        f->cmbPilihan->setCurrentIndex(1);
        f->btnBrowseClick();
        w = f;
    }
    // Done once for all branches, after the click and before the export is compared, so that the
    // time of the run does not get into the comparison.
    w->frReport1->setVariable(QStringLiteral("tanggal"), kResultsPrintedAt);
    QVERIFY(w->frPreview1->pageCount() >= 1);
    QVERIFY(printMatches(w->frReport1, reference));
}

QTEST_MAIN(TestAdmissionResults)
#include "test_admissionreports_results.moc"
