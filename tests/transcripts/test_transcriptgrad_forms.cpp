// The graduate, English and bilingual transcript windows driven through their handlers against
// the demo database. Demo graduates 202201001 and 202201002 of Teknik Informatika (curriculum
// 2020, specialisation JKD) print the reference outputs; each test may add a student of its own
// (cohort 2022, curriculum 2024, specialisation RPL) with a few transcript rows.

#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitCetakTranskripInggris.h"
#include "transcripts/unitCetakTranskripInggrisIna.h"
#include "transcripts/unitCetakTranskripLulusan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
using Grad = TfrmCetakTranskripLulusan;
using Eng = TfrmCetakTranskripInggris;
using Ina = TfrmCetakTranskripInggrisIna;
// The tests expect 32 graded rows and a zero balance for this student, so a change in the demo
// data breaks them as well as the reference prints.
const QString kGraduate = QStringLiteral("202201001");
// Several tests, and the data rows within them, insert this same number, so they count on the
// fixture being set up and torn down in between.
const QString kOwn = QStringLiteral("202209951");
// Compared as a whole, line break included, so a new wording in the window has to be repeated
// here.
const QString kGraduateBanned = QStringLiteral("MAAF, TRANSKRIP TIDAK DAPAT DICETAK !!!\nAKUN MAHASISWA DALAM MODERASI (BANNED)");

// Reads the course codes from grid column 3 and trims them, so that padding in the cells does not
// matter. Grid order is kept, which makes the comparisons check the sorting as well.
QStringList graduateCodes(const plat::StringGrid *g)
{
    QStringList out = columnTexts(g, 3);
    for (QString &s : out)
        s = s.trimmed();
    return out;
}

// Collects one field of the printed snapshot in record order, so a test can compare the rows that
// went to the report with those shown in the grid.
QStringList snapshotColumn(const plat::ClientDataset *ds, const QString &field)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->text(r, ds->fieldIndex(field));
    return out;
}
} // namespace

// Opens the real windows through the fixture, calls their handlers directly and then reads the
// grid, the boxes, the report variables and the snapshot RsReport. A test prepares its database
// rows first, since loading a student is what reads them; printing comes last, because the report
// variables and the snapshot are checked after btnCetakClick. The graduate window is tested by
// itself, while the English and bilingual ones mostly share tests through their common base
// TEnglishTranscriptWindow, with a bilingual flag choosing the window.
class TestTranscriptGradForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first test, so the window classes are registered before any
    // of them is opened.
    void initTestCase() { RegisterTranscriptsForms(); }
    void init();
    // QtTest calls this after each test and each data row, also when a check has failed, so a
    // failing test does not skip the teardown.
    void cleanup() { fx.tearDown(); }

    void graduateLoadsGradedValidRowsOnly();
    void graduateProfessionalProgramme();
    void graduateBannedWithZeroBalanceIsRefused();
    void graduateFooterFollowsTheRowsUnlessTyped();
    void graduateRefreshReadsThePredicateOfTheNewGpa();
    void graduatePrintsMatchTheReferences_data();
    void graduatePrintsMatchTheReferences();
    void englishAndBilingualList_data();
    void englishAndBilingualList();
    void englishPrintsABannedStudentWithoutDebt();
    void englishRefreshAgreesInBoxAndPrint_data();
    void englishRefreshAgreesInBoxAndPrint();
    void programmeScalePointsAddUpToTheGpa();
    void nimChangeEmptiesTheBox_data();
    void nimChangeEmptiesTheBox();
    void englishPrintsMatchTheReferences_data();
    void englishPrintsMatchTheReferences();

private:
    // Fetches an expected value from the database, for values such as generated ids that a literal
    // could not state reliably.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    template <class W>
    W *loaded(const QString &nim)
    {
        // Opening the window on a number is not enough: the Return handler does the loading. It is
        // called directly, so no key event or keyboard focus is needed.
        auto *f = fx.openOn<W>(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }
    // A student of his own with graded rows "code:letter" (empty letter: ungraded) of TI 2024.
    void ownStudent(const QStringList &rows, const QString &minat = QStringLiteral("RPL"))
    {
        // The student comes from a select on the specialisation, so a code unknown to curriculum
        // 2024 inserts nobody and raises no error; the test would then fail later, at loading. The
        // birth date of 29 February also serves the check of the written-out date.
        fx.db->exec(QStringLiteral(
                        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
                        "f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_tanggallahir, f_kabupaten_id) select '%1', "
                        "'UJI LULUSAN', 1, 1, 2022, 2024, 1, f_peminatan_id, 1, date '2004-02-29', "
                        "(select min(f_kabupaten_id) from tbl_kabupaten) from tbl_peminatan where f_progdi_id = 1 and "
                        "f_kurikulum = 2024 and f_kodeminat = '%2'")
                        .arg(kOwn, minat));
        for (const QString &row : rows) {
            // "TIF4103:" splits into the code and an empty letter, which gives the ungraded row.
            // The colon is required, because parts[1] is read without a check.
            const QStringList parts = row.split(QLatin1Char(':'));
            // An insert from a select again: a course code not found in programme 1, curriculum
            // 2024, adds no row and no error. The three-argument arg() fills %1, %2 and %3 in a
            // single pass.
            fx.db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, "
                                       "f_jenisnilai, f_thakad, f_semester, f_perkuliahan) select m.f_mahasiswa_id, "
                                       "c.f_matakuliah_id, '%2', 1, '2022/2023', 1, 1 from tbl_mahasiswa m, tbl_matakuliah c "
                                       "where m.f_npm = '%3' and c.f_progdi_id = 1 and c.f_kurikulum = 2024 and "
                                       "c.f_kodemk = '%1'")
                            .arg(parts[0], parts[1], kOwn));
        }
    }
    // Adds an account row with status '0' under the student's number. It must run before the
    // window loads the student, because the ban is noticed at loading.
    void ban(const QString &nim)
    {
        fx.db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) select "
                                   "f_npm, 'UJI', f_mahasiswa_id, '0' from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    // One fixture object serves the whole class; init and cleanup renew its state around each
    // test, so windows and recorded messages belong to the running test.
    TranscriptFixture fx;
};

void TestTranscriptGradForms::init()
{
    fx.setUp();
    // The report folder is found from the source directory compiled in, so the tests do not depend
    // on the directory they are started from.
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
}

// ---- graduate transcript

void TestTranscriptGradForms::graduateLoadsGradedValidRowsOnly()
{
    // A common course graded, one ungraded, one of another specialisation graded (not valid).
    ownStudent({QStringLiteral("TIF4101:A"), QStringLiteral("TIF4103:"), QStringLiteral("TIF4105:B")}, QStringLiteral("KCA"));
    // TIF4523 has an A and must still be missing from the list for this KCA student.
    // englishAndBilingualList shows the counterpart: an RPL student does get the same course.
    fx.db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                               "select m.f_mahasiswa_id, c.f_matakuliah_id, 'A', 1 from tbl_mahasiswa m, tbl_matakuliah c "
                               "where m.f_npm = '%1' and c.f_progdi_id = 1 and c.f_kurikulum = 2024 and c.f_kodemk = 'TIF4523'")
                    .arg(kOwn));
    auto *f = loaded<Grad>(kOwn);
    QCOMPARE(f->windowTitle(), QStringLiteral("Cetak Transkrip Lulusan"));
    // No message and an enabled print button together show that the student was accepted; a
    // refusal would change both, as in the banned test.
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
    QVERIFY(f->btnCetak->isEnabled());
    QCOMPARE(graduateCodes(f->Grid), QStringList({QStringLiteral("TIF4101"), QStringLiteral("TIF4105")}));
    QVERIFY(f->Grid->isColumnHidden(Grad::ColId) && f->Grid->isColumnHidden(Grad::ColIdMk));
    // Row 1 is the first data row, as row 0 holds the headings. The grade letters must stay
    // read-only here.
    QVERIFY(!f->Grid->canEdit(Grad::ColHuruf, 1));
    QCOMPARE(f->InfoValue(Grad::Jenjang), QStringLiteral("Jurusan"));
    QCOMPARE(f->DataValue(Grad::DJurusan), QStringLiteral("Teknik Informatika S1"));
    QCOMPARE(f->DataValue(Grad::DTanggalLahir), QStringLiteral("29 Februari 2004"));
    QCOMPARE(f->DataValue(Grad::DKodeMinat), QStringLiteral("KCA"));
    // Printing must open exactly one modal window, and its snapshot must hold the same two courses
    // as the grid, so the ungraded and invalid rows may not return on the way to the report.
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    QCOMPARE(snapshotColumn(f->RsReport, QStringLiteral("f_kodemk")),
             QStringList({QStringLiteral("TIF4101"), QStringLiteral("TIF4105")}));
    QCOMPARE(snapshotColumn(f->RsReport, QStringLiteral("namamk")),
             QStringList({QStringLiteral("Dasar Pemrograman"), QStringLiteral("Pendidikan Pancasila")}));
}

void TestTranscriptGradForms::graduateProfessionalProgramme()
{
    // The inserts run in this order because each select looks up what the one before created:
    // level, then programme, then student. The student gets no specialisation and no transcript
    // rows, and must load and print all the same.
    fx.db->exec(QStringLiteral(
        "insert into tbl_jenjangstudi (f_kodejenjang, f_namajenjang, f_urutan) values ('PR', 'Profesi', 9); "
        "insert into tbl_progdi (f_kodeprogdi, f_namaprogdi, f_fakultas_id, f_jenjang_id, f_akreditasi_id) "
        "select 'PPI', 'Profesi Insinyur', f_fakultas_id, (select f_jenjang_id from tbl_jenjangstudi where f_kodejenjang "
        "= 'PR'), f_akreditasi_id from tbl_progdi where f_progdi_id = 1; "
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
        "f_daftarkelas_id, f_statusaktif) select '202509961', 'UJI PROFESI', f_progdi_id, 1, 2025, 2024, 1, 3 "
        "from tbl_progdi where f_kodeprogdi = 'PPI'"));
    // This test does not use loaded(): programme and class are chosen by hand before the number is
    // entered. The programme id is generated on insert, so it is looked up by its code.
    auto *f = fx.open<Grad>();
    SelectColumnComboByKey(f->cmbJurusan, q(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'PPI'")));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->edtNIM->setText(QStringLiteral("202509961"));
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(!f->StudentId().isEmpty());
    // An ordinary programme shows its level after the name ("Teknik Informatika S1"), but this one
    // shows the bare name, and the label changes from "Jurusan" to "Program Profesi".
    QCOMPARE(f->DataValue(Grad::DJurusan), QStringLiteral("Profesi Insinyur"));
    QCOMPARE(f->InfoValue(Grad::Jenjang), QStringLiteral("Program Profesi"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("jurusan")).toString(), QStringLiteral("Profesi Insinyur"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("namajurusan")).toString(), QStringLiteral("Program Profesi"));
}

void TestTranscriptGradForms::graduateBannedWithZeroBalanceIsRefused()
{
    ban(kGraduate);
    // Makes sure the balance is zero first, so that the refusal below can come from the ban and
    // not from a debt.
    QCOMPARE(q(QStringLiteral("select fn_saldoakhir(f_mahasiswa_id) from tbl_mahasiswa where f_npm = '202201001'")),
             QStringLiteral("0"));
    auto *f = loaded<Grad>(kGraduate);
    QCOMPARE(fx.recorded(QStringLiteral("message")), QStringList{kGraduateBanned});
    QVERIFY(!f->btnCetak->isEnabled());
    QCOMPARE(f->txtAkun->text(), QStringLiteral("0"));
    // Refusing blocks the printing but not the view: grid, identity, serial number and GPA are
    // still filled in.
    QCOMPARE(dataRows(f->Grid), 32);
    QCOMPARE(f->InfoValue(Grad::Nirm), q(QStringLiteral("select f_nirm from tbl_mahasiswa where f_npm = '202201001'")));
    QCOMPARE(f->DataValue(Grad::DNoSeri), QStringLiteral("TI-2026-0001"));
    QVERIFY(!f->InfoValue(Grad::Ipk).isEmpty());
}

void TestTranscriptGradForms::graduateFooterFollowsTheRowsUnlessTyped()
{
    auto *f = loaded<Grad>(kGraduate);
    QVERIFY(f->cekOtomatis->isChecked());
    QVERIFY(!f->UpDown1->isEnabled());
    QVERIFY(f->edtTinggi->isReadOnly());
    // The field already holds 600 while the automatic height is on, yet FooterHeight(30) gives
    // 593, so the number shown is not the one used.
    QCOMPARE(f->edtTinggi->text(), QStringLiteral("600"));
    QCOMPARE(f->FooterHeight(30), 593);
    f->cmbFormat->setCurrentIndex(2);
    QCOMPARE(f->FooterHeight(30), 508);
    // The printed snapshot's rows: 32 graded valid rows, K = 11.
    f->btnCetakClick();
    QCOMPARE(f->RsReport->recordCount(), 32);
    // 32 rows make 1 + 32 / 3 = 11 steps, the same as 30 rows, so the result is again 750 - 242 =
    // 508.
    QCOMPARE(f->FooterHeight(f->RsReport->recordCount()), 750 - 22 * 11);
    // With the box off, the spin box is enabled and its value is copied to the text field, and
    // FooterHeight returns that 420 whatever the row count.
    f->cekOtomatis->click();
    QVERIFY(f->UpDown1->isEnabled());
    f->UpDown1->setValue(420);
    QCOMPARE(f->edtTinggi->text(), QStringLiteral("420"));
    QCOMPARE(f->FooterHeight(30), 420);
    f->cekOtomatis->click();
    QVERIFY(!f->UpDown1->isEnabled());
}

void TestTranscriptGradForms::graduateRefreshReadsThePredicateOfTheNewGpa()
{
    // (4 x 4 + 3.5 x 3 + 3 x 2) / 9 = 3.61, stored as 3.49 before the refresh.
    ownStudent({QStringLiteral("TIF4101:A"), QStringLiteral("TIF4103:B+"), QStringLiteral("TIF4105:B")});
    // The outdated GPA is stored before loading, so the 3.61 expected below can only come from a
    // recalculation.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = '3.49' where f_npm = '%1'").arg(kOwn));
    auto *f = loaded<Grad>(kOwn);
    QCOMPARE(f->InfoValue(Grad::Ipk), QStringLiteral("3.61"));
    QCOMPARE(f->DataValue(Grad::DIpk), QStringLiteral("3.61"));
    QCOMPARE(f->DataValue(Grad::DPredikat), QStringLiteral("DENGAN PUJIAN"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk")).toString(), QStringLiteral("3.61"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("predikat")).toString(), QStringLiteral("DENGAN PUJIAN"));
    // The report has the predicate under two names, "predikat" and "lulus", and both must follow
    // the new GPA.
    QCOMPARE(f->frReport1->variable(QStringLiteral("lulus")).toString(), QStringLiteral("DENGAN PUJIAN"));
}

void TestTranscriptGradForms::graduatePrintsMatchTheReferences_data()
{
    // Pairs the index in cmbFormat with its reference file, so the order of the combo entries
    // matters here.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("Format I") << 0 << "rptCetakTK.txt";
    QTest::newRow("Format II") << 1 << "rptCetakTKLulusanw.txt";
    QTest::newRow("Format III") << 2 << "rptCetakTKLulusanw1.txt";
}

void TestTranscriptGradForms::graduatePrintsMatchTheReferences()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    auto *f = loaded<Grad>(kGraduate);
    f->cmbFormat->setCurrentIndex(format);
    // A fixed print date keeps the output the same from day to day.
    f->edtTglCetak->setDate(QDate(2026, 9, 1));
    f->btnCetakClick();
    // The trailing space belongs to the expected value; QCOMPARE would reject the text without it.
    QCOMPARE(f->frReport1->variable(QStringLiteral("tglcetak")).toString(), QStringLiteral("01 September 2026 "));
    QCOMPARE(f->frReport1->variable(QStringLiteral("tgllulus")).toString(), QStringLiteral("20 Agustus 2026"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("judulta")).toString(),
             QStringLiteral("SISTEM INFORMASI PRESENSI BERBASIS PENGENALAN WAJAH"));
    // The value of "tanggal" is taken from the report at run time and passed to the comparison,
    // since this test sets no expected text for it.
    fx.compareWithReference(f->frReport1, file, {f->frReport1->variable(QStringLiteral("tanggal")).toString()});
}

// ---- English and bilingual transcripts

void TestTranscriptGradForms::englishAndBilingualList_data()
{
    QTest::addColumn<bool>("bilingual");
    QTest::newRow("English") << false;
    QTest::newRow("bilingual") << true;
}

void TestTranscriptGradForms::englishAndBilingualList()
{
    QFETCH(bool, bilingual);
    // His specialisation's course and a common one graded, one ungraded.
    ownStudent({QStringLiteral("TIF4101:A"), QStringLiteral("TIF4523:B"), QStringLiteral("TIF4103:")});
    // Both pointers are cast to the shared base because the conditional operator finds no common
    // type for two sibling classes.
    TEnglishTranscriptWindow *f = bilingual ? static_cast<TEnglishTranscriptWindow *>(loaded<Ina>(kOwn))
                                            : static_cast<TEnglishTranscriptWindow *>(loaded<Eng>(kOwn));
    QCOMPARE(f->windowTitle(), bilingual ? QStringLiteral("Cetak Transkrip Indonesia- Inggris")
                                         : QStringLiteral("Cetak Transkrip Bahasa Inggris"));
    // isVisibleTo(f) tells whether the field would show once its window is shown, so the check
    // does not depend on the window being on screen.
    QCOMPARE(f->edtTglCetak->isVisibleTo(f), !bilingual);
    QCOMPARE(f->edtTinggi->text(), QStringLiteral("250"));
    // The bilingual grid has one column more: the Indonesian course name stays in column 4 and the
    // English one follows in column 5.
    QCOMPARE(f->Grid->colCount(), bilingual ? 12 : 11);
    QCOMPARE(graduateCodes(f->Grid), QStringList({QStringLiteral("TIF4101"), QStringLiteral("TIF4523")}));
    QCOMPARE(f->Grid->cell(4, 1), bilingual ? QStringLiteral("Dasar Pemrograman") : QStringLiteral("Basic Programming"));
    if (bilingual)
        QCOMPARE(f->Grid->cell(5, 1), QStringLiteral("Basic Programming"));
    QCOMPARE(f->InfoValue(TEnglishTranscriptWindow::Konsentrasi),
             bilingual ? QStringLiteral("Rekayasa Perangkat Lunak") : QStringLiteral("Software Engineering"));
    QCOMPARE(f->InfoValue(TEnglishTranscriptWindow::Jurusan),
             bilingual ? QStringLiteral("Teknik Informatika") : QStringLiteral("Informatics Engineering"));
    f->btnCetakClick();
    // Both windows write their snapshot under this one name, and both must fill the English course
    // name, even though the grids differ.
    QCOMPARE(gCdsFile, QStringLiteral("rptCetakTK.cds"));
    QCOMPARE(snapshotColumn(f->RsReport, QStringLiteral("f_namamk_english")),
             QStringList({QStringLiteral("Basic Programming"), QStringLiteral("Mobile Programming")}));
}

// The counterpart of graduateBannedWithZeroBalanceIsRefused: the same ban on the same student must
// bring no message and leave printing enabled in both of these windows.
void TestTranscriptGradForms::englishPrintsABannedStudentWithoutDebt()
{
    ban(kGraduate);
    auto *f = loaded<Eng>(kGraduate);
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
    QVERIFY(f->btnCetak->isEnabled());
    auto *g = loaded<Ina>(kGraduate);
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
    QVERIFY(g->btnCetak->isEnabled());
}

void TestTranscriptGradForms::englishRefreshAgreesInBoxAndPrint_data()
{
    QTest::addColumn<bool>("bilingual");
    QTest::newRow("English") << false;
    QTest::newRow("bilingual") << true;
}

void TestTranscriptGradForms::englishRefreshAgreesInBoxAndPrint()
{
    QFETCH(bool, bilingual);
    ownStudent({QStringLiteral("TIF4101:A"), QStringLiteral("TIF4103:B+"), QStringLiteral("TIF4105:B")});
    // As in the graduate test, 3.49 is stored and (16 + 10.5 + 6) / 9 = 3.61 is expected. The
    // predicate is the English one in the bilingual window too.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = '3.49' where f_npm = '%1'").arg(kOwn));
    TEnglishTranscriptWindow *f = bilingual ? static_cast<TEnglishTranscriptWindow *>(loaded<Ina>(kOwn))
                                            : static_cast<TEnglishTranscriptWindow *>(loaded<Eng>(kOwn));
    QCOMPARE(f->InfoValue(TEnglishTranscriptWindow::Ipk), QStringLiteral("3.61"));
    QCOMPARE(f->InfoValue(TEnglishTranscriptWindow::Predikat), QStringLiteral("CUM LAUDE"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk")).toString(), QStringLiteral("3.61"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("predikat")).toString(), QStringLiteral("CUM LAUDE"));
}

void TestTranscriptGradForms::programmeScalePointsAddUpToTheGpa()
{
    // Teknik Informatika keeps its own scale: A- 3.70, B+ 3.30 (the default 3.75, 3.50).
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai_progdi where f_progdi_id = 1"));
    fx.db->exec(QStringLiteral(
        "insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_nilaimutu, f_batasbawah, f_batasatas) values "
        "(1, 'A', 4.00, 85, 100), (1, 'A-', 3.70, 80, 84.99), (1, 'B+', 3.30, 75, 79.99), (1, 'B', 3.00, 70, 74.99), "
        "(1, 'B-', 2.70, 65, 69.99), (1, 'C+', 2.30, 60, 64.99), (1, 'C', 2.00, 55, 59.99), (1, 'D', 1.00, 40, 54.99), "
        "(1, 'E', 0.00, 0, 39.99)"));
    ownStudent({QStringLiteral("TIF4101:A-"), QStringLiteral("TIF4103:B+"), QStringLiteral("TIF4105:C+")});
    auto *f = loaded<Eng>(kOwn);
    f->btnCetakClick();
    // Works the GPA out again from the credits and points of the printed rows, so a report whose
    // rows used one scale and whose GPA used another would fail. Without rows the division gives
    // no number and the comparison fails too.
    double points = 0, credits = 0;
    for (int r = 0; r < f->RsReport->recordCount(); ++r) {
        const double sks = f->RsReport->text(r, f->RsReport->fieldIndex(QStringLiteral("f_sks"))).toDouble();
        points += sks * f->RsReport->text(r, f->RsReport->fieldIndex(QStringLiteral("f_nilaimutu"))).toDouble();
        credits += sks;
    }
    // (3.70 x 4 + 3.30 x 3 + 2.30 x 2) / 9 = 3.26 (the default scale would give 3.39)
    QCOMPARE(QString::number(points / credits, 'f', 2), QStringLiteral("3.26"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk")).toString(), QStringLiteral("3.26"));
}

void TestTranscriptGradForms::nimChangeEmptiesTheBox_data()
{
    QTest::addColumn<bool>("bilingual");
    QTest::addColumn<int>("rows");
    // The row counts differ between the two windows; the headings are not counted.
    QTest::newRow("English") << false << 18;
    QTest::newRow("bilingual") << true << 17;
}

void TestTranscriptGradForms::nimChangeEmptiesTheBox()
{
    QFETCH(bool, bilingual);
    QFETCH(int, rows);
    TEnglishTranscriptWindow *f = bilingual ? static_cast<TEnglishTranscriptWindow *>(loaded<Ina>(kGraduate))
                                            : static_cast<TEnglishTranscriptWindow *>(loaded<Eng>(kGraduate));
    QCOMPARE(f->InfoRowCount(), rows);
    QCOMPARE(f->BoxKeterangan->rowCount(), rows + 1);
    // Makes sure the box was really filled before it is emptied, as the checks below would
    // otherwise pass on an empty box. Up to two values may be blank for this graduate.
    int filled = 0;
    for (int r = 1; r <= rows; ++r)
        filled += f->InfoValue(r).isEmpty() ? 0 : 1;
    QVERIFY(filled >= rows - 2);
    // setText sends textChanged but not textEdited, so the window has to react to a change made by
    // code and not just to typing.
    f->edtNIM->setText(QStringLiteral("2022"));
    for (int r = 1; r <= rows; ++r)
        QCOMPARE(f->InfoValue(r), QString());
    // The stored student must go together with the shown values; otherwise the print button could
    // still act on the previous student after the number has changed.
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(!f->btnCetak->isEnabled());
    QVERIFY(f->Grid->isEmptyList());
}

void TestTranscriptGradForms::englishPrintsMatchTheReferences_data()
{
    QTest::addColumn<bool>("bilingual");
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << false << "rptCetakTranskripEng.txt";
    QTest::newRow("bilingual") << true << "rptCetakTKInggrisIndonesia.txt";
}

void TestTranscriptGradForms::englishPrintsMatchTheReferences()
{
    QFETCH(bool, bilingual);
    QFETCH(QString, file);
    TEnglishTranscriptWindow *f = bilingual ? static_cast<TEnglishTranscriptWindow *>(loaded<Ina>(kGraduate))
                                            : static_cast<TEnglishTranscriptWindow *>(loaded<Eng>(kGraduate));
    f->edtTglCetak->setDate(QDate(2026, 9, 1));
    f->btnCetakClick();
    // The bilingual window hides the print date field, so the test checks just the shape of its
    // date, such as "September 01, 2026" with a two-digit day. The English window prints the date
    // set above.
    if (bilingual)
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Z][a-z]+ \\d\\d, \\d{4}$"))
                    .match(f->frReport1->variable(QStringLiteral("tanggal")).toString())
                    .hasMatch());
    else
        QCOMPARE(f->frReport1->variable(QStringLiteral("tglcetak")).toString(), QStringLiteral("01 September 2026 "));
    fx.compareWithReference(f->frReport1, file, {f->frReport1->variable(QStringLiteral("tanggal")).toString()});
}

// QTEST_MAIN creates the QApplication that the windows need. The .moc include after it is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestTranscriptGradForms)
#include "test_transcriptgrad_forms.moc"
