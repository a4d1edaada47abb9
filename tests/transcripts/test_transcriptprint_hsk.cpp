// The cumulative result sheet window (HSK) driven from the NIM to the preview against the
// demo database: its gates, list, grade history, signatory, ordering, period and footer, and
// the printed sheet of a demo student against its reference. Demo: 202201971 (Teknik
// Informatika 2022, curriculum 2024, Jaringan Komputer) paid up, Kalkulus I retaken (C, then
// A-); 202201972 paid a third of the period's UKT; 202201974's account is banned.

#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/support/shots.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitCetakHSK.h"
#include "transcripts/unitCetakHSK1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
using Hsk = TfrmCetakHSK;
// The first three are in the demo data. The fourth is not: gates() inserts it, so a test that uses
// it has to create the student first.
const QString kHskGoodStudent = QStringLiteral("202201971");
const QString kThird = QStringLiteral("202201972");
const QString kHskBannedStudent = QStringLiteral("202201974");
const QString kHskFreshStudent = QStringLiteral("202209990");

// Row 0 is the header, so the search starts at 1. The grid keeps a blank before the code ("
// TIF4101"), hence the trim. The result is -1 for a course that is not listed; check it before
// using it as a row.
int hskRowOfCode(const plat::StringGrid *g, const QString &code)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(Hsk::ColKodeMk, r).trimmed() == code)
            return r;
    return -1;
}

// Values come in row order, so position n in two columns taken from one dataset belongs to the
// same row. orderByAcademicYear() relies on this to find the remark of a course by its code.
QStringList datasetColumn(const plat::ClientDataset *ds, const QString &field)
{
    QStringList out;
    const int col = ds->fieldIndex(field);
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->text(r, col);
    return out;
}
} // namespace

// Most tests load a student into the window, call its handlers directly as a click or the Enter
// key would, and then read the widgets, the recorded messages and dialogs, or the variables and
// dataset handed to the report. The handlers run synchronously, so results can be read on the next
// line. Changes to the database come before the load or print that is to see them.
class TestTranscriptPrintHsk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterTranscriptsForms(); }
    // Qt Test runs init() and cleanup() around each test function and also around each data row.
    // gates() inserts the same student in row after row and other tests delete signatory rows, so
    // they depend on setUp() for their starting data.
    void init()
    {
        fx.setUp();
        // Built from the source directory, so the report templates are found whatever directory
        // the test is started from.
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void cleanup() { fx.tearDown(); }

    void gates_data();
    void gates();
    void otherClassListIsNotFound();
    void listsTheCurriculumGradedOrNot();
    void historyOfARetakenCourseNewestFirst();
    void curriculumTextLongerThanFourCharacters();
    void orderByAcademicYear();
    void signatoriesReadAtEachPrint();
    void printsThePeriodItLoaded();
    void footerHeight();
    void sheetMatchesTheReference();

private:
    // The active period's UKT of a student without a ledger: `paid` settled, the rest open.
    void ukt(const QString &nim, qint64 bill, qint64 paid)
    {
        // Looks the student up in the database, so he must have been inserted before this is
        // called.
        const QString id = fx.studentId(nim);
        // The settled flag fills two columns, f_tahap and f_statuslunas, because %2 stands twice
        // in the statement. An amount of 0 writes no line at all, so "no bill" really means an
        // empty ledger.
        const auto line = [&](qint64 amount, int settled) {
            if (amount > 0)
                fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, "
                                           "f_semester, f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas) values "
                                           "(1, %1, '2026/2027', 1, 1, %2, %3, %2)")
                                .arg(id, QString::number(settled), QString::number(amount)));
        };
        line(paid, 1);
        // The two lines add up to the bill: 1000000 with 499999 paid gives a settled line of
        // 499999 and an open one of 500001. A payment above the bill would leave the settled line
        // alone, and the ledger would then hold more than the bill.
        line(bill - paid, 0);
    }

    TranscriptFixture fx;
};

// Only the cases that need a ledger and an account behind them. The mixed-case texts are put in
// capitals here because that is how the window's messages are recorded.
void TestTranscriptPrintHsk::gates_data()
{
    QTest::addColumn<qint64>("bill");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");  // as the message box shows them, in capitals
    QTest::addColumn<bool>("mayPrint");
    const QString money = QStringLiteral("maaf, HSK Tidak dapat Dicetak !!!\nMahasiswa Belum Membayar Minimal 50%").toUpper();
    const QString banned = QStringLiteral("maaf, HSK Tidak dapat Dicetak !!!\nAkun Mahasiswa Dalam Moderasi (Banned)").toUpper();
    QTest::newRow("exactly half") << qint64(1000000) << qint64(500000) << "1" << QStringList() << true;
    QTest::newRow("one short of half") << qint64(1000000) << qint64(499999) << "1" << QStringList{money} << false;
    QTest::newRow("odd bill") << qint64(999999) << qint64(499999) << "1" << QStringList{money} << false;
    QTest::newRow("no bill") << qint64(0) << qint64(0) << "1" << QStringList() << true;
    // An empty account makes gates() skip the insert into tbl_password, so the student has no row
    // there, which is different from a row with an empty status.
    QTest::newRow("no account") << qint64(1000000) << qint64(1000000) << "" << QStringList() << true;
    QTest::newRow("banned and unpaid") << qint64(1000000) << qint64(0) << "0" << QStringList{money, banned} << false;
}

void TestTranscriptPrintHsk::gates()
{
    QFETCH(qint64, bill);
    QFETCH(qint64, paid);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);
    QFETCH(bool, mayPrint);
    // A student of the same curriculum and specialisation without ledger or account.
    fx.db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, "
                               "f_kurikulum, f_daftarkelas_id, f_peminatan_id, f_statusaktif) select '%1', 'UJI GERBANG', "
                               "f_progdi_id, 1, 2022, 2024, 1, f_peminatan_id, 1 from tbl_mahasiswa where f_npm = '%2'")
                    .arg(kHskFreshStudent, kHskGoodStudent));
    // Comes after the student's insert, whose id it needs, and before the load, which reads the
    // ledger.
    ukt(kHskFreshStudent, bill, paid);
    if (!account.isEmpty())
        fx.db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) select "
                                   "f_npm, 'UJI GERBANG', f_mahasiswa_id, '%2' from tbl_mahasiswa where f_npm = '%1'")
                        .arg(kHskFreshStudent, account));
    // The load is last: it evaluates the gates and sets the button, so rows inserted after it
    // would go unnoticed.
    Hsk *f = fx.loadedOn<Hsk>(kHskFreshStudent);
    QCOMPARE(fx.recorded(QStringLiteral("message")), messages);
    QCOMPARE(f->btnCetak->isEnabled(), mayPrint);
    QCOMPARE(f->txtAkun->text(), account);
    QCOMPARE(f->InfoValue(Hsk::Tagihan), QString::number(bill));
    QCOMPARE(f->InfoValue(Hsk::Pembayaran), QString::number(paid));
    // Refused or not, the student and his list stay loaded.
    QVERIFY(!f->StudentId().isEmpty());
    // The student has no grades. The 37 rows come from the curriculum and specialisation copied
    // from the demo student.
    QCOMPARE(dataRows(f->Grid), 37);
    // Any change of the NIM: no student, printing off.
    f->edtNIM->setText(kHskFreshStudent + QLatin1Char('0'));
    // Setting the text is enough to clear everything; Enter is not pressed. Without this the old
    // student could be printed under a new number.
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(!f->btnCetak->isEnabled());
    QVERIFY(f->txtAkun->text().isEmpty());
    QCOMPARE(dataRows(f->Grid), 0);
}

// One window takes three students in turn, so the recorded messages pile up: one for the unpaid
// student, one for the banned one, then the failed search.
void TestTranscriptPrintHsk::otherClassListIsNotFound()
{
    // The demo's own gate cases, then a NIM of another class list.
    Hsk *f = fx.loadedOn<Hsk>(kThird);
    QVERIFY(!f->btnCetak->isEnabled());
    f->edtNIM->setText(kHskBannedStudent);
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(!f->btnCetak->isEnabled());
    // Two in total, so each student gave a single message and the banned one was not refused for
    // money as well.
    QCOMPARE(fx.recorded(QStringLiteral("message")).size(), 2);
    QVERIFY2(fx.recorded(QStringLiteral("message")).last().endsWith(QStringLiteral("(BANNED)")),
             qPrintable(fx.recorded(QStringLiteral("message")).join(QLatin1Char('|'))));
    // Moves the student to another class list while the window stays on the one it was opened
    // with. He still exists, so the search has to fail on the list and not on the number.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_daftarkelas_id = 2 where f_npm = '%1'").arg(kHskGoodStudent));
    f->edtNIM->setText(kHskGoodStudent);
    f->edtNIMKeyPress(Qt::Key_Return);
    // Only the beginning is compared; the message may go on after the number.
    QVERIFY(fx.recorded(QStringLiteral("message")).last().startsWith(
        QStringLiteral("TIDAK ADA MAHASISWA DALAM JURUSAN TERPILIH DENGAN NIM :") + kHskGoodStudent));
    // The failed search must leave no student behind, not even the banned one loaded before.
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(!f->btnCetak->isEnabled());
}

void TestTranscriptPrintHsk::listsTheCurriculumGradedOrNot()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    QVERIFY(f->btnCetak->isEnabled());
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
    QCOMPARE(f->InfoValue(Hsk::Kurikulum), QStringLiteral("2024"));
    QCOMPARE(f->InfoValue(Hsk::KodePeminatan), QStringLiteral("JKD"));
    QCOMPARE(f->InfoValue(Hsk::SaldoAkhir), QStringLiteral("0"));
    // 41 courses of 2024 less the four of another specialisation, by curriculum semester.
    QCOMPARE(dataRows(f->Grid), 37);
    // This course belongs to another specialisation, so it is one of the four left out.
    QCOMPARE(hskRowOfCode(f->Grid, QStringLiteral("TIF4523")), -1);
    QCOMPARE(f->Grid->cell(Hsk::ColKodeMk, 1), QStringLiteral(" TIF4101"));  // semester 1 by name
    QCOMPARE(f->Grid->cell(Hsk::ColNamaMk, 1), QStringLiteral("Dasar Pemrograman"));
    // Rows 1 to 5 are semester 1 in order of name, from "Dasar Pemrograman" to this one; row 6
    // opens semester 2.
    QCOMPARE(f->Grid->cell(Hsk::ColNamaMk, 5), QStringLiteral("Pengantar Teknologi Informasi"));
    QCOMPARE(f->Grid->cell(Hsk::ColSemester, 6), QStringLiteral("2"));
    const int kalkulus = hskRowOfCode(f->Grid, QStringLiteral("TIF4103"));
    // The course was taken twice and has one row here, with the A- and its period: "2023-1" is
    // semester 1 of 2023/2024. The earlier C appears only in the history.
    QCOMPARE(f->Grid->cell(Hsk::ColHuruf, kalkulus), QStringLiteral("A-"));
    QCOMPARE(f->Grid->cell(Hsk::ColThakad, kalkulus), QStringLiteral("2023-1"));
    QCOMPARE(f->Grid->cell(Hsk::ColSemester, kalkulus), QStringLiteral("1"));
    QVERIFY(!f->Grid->cell(Hsk::ColId, kalkulus).isEmpty());
    // Without a transcript row: listed empty, and no history opens.
    const int ungraded = hskRowOfCode(f->Grid, QStringLiteral("TIF4203"));
    QVERIFY(ungraded > 0);
    QVERIFY(f->Grid->cell(Hsk::ColId, ungraded).isEmpty());
    QVERIFY(f->Grid->cell(Hsk::ColHuruf, ungraded).isEmpty());
    QVERIFY(f->Grid->cell(Hsk::ColThakad, ungraded).isEmpty());
    // Neither a row without a transcript id nor the header row may open the history, so no dialog
    // is recorded for the two double-clicks.
    f->GridDblClickCell(Hsk::ColNamaMk, ungraded);
    f->GridDblClickCell(Hsk::ColNamaMk, 0);
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 0);
    // Read-only, id columns hidden.
    QVERIFY(!f->GridCanEditCell(Hsk::ColHuruf, kalkulus));
    QVERIFY(f->Grid->isColumnHidden(Hsk::ColId) && f->Grid->isColumnHidden(Hsk::ColIdMk));

    // A fixed size before the grab keeps the saved picture the same from run to run.
    f->resize(1400, 820);
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("transcript-hsk.png")));
}

void TestTranscriptPrintHsk::historyOfARetakenCourseNewestFirst()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    QStringList shown;
    // The callback has to be in place before the double-click that opens the dialog. It copies the
    // cells into shown while the dialog is open, so that the comparison below needs no dialog.
    fx.onDialog<TfrmCetakHSK1>(QStringLiteral("frmCetakHSK1"), [&](TfrmCetakHSK1 *d) {
        for (int r = 1; r <= dataRows(d->Grid); ++r)
            shown << d->Grid->cell(2, r) + QLatin1Char('/') + d->Grid->cell(3, r) + QLatin1Char('/') + d->Grid->cell(5, r);
    });
    f->GridDblClickCell(Hsk::ColNamaMk, hskRowOfCode(f->Grid, QStringLiteral("TIF4103")));
    // The parentheses around the list are needed: QCOMPARE is a macro, and the commas inside the
    // braces would otherwise split it into extra arguments.
    QCOMPARE(shown, (QStringList{QStringLiteral("2023/2024/1/A-"), QStringLiteral("2022/2023/1/C")}));
}

void TestTranscriptPrintHsk::curriculumTextLongerThanFourCharacters()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    // Replaces the loaded value and then reloads the list alone. A full load of the student would
    // put the bare "2024" back and hide the case.
    f->SetInfoValue(Hsk::Kurikulum, QStringLiteral("2024 (Revisi)"));
    f->LoadGrid();
    QCOMPARE(dataRows(f->Grid), 37);
}

void TestTranscriptPrintHsk::orderByAcademicYear()
{
    // Opened without loading, so that the order is chosen first and the Enter below loads the list
    // in it.
    Hsk *f = fx.openOn<Hsk>(kHskGoodStudent);
    f->cmbKeterangan->setCurrentIndex(1);  // "TAHUN AKADEMIK"
    f->edtNIMKeyPress(Qt::Key_Return);
    QStringList names = columnTexts(f->Grid, Hsk::ColNamaMk);
    QCOMPARE(names.first(), QStringLiteral("Administrasi Jaringan"));
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    QCOMPARE(f->frReport1->variable(QStringLiteral("keterangan")).toString(), QStringLiteral("KET"));
    QCOMPARE(f->RsReport->rowCount(), 37);
    QCOMPARE(datasetColumn(f->RsReport, QStringLiteral("f_namamk")).first(), QStringLiteral("Administrasi Jaringan"));
    QStringList keterangan = datasetColumn(f->RsReport, QStringLiteral("keterangan"));
    // Finds the position of the course in the code column and reads the remark at that position,
    // since both columns come from the same snapshot.
    QCOMPARE(keterangan.at(datasetColumn(f->RsReport, QStringLiteral("f_kodemk")).indexOf(QStringLiteral("TIF4103"))),
             QStringLiteral("2023-1"));
    QVERIFY(keterangan.contains(QString()));  // ungraded courses
    // Back to "SEMESTER": the next print orders by curriculum semester and says "SMT".
    f->cmbKeterangan->setCurrentIndex(0);
    // No Enter in between: the print follows the order chosen at that moment, while the student
    // stays as loaded.
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("keterangan")).toString(), QStringLiteral("SMT"));
    // In the snapshot the code has no blank before it, unlike in the grid.
    QCOMPARE(datasetColumn(f->RsReport, QStringLiteral("f_kodemk")).first(), QStringLiteral("TIF4101"));
    QCOMPARE(datasetColumn(f->RsReport, QStringLiteral("keterangan")).first(), QStringLiteral("1"));
}

void TestTranscriptPrintHsk::signatoriesReadAtEachPrint()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("tandatangan")).toString(), QStringLiteral("Pembantu Dekan I"));
    // Kept to show below that losing the 'KPU' row empties the title but leaves the name, so the
    // two come from different places.
    const QString name = f->frReport1->variable(QStringLiteral("namapudek")).toString();
    QVERIFY(!name.isEmpty());
    // The post is renamed, then the 'KPU' row goes: each print reads them again.
    fx.db->exec(QStringLiteral("update tbl_penandatangan_jabatan set f_jabatan = 'Wakil Dekan I' where f_penandatanganjabatan_id = 1"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("tandatangan")).toString(), QStringLiteral("Wakil Dekan I"));
    fx.db->exec(QStringLiteral("delete from tbl_penandatangan_dokumen where f_dokumen = 'KPU'"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("tandatangan")).toString(), QString());
    QCOMPARE(f->frReport1->variable(QStringLiteral("namapudek")).toString(), name);
    // A programme whose official the server does not know gives an empty name.
    fx.db->exec(QStringLiteral("update tbl_fakultas set f_pembantudekan1 = 0, f_dekan = 0"));
    // Called directly, as the name can be checked in its field without printing. Both officials
    // are set to 0 so that neither can supply one.
    f->LoadSignatories();
    QCOMPARE(f->edtPejabat->text(), QString());
}

void TestTranscriptPrintHsk::printsThePeriodItLoaded()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    // Noted before the year is changed, to prove that the printed value is still the one loaded.
    const QString ips = f->InfoValue(Hsk::IpSemester);
    QCOMPARE(f->LoadedThakad(), QStringLiteral("2026/2027"));
    // Another year chosen after the load: the print still names the loaded period.
    const int other = f->cmbThakad->findText(QStringLiteral("2025/2026"));
    // findText() gives -1 for a missing entry, and selecting -1 would clear the combo instead of
    // choosing another year.
    QVERIFY(other >= 0);
    f->cmbThakad->setCurrentIndex(other);
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("perkuliahan")).toString(), QStringLiteral("Ganjil 2026/2027"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("ips")).toString(), ips);
    // The next Enter loads with the new period: its bill is none, so printing is allowed.
    f->edtNIMKeyPress(Qt::Key_Return);
    // Only Enter moves the loaded period on. Choosing the year alone left it at 2026/2027.
    QCOMPARE(f->LoadedThakad(), QStringLiteral("2025/2026"));
    QCOMPARE(f->InfoValue(Hsk::Tagihan), QStringLiteral("0"));
}

void TestTranscriptPrintHsk::footerHeight()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    QCOMPARE(f->edtTinggi->text(), QStringLiteral("300"));
    QCOMPARE(f->edtTinggi->maxLength(), 3);
    QCOMPARE(f->edtNIM->maxLength(), 10);
    f->edtTinggi->setText(QString());
    // setText() does not make the field lose focus, so the exit handler that puts the default back
    // is called by hand.
    f->edtTinggiExit();
    QCOMPARE(f->edtTinggi->text(), QStringLiteral("300"));
    f->edtTinggi->setText(QStringLiteral("200"));
    f->btnCetakClick();
    // The height is typed in pixels and the band is set in millimetres, so the expected value goes
    // through the same conversion.
    QCOMPARE(f->frReport1->bandHeight(QStringLiteral("PageFooter1")), plat::Report::pixelsToMm(200));
}

void TestTranscriptPrintHsk::sheetMatchesTheReference()
{
    Hsk *f = fx.loadedOn<Hsk>(kHskGoodStudent);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    // The recap: A 3 (TIF4101, TIF4207, TIF4416: 10 credits), A- 2, B+ 2, B 1, B- 1, C+ 1, D 1.
    QCOMPARE(f->frReport1->variable(QStringLiteral("nA")).toInt(), 3);
    QCOMPARE(f->frReport1->variable(QStringLiteral("sumA")).toInt(), 10);
    // The minus of a grade is spelled out in the variable name: nA_min counts the A- courses,
    // apart from nA.
    QCOMPARE(f->frReport1->variable(QStringLiteral("nA_min")).toInt(), 2);
    QCOMPARE(f->frReport1->variable(QStringLiteral("nE")).toInt(), 0);
    // Compares the text of the whole sheet, so a change to the template, the demo data or the
    // order of rows shows here even when the variables above still agree.
    fx.compareWithReference(fx.reportText(f->frReport1), QStringLiteral("rptCetakHSKw.txt"));
}

QTEST_MAIN(TestTranscriptPrintHsk)
#include "test_transcriptprint_hsk.moc"
