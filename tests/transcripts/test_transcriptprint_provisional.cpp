// The provisional transcript window driven from the NIM to the preview against the demo
// database: its gates with the serial number's controls, the valid rows graded or not, the
// serial number saved and printed, the predicate of the student's own level, the signatory
// read at creation, and the printed transcript of a demo student against its reference.
// Demo: 202201971 paid up; 202201973 owes 500,000 of an earlier period; 202201974 banned;
// 202201975 below every predicate band.

#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitCetakHSK1.h"
#include "transcripts/unitCetakTranskripSementara.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
using Sementara = TfrmCetakTranskripSementara;
// The first four are demo students. The last is inserted by gates() and does not exist in the
// other tests.
const QString kProvisionalGood = QStringLiteral("202201971");
const QString kOwing = QStringLiteral("202201973");
const QString kProvisionalBanned = QStringLiteral("202201974");
const QString kNoBand = QStringLiteral("202201975");
const QString kProvisionalFresh = QStringLiteral("202209991");

// Skips the header in row 0 and trims the blank the grid puts before a code. Gives -1 when the
// course is not listed, which a test here uses as proof that a row was left out.
int provisionalRowOfCode(const plat::StringGrid *g, const QString &code)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(Sementara::ColKodeMk, r).trimmed() == code)
            return r;
    return -1;
}
} // namespace

// Tests prepare rows in the database, load a student by number and Enter, then press the window's
// buttons through their handlers and read back widgets, recorded messages, report variables or the
// stored row. Three values of the serial number are kept apart throughout: the text in the field,
// the one loaded with the student, and the one in tbl_mahasiswa.
class TestTranscriptPrintProvisional : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterTranscriptsForms(); }
    // Runs before each test function and each data row, so a student inserted or a trigger created
    // by one test relies on setUp() and tearDown() not to reach the next.
    void init()
    {
        fx.setUp();
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    }
    void cleanup() { fx.tearDown(); }

    void gates_data();
    void gates();
    void listsValidRowsGradedOrNot();
    void serialNumberSavedAndPrinted();
    void serialThatChangedNoRowSaysSo();
    void predicateOfTheStudentsOwnLevel();
    void withoutPredicateBandLulusIsEmpty();
    void signatoryReadAtCreation();
    void transcriptMatchesTheReference();

private:
    TranscriptFixture fx;
};

// Printing and saving are separate columns because a ban stops only the print, while a debt stops
// both.
void TestTranscriptPrintProvisional::gates_data()
{
    QTest::addColumn<qint64>("owed");      // an open line of an earlier period
    QTest::addColumn<QString>("account");  // '' none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("mayPrint");
    QTest::addColumn<bool>("maySave");
    const QString money = QStringLiteral("MAHASISWA MASIH MEMILIKI TAGIHAN KEUANGAN YANG BELUM DILUNASI !");
    const QString banned = QStringLiteral("maaf, Transkrip Tidak dapat Dicetak !!!\nAkun Mahasiswa Dalam Moderasi (Banned)").toUpper();
    QTest::newRow("balance 0") << qint64(0) << "1" << QStringList() << true << true;
    // An open line of 1 gives a balance of -1, the smallest debt there can be in whole amounts.
    QTest::newRow("balance -1") << qint64(1) << "1" << QStringList{money} << false << false;
    QTest::newRow("no account") << qint64(0) << "" << QStringList() << true << true;
    // The one case where the two permissions differ: the serial number may be saved though the
    // transcript may not be printed.
    QTest::newRow("banned, balance 0") << qint64(0) << "0" << QStringList{banned} << false << true;
    QTest::newRow("banned and owing") << qint64(250000) << "0" << QStringList{money, banned} << false << false;
}

void TestTranscriptPrintProvisional::gates()
{
    QFETCH(qint64, owed);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);
    QFETCH(bool, mayPrint);
    QFETCH(bool, maySave);
    // The student gets a serial number from the start, so the test can see that it is loaded even
    // where the field is disabled.
    fx.db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, "
                               "f_kurikulum, f_daftarkelas_id, f_peminatan_id, f_statusaktif, f_noseritranskrip_sementara) "
                               "select '%1', 'UJI GERBANG', f_progdi_id, 1, 2022, 2024, 1, f_peminatan_id, 1, 'TS-01' "
                               "from tbl_mahasiswa where f_npm = '%2'").arg(kProvisionalFresh, kProvisionalGood));
    // Owing nothing means no ledger line at all. The statement leaves f_statuslunas to the
    // column's default, and the line has to count as open for the debt to show.
    if (owed > 0)
        fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, f_nilaisaldo) values (1, %1, '2025/2026', 2, 1, %2)")
                        .arg(fx.studentId(kProvisionalFresh), QString::number(owed)));
    // An empty account inserts nothing, which gives a student without an account and not one with
    // an empty status.
    if (!account.isEmpty())
        fx.db->exec(QStringLiteral("insert into tbl_password (f_username, f_nama, f_userid, f_statusaktif) select "
                                   "f_npm, 'UJI GERBANG', f_mahasiswa_id, '%2' from tbl_mahasiswa where f_npm = '%1'")
                        .arg(kProvisionalFresh, account));
    // Student, debt and account must be in the database by now, since the load reads them and sets
    // the controls.
    Sementara *f = fx.loadedOn<Sementara>(kProvisionalFresh);
    QCOMPARE(fx.recorded(QStringLiteral("message")), messages);
    QCOMPARE(f->btnCetak->isEnabled(), mayPrint);
    QCOMPARE(f->btnSimpan->isEnabled(), maySave);
    // The field follows the save button, not the print button, so a number that cannot be saved
    // cannot be typed either.
    QCOMPARE(f->edtNoSeri->isEnabled(), maySave);
    QCOMPARE(f->edtNoSeri->text(), QStringLiteral("TS-01"));
    QVERIFY(!f->StudentId().isEmpty());
    // A NIM change: no student, all three off, the serial emptied.
    f->edtNIM->setText(kProvisionalGood);
    // The new text is the number of a real student, yet everything is off: a number counts only
    // once Enter has loaded it.
    QVERIFY(!f->btnCetak->isEnabled() && !f->btnSimpan->isEnabled() && !f->edtNoSeri->isEnabled());
    QVERIFY(f->edtNoSeri->text().isEmpty());
    QVERIFY(f->InfoValue(Sementara::Nirm).isEmpty());
}

void TestTranscriptPrintProvisional::listsValidRowsGradedOrNot()
{
    // An ungraded valid row of his curriculum and a graded row of another specialisation.
    const QString id = fx.studentId(kProvisionalGood);
    // The join with the small value list pairs a code with its grade: TIF4417 gets an empty grade
    // and TIF4523 an A. The first must be listed although ungraded, the second left out although
    // graded.
    fx.db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, "
                               "f_semester, f_perkuliahan, f_jenisnilai) select %1, f_matakuliah_id, v.h, '2024/2025', 1, 1, 1 "
                               "from tbl_matakuliah join (values ('TIF4417', ''), ('TIF4523', 'A')) v(k, h) on f_kodemk = v.k "
                               "where f_progdi_id = 1 and f_kurikulum = 2024").arg(id));
    Sementara *f = fx.loadedOn<Sementara>(kProvisionalGood);
    QVERIFY(f->btnCetak->isEnabled());
    // Only courses with a transcript row are listed here, whereas the cumulative sheet lists the
    // whole curriculum of 37.
    QCOMPARE(dataRows(f->Grid), 12);  // his eleven graded courses and the ungraded one
    QCOMPARE(provisionalRowOfCode(f->Grid, QStringLiteral("TIF4523")), -1);
    const int ungraded = provisionalRowOfCode(f->Grid, QStringLiteral("TIF4417"));
    QVERIFY(ungraded > 0);
    QVERIFY(f->Grid->cell(Sementara::ColHuruf, ungraded).isEmpty());
    QCOMPARE(f->Grid->cell(Sementara::ColNamaMk, 1), QStringLiteral("Aljabar Linear"));
    // TIF4101 is among his graded courses too, so a first row with TIF4312 shows that the list is
    // not in order of code.
    QCOMPARE(f->Grid->cell(Sementara::ColKodeMk, 1), QStringLiteral(" TIF4312"));
    // The grade history opens from a row with a transcript id.
    int shown = -1;
    // shown starts at -1, so a dialog that did not open is told apart from one that opened with an
    // empty list.
    fx.onDialog<TfrmCetakHSK1>(QStringLiteral("frmCetakHSK1"), [&](TfrmCetakHSK1 *d) { shown = dataRows(d->Grid); });
    f->GridDblClickCell(Sementara::ColNamaMk, provisionalRowOfCode(f->Grid, QStringLiteral("TIF4103")));
    QCOMPARE(shown, 2);
    // The snapshot has the same rows, the name in initial capitals first.
    f->btnCetakClick();
    QCOMPARE(f->RsReport->rowCount(), 12);
    QCOMPARE(f->RsReport->fieldName(0), QStringLiteral("namamk"));
    QCOMPARE(f->RsReport->text(0, 0), QStringLiteral("Aljabar Linear"));
    // Grid rows count from 1 below the header and dataset rows from 0, so grid row n is snapshot
    // row n - 1. This holds only while both have the same order.
    QVERIFY(f->RsReport->text(ungraded - 1, f->RsReport->fieldIndex(QStringLiteral("f_nilaihuruf"))).isEmpty());
}

// Covers an update that succeeds without changing a row. The database reports no error then, so
// the user learns of it only if the number of changed rows is looked at.
void TestTranscriptPrintProvisional::serialThatChangedNoRowSaysSo()
{
    Sementara *f = fx.loadedOn<Sementara>(kProvisionalGood);
    f->edtNoSeri->setText(QStringLiteral("TS/2026/009"));
    // The student's row no longer takes the write (removed or changed meanwhile).
    fx.db->exec(QStringLiteral("create function tg_lewati() returns trigger language plpgsql as 'begin return null; end'; "
                               "create trigger lewati before update on tbl_mahasiswa for each row execute function tg_lewati()"));
    // In PostgreSQL a row trigger that runs before an update and returns null makes the server
    // skip that row. The trigger is created after the load, so the student is on screen as usual
    // and only the save goes nowhere.
    f->btnSimpanClick();
    QCOMPARE(fx.recorded(QStringLiteral("message")).last(),
             QStringLiteral("DATA MAHASISWA TIDAK DITEMUKAN, NO SERI TRANSKRIP TIDAK DISIMPAN"));
}

void TestTranscriptPrintProvisional::serialNumberSavedAndPrinted()
{
    // Stored before the load, so that the loaded number and the one typed later are different and
    // can be told apart in the print.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_noseritranskrip_sementara = 'TS/2026/001' where f_npm = '%1'").arg(kProvisionalGood));
    Sementara *f = fx.loadedOn<Sementara>(kProvisionalGood);
    QCOMPARE(f->edtNoSeri->text(), QStringLiteral("TS/2026/001"));
    // Typed and printed without saving: `noseri` is the typed text, `dosen` the stored one.
    f->edtNoSeri->setText(QStringLiteral("TS/2026/002 ' x"));
    f->btnCetakClick();
    // The quote in the text is deliberate: put straight into an SQL statement it would end the
    // string early and break the save further down.
    QCOMPARE(f->frReport1->variable(QStringLiteral("noseri")).toString(), QStringLiteral("TS/2026/002 ' x"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("dosen")).toString(), QStringLiteral("TS/2026/001"));
    // Saved as typed (free text, bound); the loaded serial printed as `dosen` stays until a load.
    f->btnSimpanClick();
    QCOMPARE(fx.recorded(QStringLiteral("message")).last(), QStringLiteral("No seri Transkrip mahasiswa telah Di Update").toUpper());
    QCOMPARE(fx.scalar(QStringLiteral("select f_noseritranskrip_sementara from tbl_mahasiswa where f_npm = '%1'").arg(kProvisionalGood)),
             QStringLiteral("TS/2026/002 ' x"));
    // Saving writes the row but does not refresh the loaded value. A print made now would still
    // give the old number as dosen.
    QCOMPARE(f->InfoValue(Sementara::NoSeri), QStringLiteral("TS/2026/001"));
    f->edtNoSeri->clear();
    f->btnSimpanClick();
    // The brackets show that an emptied field is stored as empty text. A null would make the whole
    // joined result null instead of "[]".
    QCOMPARE(fx.scalar(QStringLiteral("select '[' || f_noseritranskrip_sementara || ']' from tbl_mahasiswa where f_npm = '%1'").arg(kProvisionalGood)),
             QStringLiteral("[]"));
    // A banned student with a clear balance may still have his serial saved.
    f->edtNIM->setText(kProvisionalBanned);
    // The same window goes on to the next student, so his controls must be set afresh and not
    // carried over from the one before.
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(!f->btnCetak->isEnabled());
    f->edtNoSeri->setText(QStringLiteral("TS/2026/009"));
    f->btnSimpanClick();
    QCOMPARE(fx.scalar(QStringLiteral("select f_noseritranskrip_sementara from tbl_mahasiswa where f_npm = '%1'").arg(kProvisionalBanned)),
             QStringLiteral("TS/2026/009"));
    // An owing student's controls are off.
    f->edtNIM->setText(kOwing);
    f->edtNIMKeyPress(Qt::Key_Return);
    // The save button was on for the banned student just before, so this also shows that a load
    // switches it off again.
    QVERIFY(!f->btnSimpan->isEnabled() && !f->edtNoSeri->isEnabled() && !f->btnCetak->isEnabled());
}

void TestTranscriptPrintProvisional::predicateOfTheStudentsOwnLevel()
{
    // A master's student with a GPA of 2.75 (B and C+ on equal credits): no band of his level
    // covers it, though the lowest level's bands would.
    const QString nim = QStringLiteral("202206002");
    const QString id = fx.studentId(nim);
    // Both courses carry 3 credits, so the average is the plain mean of the two grades, 2.75.
    fx.db->exec(QStringLiteral("insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester) "
                               "values ('MM9901', 'Uji Satu', 2020, 6, 3, 1), ('MM9902', 'Uji Dua', 2020, 6, 3, 1)"));
    fx.db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, "
                               "f_semester, f_perkuliahan, f_jenisnilai) select %1, f_matakuliah_id, "
                               "case f_kodemk when 'MM9901' then 'B' else 'C+' end, '2022/2023', 1, 1, 1 "
                               "from tbl_matakuliah where f_kodemk in ('MM9901', 'MM9902')").arg(id));
    // The transcript rows were inserted directly, so the server's update function is called by
    // hand before the average is read.
    fx.db->exec(QStringLiteral("select fn_updatetranskripmhs(%1)").arg(id));
    QCOMPARE(fx.scalar(QStringLiteral("select fn_ipkmhs(%1)").arg(id)), QStringLiteral("2.75"));
    // Makes sure that the average alone does find a predicate. Without this, an empty result at
    // the end could just mean that no band covers 2.75 at any level.
    QVERIFY(!fx.scalar(QStringLiteral("select fn_predikat('2.75')")).isEmpty());
    // The student belongs to programme 6, so programme and class list are chosen here by key, and
    // before Enter, because the search is limited to them.
    auto *f = fx.open<Sementara>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("6"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->edtNIM->setText(nim);
    f->edtNIMKeyPress(Qt::Key_Return);
    // Rules out a failed search as the reason for the empty predicate.
    QVERIFY(!f->StudentId().isEmpty());
    QCOMPARE(f->InfoValue(Sementara::Ipk), QStringLiteral("2.75"));
    QCOMPARE(f->InfoValue(Sementara::Predikat), QString());
}

void TestTranscriptPrintProvisional::withoutPredicateBandLulusIsEmpty()
{
    Sementara *f = fx.loadedOn<Sementara>(kNoBand);
    // The predicate is not one of the gates: an average below the bands leaves printing on.
    QVERIFY(f->btnCetak->isEnabled());
    // The average is carried as text with two decimals, so the 0 at the end has to reach the
    // report as well.
    QCOMPARE(f->InfoValue(Sementara::Ipk), QStringLiteral("0.70"));
    f->btnCetakClick();
    QCOMPARE(f->frReport1->variable(QStringLiteral("lulus")).toString(), QString());
    QCOMPARE(f->frReport1->variable(QStringLiteral("predikat")).toString(), QString());
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk")).toString(), QStringLiteral("0.70"));
}

void TestTranscriptPrintProvisional::signatoryReadAtCreation()
{
    auto *f = fx.open<Sementara>();
    // The title is filled as soon as the window is open, before a programme or a student is
    // chosen.
    QCOMPARE(f->edtPejabatPangkat->text(), QStringLiteral("Pembantu Dekan I"));
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    // The handler is called explicitly after the selection. It fills in the name, which depends on
    // the programme.
    f->cmbJurusanClick();
    QVERIFY(!f->edtPejabat->text().isEmpty());
    // isHidden() asks whether the widget itself was hidden. isVisible() would also be false for
    // any widget in a window that is not shown.
    QVERIFY(f->edtPejabat->isHidden() && f->txtAkun->isHidden());
    fx.db->exec(QStringLiteral("delete from tbl_penandatangan_dokumen where f_dokumen = 'KPU'"));
    // Choosing a programme reads the title again, so with the 'KPU' row gone it becomes empty in a
    // window that is already open.
    f->cmbJurusanClick();
    QCOMPARE(f->edtPejabatPangkat->text(), QString());
}

void TestTranscriptPrintProvisional::transcriptMatchesTheReference()
{
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_noseritranskrip_sementara = 'TS/2026/001' where f_npm = '%1'").arg(kProvisionalGood));
    // Opened without loading, because the programme's handler is to run first and Enter after it.
    Sementara *f = fx.openOn<Sementara>(kProvisionalGood);
    f->cmbJurusanClick();  // the programme chosen: its signatory
    f->edtNIMKeyPress(Qt::Key_Return);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    // Compared with the server's own answer and not with a fixed name, so that the demo officials
    // can change without touching this line.
    QCOMPARE(f->frReport1->variable(QStringLiteral("namadekan")).toString(),
             fx.scalar(QStringLiteral("select fn_namapejabatandokumen(4, 1)")));
    // The field was left alone, so the footer has the default height of 300 pixels.
    QCOMPARE(f->frReport1->bandHeight(QStringLiteral("PageFooter1")), plat::Report::pixelsToMm(300));
    QCOMPARE(f->frReport1->variable(QStringLiteral("lulus")).toString(), QStringLiteral("SANGAT MEMUASKAN"));
    // The serial number set at the top is part of the printed text, so that value and the
    // reference have to be changed together.
    fx.compareWithReference(fx.reportText(f->frReport1), QStringLiteral("rptCetakTK_Sementara.txt"));
}

QTEST_MAIN(TestTranscriptPrintProvisional)
#include "test_transcriptprint_provisional.moc"
