// The exam card windows against the real database with the scripted dialogs and the recording
// printer: who is listed (balance, KRS, range, student filter), the batch over printed and
// unprinted cards, the preview that records the card, the photo rule, the card's course lines
// and its signatory; the signatory reader; a reference card and pictures of the window and card;
// the class-list choice of the exam windows, which leaves the period as the operator set it.

#include "core/signatory.h"
#include "exams/registerforms.h"
#include "exams/unitCetakKPUBelumLunas.h"
#include "exams/unitCetakKPULunas.h"
#include "exams/unitDispensasiKPU.h"
#include "exams/unitJadwalDuduk.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/reportpages.h"
#include "tests/exams/examprintfixture.h"
#include "tests/support/comboinput.h"
#include "tests/support/exportreaders.h"
#include "tests/support/gridinput.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>

class TestExamPrintCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterExamsForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void balanceDecidesTheWindow();
    void rangesAndStudentFilter();
    void batchPrintsTheUnprintedTicked();
    void batchWithoutAPrinterSavesEachCardAsPdf();
    void ticksByClickAndSpacePrintOnlyThoseCards();
    void previewRecordsTheCard();
    void photoNeedsMoreThan500Bytes_data();
    void photoNeedsMoreThan500Bytes();
    void courseLinesAndFilter();
    void courseKindIsReadInThePeriodOnly_data();
    void courseKindIsReadInThePeriodOnly();
    void signatories();
    void referenceCardAndPictures();
    void paidOwingAndDispensedSideBySide();
    void demoFirstChoiceListsCardsOfEveryKind();
    void seatsTypedInTheSeatWindowAreOnTheCards();
    void classListChoiceRefillsOnlyTheSemesters_data();
    void classListChoiceRefillsOnlyTheSemesters();

private:
    // A class of its own class list with `n` students N001..; the window lists nothing else.
    struct Setup {
        QString list, jadwal;
        QStringList ids;
    };
    Setup setup(int n, const QString &kode = QStringLiteral("TIF2101"))
    {
        Setup s;
        s.list = f.newClassList();
        s.jadwal = f.classIn(s.list, "TI", kode);
        s.ids = f.students(s.jadwal, n);
        return s;
    }
    TExamCardWindow *openCards(bool paid, const QString &list)
    {
        TExamCardWindow *w = paid ? static_cast<TExamCardWindow *>(f.open<TfrmCetakKPULunas>())
                                  : static_cast<TExamCardWindow *>(f.open<TfrmCetakKPUBelumLunas>());
        w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        w->cmbDaftarKelas->selectByKey(0, list);
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        f.choosePeriodOfList(list, w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
        return w;
    }
    // Three paid students with seats, the second card printed already, every row ticked.
    TExamCardWindow *openTickedBatch(const Setup &s)
    {
        f.slot(s.jadwal, {"R.101:1-3"});
        f.setCode(s.ids[1], s.jadwal, 5);
        auto *w = openCards(true, s.list);
        listBy(w, 2);
        [&] { QCOMPARE(columnTexts(w->Grid, KpuCol::StatusCetak), (QStringList{"0", "1", "0"})); }();
        w->cekAll->setChecked(true);
        w->cekAllClick();
        return w;
    }
    void listBy(TExamCardWindow *w, int range, const QString &a = {}, const QString &b = {})
    {
        w->cmbRange->setCurrentIndex(range);
        plat::runGuarded([&] { w->cmbRangeClick(); });
        if (!a.isEmpty()) {
            w->edtNIM_1->setText(a);
            w->edtNIM_1Change();
        }
        if (!b.isEmpty())
            w->edtNIM_2->setText(b);
        plat::runGuarded([&] { w->btnBrowseClick(); });
    }
    // Year, semester (by its code) and lecture kind (1..3) chosen by hand in their boxes.
    static void choosePeriodByHand(TExamCardWindow *w, const QString &year, const QString &semester, int kind)
    {
        int row = -1;
        for (int i = 0; i < w->cmbSemester->count() && row < 0; ++i)
            if (w->cmbSemester->columnText(0, i) == semester)
                row = i;
        QVERIFY2(comboinput::chooseText(w->cmbThakad, year), qPrintable(year));
        QVERIFY2(comboinput::choose(w->cmbSemester, row), qPrintable(semester));
        QVERIFY(comboinput::choose(w->cmbPerkuliahan, kind - 1));
    }
    static QStringList listed(TExamCardWindow *w)
    {
        QStringList out;
        for (const QString &nim : columnTexts(w->Grid, KpuCol::Nim))
            out << nim.trimmed();
        return out;
    }
    int rowOfNim(TExamCardWindow *w, const QString &nim)
    {
        return int(listed(w).indexOf(nim)) + 1;
    }
    static int pictures(plat::Report *r)
    {
        int n = 0;
        for (const plat::ReportItem &it : r->prepare()->pages.first().items)
            if (it.kind == plat::ReportObject::Kind::Picture)
                ++n;
        return n;
    }

    ExamPrintFixture f;
};

void TestExamPrintCards::balanceDecidesTheWindow()
{
    Setup s = setup(3);
    // N001 owes 1 rupiah; N002 has no lines (paid up, balance 0); N003 loses his KRS.
    f.owe(s.ids[0], s.jadwal, 1);
    f.db->exec("delete from tbl_krs where f_mahasiswa_id = " + s.ids[2]);
    auto *paid = openCards(true, s.list);
    listBy(paid, 2);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(listed(paid), QStringList{"N002"});
    QCOMPARE(paid->Grid->cell(KpuCol::Saldo, 1), QStringLiteral("0"));
    QCOMPARE(paid->Grid->cell(KpuCol::StatusCetak, 1), QStringLiteral("0"));
    QVERIFY(paid->btnCetak->isEnabled());
    auto *owing = openCards(false, s.list);
    listBy(owing, 2);
    QCOMPARE(listed(owing), QStringList{"N001"});
    QCOMPARE(owing->Grid->cell(KpuCol::Saldo, 1), QStringLiteral("-1"));
    // Both lists show NIM to balance (columns 2 to 7) on the left, every other cell centred.
    for (TExamCardWindow *w : {paid, owing})
        for (int col = 0; col < KpuCol::Count; ++col) {
            const bool left = col >= KpuCol::Nim && col <= KpuCol::Saldo;
            QVERIFY2((w->Grid->cellAlignment(col, 1) & Qt::AlignHorizontal_Mask) == (left ? Qt::AlignLeft : Qt::AlignHCenter),
                     qPrintable(QString::number(col)));
        }
    // A student with more than one KRS row of the period is listed too.
    f.enrol(s.ids[1], f.classIn(s.list, "TI", "TIF2304"));
    listBy(paid, 2);
    QCOMPARE(listed(paid), QStringList{"N002"});
    // A period change drops the rows.
    emit paid->cmbThakad->activated(0);
    QCOMPARE(dataRows(paid->Grid), 0);
    QVERIFY(!paid->btnCetak->isEnabled());
}

void TestExamPrintCards::rangesAndStudentFilter()
{
    Setup s = setup(3);
    // NIMs whose text order is not their number order.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_npm = (array['10','100','9'])[array_position(array[%1,%2,%3]::bigint[], "
                              "f_mahasiswa_id)] where f_mahasiswa_id in (%1,%2,%3)").arg(s.ids[0], s.ids[1], s.ids[2]));
    auto *w = openCards(true, s.list);
    listBy(w, 1, "10", "9");
    QCOMPARE(listed(w), (QStringList{"10", "100", "9"}));
    listBy(w, 1, "9", "10");
    QCOMPARE(listed(w), QStringList());
    listBy(w, 0, "100");
    QCOMPARE(listed(w), QStringList{"100"});
    // A typed NIM is data, never SQL.
    listBy(w, 0, "1' or '1'='1");
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(listed(w), QStringList());
    // Missing numbers: the message, the grid untouched.
    listBy(w, 1, "100");
    QCOMPARE(listed(w), QStringList{"100"});
    w->edtNIM_2->clear();
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(f.dialogs->messages(), QStringList{"NIM HARUS DIMASUKKAN"});
    QCOMPARE(listed(w), QStringList{"100"});
    // Face-to-face students: the demo course is taught face to face; made an internship, nobody.
    w->cmbFilterMhs->setCurrentIndex(1);
    listBy(w, 2);
    QCOMPARE(listed(w).size(), 3);
    f.db->exec("update tbl_matakuliah set f_tatapmuka = 0 where f_matakuliah_id = (select f_matakuliah_id from tbl_jadwal "
               "where f_jadwal_id = " + s.jadwal + ")");
    listBy(w, 2);
    QCOMPARE(listed(w).size(), 0);
    w->cmbFilterMhs->setCurrentIndex(2);
    listBy(w, 2);
    QCOMPARE(listed(w).size(), 3);
}

void TestExamPrintCards::batchPrintsTheUnprintedTicked()
{
    Setup s = setup(3);
    auto *w = openTickedBatch(s);
    testsupport::RecordingPrinter printer;
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(f.recorded("confirm"), QStringList{"Anda Yakin Ingin Mencetak Semua Record   ? \r\nProgram Hanya Mencetak "
                                                "Record Terpilih & KPU Yg Belum DiCetak  "});
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs[0].pageTexts.join(' ').contains("N001"));
    QVERIFY(printer.jobs[1].pageTexts.join(' ').contains("N003"));
    QCOMPARE(columnTexts(w->Grid, KpuCol::StatusCetak), (QStringList{"1", "1", "1"}));
    QCOMPARE(f.scalar("select string_agg(fn_statusmahasiswa_kode(f_mahasiswa_id, 5, f_thakad, f_semester, "
                      "f_perkuliahan)::text, ',' order by f_mahasiswa_id) from tbl_krs where f_jadwal_id = " + s.jadwal),
             QStringLiteral("1,1,1"));
    // A second batch prints nothing; after "Clear Status Cetak KPU" (grid only) all three again.
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 2);
    w->SpeedButton1Click();
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 5);
    // Cancel prints nothing.
    w->SpeedButton1Click();
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 5);
}

// Without a printer the batch asks once and saves each card as a PDF of its own in the folder
// chosen; a card counts as printed once saved, not when the person declined.
void TestExamPrintCards::batchWithoutAPrinterSavesEachCardAsPdf()
{
    Setup s = setup(3);
    auto *w = openTickedBatch(s);
    QTemporaryDir dir;
    {
        testsupport::NoPrinter none;
        f.dialogs->questionAnswers << false;
        plat::runGuarded([&] { w->btnCetakClick(); });
        QCOMPARE(f.recorded("question"), QStringList{plat::NoPrinterBatchQuestion(2)});
        QCOMPARE(f.recorded("folder").size(), 0);
        QCOMPARE(columnTexts(w->Grid, KpuCol::StatusCetak), (QStringList{"0", "1", "0"}));

        f.dialogs->clear();
        f.dialogs->fileAnswers.enqueue(dir.path());
        plat::runGuarded([&] { w->btnCetakClick(); });
        QCOMPARE(f.recorded("error"), QStringList());
        QCOMPARE(f.recorded("question"), QStringList{plat::NoPrinterBatchQuestion(2)});
        QCOMPARE(f.recorded("folder").size(), 1);
        QCOMPARE(f.recorded("save").size(), 0);
        QCOMPARE(f.recorded("message").size(), 1);
        QVERIFY(none.jobs.isEmpty());
    }
    QCOMPARE(columnTexts(w->Grid, KpuCol::StatusCetak), (QStringList{"1", "1", "1"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"KPU UTS N001.pdf", "KPU UTS N003.pdf"}));
    const QStringList first = testsupport::readPdfLines(dir.filePath("KPU UTS N001.pdf"));
    const QStringList third = testsupport::readPdfLines(dir.filePath("KPU UTS N003.pdf"));
    QVERIFY2(first.join(' ').contains("N001") && !first.join(' ').contains("N003"), qPrintable(first.join('\n')));
    QVERIFY2(third.join(' ').contains("N003") && !third.join(' ').contains("N001"), qPrintable(third.join('\n')));

    w->SpeedButton1Click();
    testsupport::RecordingPrinter printer;
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 3);
    QCOMPARE(first.value(0), testsupport::textLines(printer.jobs[0].pageTexts.first()).value(0));
}

void TestExamPrintCards::ticksByClickAndSpacePrintOnlyThoseCards()
{
    Setup s = setup(3);
    f.slot(s.jadwal, {"R.101:1-3"});
    auto *w = openCards(true, s.list);
    listBy(w, 2);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Space ticks the row's card wherever in the row the cursor stands, and unticks it again.
    w->Grid->setFocus();
    QVERIFY(w->Grid->currentCol() != KpuCol::Print);
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QVERIFY(w->Grid->isChecked(KpuCol::Print, 1));
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QVERIFY(!w->Grid->isChecked(KpuCol::Print, 1));
    // By keys alone from where the list leaves the cursor: Right to the tick column, Space on and
    // off again.
    for (int i = 0; i < KpuCol::Count && w->Grid->currentCol() != KpuCol::Print; ++i)
        QTest::keyClick(w->Grid, Qt::Key_Right);
    QCOMPARE(w->Grid->currentCol(), int(KpuCol::Print));
    QCOMPARE(w->Grid->currentRow(), 1);
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QVERIFY(w->Grid->isChecked(KpuCol::Print, 1));
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QVERIFY(!w->Grid->isChecked(KpuCol::Print, 1));
    QVERIFY(gridinput::tickCell(w->Grid, KpuCol::Print, rowOfNim(w, "N003")));
    QVERIFY(gridinput::tickCell(w->Grid, KpuCol::Print, rowOfNim(w, "N001"), true));
    QVERIFY(gridinput::tickCell(w->Grid, KpuCol::Print, rowOfNim(w, "N002")));
    QVERIFY(gridinput::tickCell(w->Grid, KpuCol::Print, rowOfNim(w, "N002"), true));  // and off again
    QVERIFY(!w->Grid->isChecked(KpuCol::Print, rowOfNim(w, "N002")));
    testsupport::RecordingPrinter printer;
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs[0].pageTexts.join(' ').contains("N001"));
    QVERIFY(printer.jobs[1].pageTexts.join(' ').contains("N003"));
}

void TestExamPrintCards::previewRecordsTheCard()
{
    Setup s = setup(1);
    auto *w = openCards(true, s.list);
    listBy(w, 2);
    w->Grid->setCurrentCell(KpuCol::Nama, 1);
    testsupport::RecordingPrinter printer;
    // The preview is closed without printing: the card counts as printed all the same.
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.recorded("modal").size(), 1);
    QCOMPARE(printer.jobs.size(), 0);
    QCOMPARE(w->Grid->cell(KpuCol::StatusCetak, 1), QStringLiteral("1"));
    QCOMPARE(f.scalar("select fn_statusmahasiswa_kode(f_mahasiswa_id, 5, f_thakad, f_semester, f_perkuliahan) from "
                      "tbl_krs where f_jadwal_id = " + s.jadwal), QStringLiteral("1"));
    // Previewing a printed card again previews and records it again.
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.recorded("modal").size(), 2);
}

void TestExamPrintCards::photoNeedsMoreThan500Bytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("shown");
    QTest::newRow("500 bytes") << 500 << true << false;
    QTest::newRow("501 bytes") << 501 << true << true;
    QTest::newRow("501 bytes, photos not ticked") << 501 << false << false;
}

void TestExamPrintCards::photoNeedsMoreThan500Bytes()
{
    QFETCH(int, bytes);
    QFETCH(bool, ticked);
    QFETCH(bool, shown);
    Setup s = setup(1);
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_foto = substring((select f_foto from tbl_pegawai where "
                              "length(f_foto) > 600 order by f_nip limit 1) from 1 for %1) where f_mahasiswa_id = %2")
                   .arg(bytes).arg(s.ids[0]));
    auto *w = openCards(true, s.list);
    listBy(w, 2);
    // Listing wrote the photo into the photo folder.
    QCOMPARE(QFileInfo(gFotoDir + "N001.jpg").size(), qint64(bytes));
    w->cekFoto->setChecked(ticked);
    const int without = [&] {
        plat::Report plain;
        plain.loadFromFile(gReportDir + "rptCetakKPULunas.frf");
        return pictures(&plain);
    }();
    w->Grid->setCurrentCell(KpuCol::Nama, 1);
    if (shown)  // the photo is a JPEG cut short on purpose
        QTest::ignoreMessage(QtWarningMsg, "Corrupt JPEG data: premature end of data segment");
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(pictures(w->frReport1), without + (shown ? 1 : 0));
}

void TestExamPrintCards::courseLinesAndFilter()
{
    Setup s = setup(1);
    const QString x = s.jadwal;
    const QString y = f.classIn(s.list, "TI", "TIF2304");
    const QString z = f.classIn(s.list, "TI", "TIF2105");
    f.enrol(s.ids[0], y);
    f.enrol(s.ids[0], z);
    // Thursday after Wednesday: by date, although "Kamis" sorts before "Rabu"; on one day by time.
    f.slot(x, {"R.101:1-1"}, 1, "2027-01-14", "08:00");
    f.slot(y, {"R.102:1-1"}, 1, "2027-01-13", "13:00");
    f.slot(z, {"R.103:1-1"}, 1, "2027-01-13", "08:00");
    f.db->exec("update tbl_krs set f_nodudukuts = 7, f_ruanguts = (select f_ruang_id from tbl_ruang where f_koderuang = "
               "'R.102' limit 1) where f_jadwal_id = " + y);
    auto *w = openCards(true, s.list);
    listBy(w, 2);
    w->Grid->setCurrentCell(KpuCol::Nama, 1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    auto codes = [&] {
        QStringList out;
        for (int r = 0; r < w->RsReport->recordCount(); ++r)
            out << w->RsReport->text(r, 0);
        return out;
    };
    const QString kx = f.scalar("select f_kodemk from v_jadwal where f_jadwal_id = " + x);
    const QString ky = f.scalar("select f_kodemk from v_jadwal where f_jadwal_id = " + y);
    const QString kz = f.scalar("select f_kodemk from v_jadwal where f_jadwal_id = " + z);
    QCOMPARE(codes(), (QStringList{kz, ky, kx}));
    QCOMPARE(w->RsReport->text(1, w->RsReport->fieldIndex("ruang")), QStringLiteral("R.102"));
    QCOMPARE(w->RsReport->text(1, w->RsReport->fieldIndex("noduduk")), QStringLiteral("7"));
    QCOMPARE(w->RsReport->text(1, w->RsReport->fieldIndex("hari")), QStringLiteral("Rabu"));
    // "HANYA TATAP MUKA" leaves out the course the server marks '0'; the other filter keeps only it.
    f.db->exec("update tbl_matakuliah set f_tatapmuka = 0 where f_kodemk = '" + ky + "'");
    w->cmbFilter->setCurrentIndex(1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(codes(), (QStringList{kz, kx}));
    w->cmbFilter->setCurrentIndex(2);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(codes(), QStringList{ky});
}

// One KRS row of a new student, in a demo class of the period given; asked for 2025/2026 even
// regular.
void TestExamPrintCards::courseKindIsReadInThePeriodOnly_data()
{
    QTest::addColumn<QString>("period");  // year/semester/kind of the KRS row
    QTest::addColumn<int>("faceToFace");  // the course's f_tatapmuka
    QTest::addColumn<int>("filter");      // 0 any, 1 face to face, 2 thesis/practicum/internship
    QTest::addColumn<int>("expected");

    QTest::newRow("any course") << "2025/2026/2/1" << 1 << 0 << 1;
    QTest::newRow("face to face asked, face to face") << "2025/2026/2/1" << 1 << 1 << 1;
    QTest::newRow("face to face asked, internship") << "2025/2026/2/1" << 0 << 1 << 0;
    QTest::newRow("internship asked, internship") << "2025/2026/2/1" << 0 << 2 << 1;
    QTest::newRow("internship asked, face to face") << "2025/2026/2/1" << 1 << 2 << 0;
    QTest::newRow("an unknown filter") << "2025/2026/2/1" << 1 << 3 << 0;
    QTest::newRow("the year before") << "2024/2025/2/1" << 1 << 0 << 0;
    QTest::newRow("the odd semester") << "2025/2026/1/1" << 1 << 0 << 0;
    QTest::newRow("the short courses") << "2025/2026/2/2" << 1 << 0 << 0;
}

void TestExamPrintCards::courseKindIsReadInThePeriodOnly()
{
    QFETCH(QString, period);
    QFETCH(int, faceToFace);
    QFETCH(int, filter);
    QFETCH(int, expected);
    const QStringList p = period.split(QLatin1Char('/'));
    const QString jadwal = f.scalar(QStringLiteral("select min(f_jadwal_id) from tbl_jadwal where f_thakad = '%1/%2' and "
                                                   "f_semester = %3 and f_perkuliahan = %4").arg(p[0], p[1], p[2], p[3]));
    QVERIFY(!jadwal.isEmpty());
    f.db->exec(QStringLiteral("update tbl_matakuliah set f_tatapmuka = %1 where f_matakuliah_id = (select f_matakuliah_id "
                              "from tbl_jadwal where f_jadwal_id = %2)").arg(faceToFace).arg(jadwal));
    const QString student = f.scalar(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) values ('KPUJENIS1', "
        "'JENIS KULIAH', 1, 1, 2024) returning f_mahasiswa_id"));
    f.db->exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                              "f_perkuliahan) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan "
                              "from tbl_jadwal where f_jadwal_id = %2").arg(student, jadwal));
    QCOMPARE(f.scalar(QStringLiteral("select fn_isikrssemesterkuliah(%1, '2025/2026', 2, 1, %2)").arg(student).arg(filter))
                 .toInt(),
             expected);
}

void TestExamPrintCards::signatories()
{
    const QString ti = f.progdiId("TI");
    const QString vice = f.scalar("select g.f_nama from tbl_progdi p join tbl_fakultas f using (f_fakultas_id) join "
                                  "tbl_pegawai g on g.f_pegawai_id = f.f_pembantudekan1 where p.f_progdi_id = " + ti);
    QVERIFY(!vice.isEmpty());
    DocumentSignatory who = ReadDocumentSignatory(ti);
    QCOMPARE(who.name, vice);
    QCOMPARE(who.post, QStringLiteral("Pembantu Dekan I"));
    // No first vice dean: the dean; no post row: no title; an unknown programme: nobody.
    f.db->exec("update tbl_fakultas set f_pembantudekan1 = 0 where f_fakultas_id = (select f_fakultas_id from tbl_progdi "
               "where f_progdi_id = " + ti + ")");
    f.db->exec("delete from tbl_penandatangan_dokumen");
    who = ReadDocumentSignatory(ti);
    QCOMPARE(who.name, f.scalar("select g.f_nama from tbl_progdi p join tbl_fakultas f using (f_fakultas_id) join "
                                "tbl_pegawai g on g.f_pegawai_id = f.f_dekan where p.f_progdi_id = " + ti));
    QCOMPARE(who.post, QString());
    QCOMPARE(ReadDocumentSignatory("987654").name, QString());
    // The owing window signs with the programme head and no post title.
    Setup s = setup(1);
    f.owe(s.ids[0], s.jadwal);
    auto *w = openCards(false, s.list);
    QCOMPARE(w->edtPejabat->text(), f.scalar("select fn_pejabatkrs(" + ti + ")"));
    QCOMPARE(w->edtPejabatPangkat->text(), QString());
    listBy(w, 2);
    w->Grid->setCurrentCell(KpuCol::Nama, 1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(w->frReport1->variable("koordinator").toString(), QString());
    QCOMPARE(w->frReport1->variable("namapejabat").toString(), w->edtPejabat->text());
}

void TestExamPrintCards::referenceCardAndPictures()
{
    Setup s = setup(3);
    f.slot(s.jadwal, {"R.101:1-3"}, 1, "2027-01-13", "08:00");
    f.db->exec("update tbl_krs set f_nodudukuts = 2, f_ruanguts = (select f_ruang_id from tbl_ruang where f_koderuang = "
               "'R.101' limit 1) where f_mahasiswa_id = " + s.ids[1]);
    f.db->exec("update tbl_mahasiswa set f_nirm = 'IRM-002', f_foto = (select f_foto from tbl_pegawai where f_foto is not "
               "null order by f_nip limit 1) where f_mahasiswa_id = " + s.ids[1]);
    // The advisor with the longest name, titles and all.
    const QString advisor = f.scalar("select f_pegawai_id from tbl_pegawai where f_nama <> '' order by "
                                     "length(fn_namadosen(f_pegawai_id)) desc, f_pegawai_id limit 1");
    f.db->exec("update tbl_mahasiswa set f_dosenpembimbing_id_1 = " + advisor + " where f_mahasiswa_id = " + s.ids[1]);
    const QString advisorName = f.scalar("select fn_namadosen(" + advisor + ")").trimmed();
    QVERIFY(advisorName.size() > 20);
    auto *w = openCards(true, s.list);
    listBy(w, 2);
    w->cekFoto->setChecked(true);
    w->Grid->setCurrentCell(KpuCol::Nama, 2);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    {
        // The advisor's whole name within its box, as the card prints it.
        const auto doc = w->frReport1->prepare();
        const plat::ReportItem *shown = nullptr;
        for (const plat::ReportItem &it : doc->pages.first().items)
            if (it.text.contains(advisorName))
                shown = &it;
        QVERIFY2(shown, qPrintable(advisorName));
        QImage points(1, 1, QImage::Format_RGB32);
        points.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
        points.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
        const QFontMetricsF metrics(doc->styles.at(shown->style).font, &points);
        const double mm = metrics.horizontalAdvance(shown->text) * 25.4 / 72;
        QVERIFY2(mm <= shown->rect.width(), qPrintable(QStringLiteral("\"%1\" needs %2 mm of %3").arg(shown->text)
                                                         .arg(mm).arg(shown->rect.width())));
    }
    QVERIFY(ExamPrintFixture::matchesReference(ExamPrintFixture::pagesText(w->frReport1), "rptCetakKPULunas.txt"));
    QVERIFY(ScheduleFixture::saveShot(w, "exams-kpu-window.png"));
    if (!testsupport::shotDir().isEmpty()) {   // the card drawn at 5 px a millimetre only to be kept
        const auto doc = w->frReport1->prepare();
        const QSizeF mm = doc->pages.first().size;
        QImage page(QSize(int(mm.width() * 5), int(mm.height() * 5)), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        plat::paintReportPage(p, *doc, 0, 5.0);
        p.end();
        QVERIFY(testsupport::saveShot(page, "exams-kpu-card.png"));
    }
}

// The three kinds of students of one class: paid up in the paid window; owing and owing with
// the exam-card dispensation (which gates no window) in the owing one. A picture of both.
void TestExamPrintCards::paidOwingAndDispensedSideBySide()
{
    Setup s = setup(3);
    const QStringList names = {"MHS LUNAS", "MHS BELUM LUNAS", "MHS DISPENSASI KPU"};
    for (int i = 0; i < 3; ++i)
        f.db->exec(QStringLiteral("update tbl_mahasiswa set f_nama = '%1' where f_mahasiswa_id = %2").arg(names[i], s.ids[i]));
    f.owe(s.ids[1], s.jadwal);
    f.owe(s.ids[2], s.jadwal);
    f.setCode(s.ids[2], s.jadwal, 8);
    auto *paid = openCards(true, s.list);
    listBy(paid, 2);
    auto *owing = openCards(false, s.list);
    listBy(owing, 2);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(columnTexts(paid->Grid, KpuCol::Nama), QStringList{names[0]});
    QCOMPARE(columnTexts(owing->Grid, KpuCol::Nama), (QStringList{names[1], names[2]}));
}

// The demo as its academic office first sees it: her first programme and class list, every
// cohort. The paid window lists paid-up students, the owing one owing students with and
// without the exam-card dispensation, and every card line has its day, room and seat for both
// exams. A picture of both windows with the dispensation of one of the owing students.
void TestExamPrintCards::demoFirstChoiceListsCardsOfEveryKind()
{
    const QString office = QStringLiteral("199104032019031005");
    gUserName = office;
    gUserId = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '" + office + "'");
    auto first = [&](bool paidUp) {
        TExamCardWindow *w = paidUp ? static_cast<TExamCardWindow *>(f.open<TfrmCetakKPULunas>())
                                    : static_cast<TExamCardWindow *>(f.open<TfrmCetakKPUBelumLunas>());
        w->resize(1400, 700);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return w;
        // The operator picks the first class list's active period in the period boxes: the
        // window opens on the years ahead.
        const QStringList period = f.scalar(QStringLiteral("select concat_ws('|', f_thakad, f_semester, f_perkuliahan) "
                                                           "from tbl_periodeaktif where f_jenisperkuliahan = '%1'")
                                                .arg(w->cmbDaftarKelas->columnText(2))).split('|');
        choosePeriodByHand(w, period.value(0), period.value(1), period.value(2).toInt());
        listBy(w, 2);
        return w;
    };
    auto *paid = first(true);
    QVERIFY(!QTest::currentTestFailed());
    auto *owing = first(false);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(paid->cmbJurusan->columnText(0), owing->cmbJurusan->columnText(0));
    const QStringList paidIds = columnTexts(paid->Grid, KpuCol::MahasiswaId);
    const QStringList owingIds = columnTexts(owing->Grid, KpuCol::MahasiswaId);
    QVERIFY(!paidIds.isEmpty());
    QVERIFY(!owingIds.isEmpty());
    const QString period = QStringLiteral("'%1', %2, %3")
                               .arg(paid->cmbThakad->currentText(), paid->cmbSemester->columnText(0))
                               .arg(paid->cmbPerkuliahan->currentIndex() + 1);
    auto count = [&](const QStringList &ids, const QString &condition) {
        return f.scalar(QStringLiteral("select count(*) from tbl_mahasiswa where f_mahasiswa_id in (%1) and %2")
                            .arg(ids.join(','), condition.arg(period)))
            .toInt();
    };
    const QString dispensed = QStringLiteral("fn_statusmahasiswa_kode(f_mahasiswa_id, 8, %1) = 1");
    QCOMPARE(count(paidIds, "fn_saldosemester(f_mahasiswa_id, %1) >= 0"), paidIds.size());
    QCOMPARE(count(owingIds, "fn_saldosemester(f_mahasiswa_id, %1) < 0"), owingIds.size());
    // Each kind has students whose every course line, UTS and UAS, has its day, time, room and seat.
    const QString complete = QStringLiteral(
        "not exists (select 1 from v_krsmatakuliahkelas v where v.f_mahasiswa_id = tbl_mahasiswa.f_mahasiswa_id and "
        "(v.f_thakad, v.f_semester, v.f_perkuliahan) = (%1) and (fn_hariujian(v.f_jadwal_id, 1) = '' or "
        "fn_jamujian(v.f_jadwal_id, 1) = '' or fn_namaruang(v.f_ruanguts) = '' or v.f_nodudukuts is null or "
        "fn_hariujian(v.f_jadwal_id, 2) = '' or fn_jamujian(v.f_jadwal_id, 2) = '' or fn_namaruang(v.f_ruanguas) = '' "
        "or v.f_nodudukuas is null))");
    QVERIFY(count(paidIds, complete) > 0);
    QVERIFY(count(owingIds, complete + " and not " + dispensed) > 0);
    QVERIFY(count(owingIds, complete + " and " + dispensed) > 0);

    auto *grant = f.open<TfrmDispensasiKPU>();
    grant->edtSearch->setText(f.scalar(QStringLiteral("select min(f_npm) from tbl_mahasiswa where f_mahasiswa_id in (%1) "
                                                      "and %2").arg(owingIds.join(','), dispensed.arg(period))));
    plat::runGuarded([&] { grant->LoadStudent(); });
    QCOMPARE(f.dialogs->errors(), QStringList());

    for (QWidget *w : std::initializer_list<QWidget *>{paid, owing, grant}) {
        if (w != grant)
            w->resize(900, 420);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    const QPixmap left = paid->grab(), right = owing->grab(), below = grant->grab();
    QImage all(left.width() + right.width() + 8, std::max(left.height(), right.height()) + below.height() + 8,
               QImage::Format_RGB32);
    all.fill(Qt::darkGray);
    QPainter p(&all);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(left.width() + 8, 0, right);
    p.drawPixmap(left.width() + 8, std::max(left.height(), right.height()) + 8, below);
    p.end();
    QVERIFY(testsupport::saveShot(all, "exams-kpu-paid-owing-dispensed.png"));

    // One card through the window: its lines read back with day, room and seat.
    paid->Grid->setCurrentCell(KpuCol::Nama, 1);
    plat::runGuarded([&] { paid->GridDblClick(); });
    QVERIFY(paid->RsReport->recordCount() > 0);
    for (int r = 0; r < paid->RsReport->recordCount(); ++r)
        for (const char *field : {"hari", "ruang", "noduduk"})
            QVERIFY2(!paid->RsReport->text(r, paid->RsReport->fieldIndex(field)).isEmpty(), field);
}

// The seat window, driven by mouse and keys: the class's two rooms get their ranges typed in,
// and the cards printed from the card window show each student's room and seat.
void TestExamPrintCards::seatsTypedInTheSeatWindowAreOnTheCards()
{
    Setup s = setup(3);
    const QStringList rooms = f.slot(s.jadwal, {"R.101", "R.102"});
    auto *seats = static_cast<TfrmJadwalDuduk *>(FindFormClass(QStringLiteral("TfrmJadwalDuduk"))());
    f.forms << seats;
    seats->resize(1400, 700);
    seats->show();
    QVERIFY(QTest::qWaitForWindowExposed(seats));
    seats->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    seats->cmbDaftarKelas->selectByKey(0, s.list);
    plat::runGuarded([&] { seats->cmbDaftarKelasClick(); });
    f.choosePeriodOf(s.jadwal, seats->cmbThakad, seats->cmbSemester, seats->cmbPerkuliahan);
    QTest::mouseClick(seats->btnBrowse, Qt::LeftButton);
    QCOMPARE(dataRows(seats->Grid), 2);
    auto rowOfRoom = [&](const QString &id) {
        for (int r = 1; r < seats->Grid->rowCount(); ++r)
            if (seats->Grid->cell(SeatCol::JadwalUjianRuangId, r) == id)
                return r;
        return -1;
    };
    // R.101: N001 and N002 from seat 5; R.102: N003 on seat 1.
    const QList<QStringList> typed{{"1", "2", "5"}, {"3", "3", "1"}};
    for (int room = 0; room < 2; ++room)
        for (int i = 0; i < 3; ++i)
            QVERIFY(gridinput::typeIntoCell(seats->Grid, SeatCol::AbsenAwal + i, rowOfRoom(rooms[room]), typed[room][i]));
    QCOMPARE(seats->Grid->cell(SeatCol::Alokasi, rowOfRoom(rooms[0])), QStringLiteral("2"));
    QVERIFY(ScheduleFixture::saveShot(seats, QStringLiteral("exams-seats-typed.png")));

    auto *w = openCards(true, s.list);
    w->resize(1400, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    listBy(w, 2);
    QCOMPARE(listed(w), (QStringList{"N001", "N002", "N003"}));
    const QStringList expected{"R.101 5", "R.101 6", "R.102 1"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(gridinput::doubleClickCell(w->Grid, KpuCol::Nama, i + 1));
        QCOMPARE(f.dialogs->errors(), QStringList());
        QCOMPARE(w->RsReport->recordCount(), 1);
        QCOMPARE(w->RsReport->text(0, w->RsReport->fieldIndex("ruang")) + ' '
                     + w->RsReport->text(0, w->RsReport->fieldIndex("noduduk")),
                 expected[i]);
    }
}

QTEST_MAIN(TestExamPrintCards)
void TestExamPrintCards::classListChoiceRefillsOnlyTheSemesters_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::newRow("paid cards") << "TfrmCetakKPULunas";
    QTest::newRow("unpaid cards") << "TfrmCetakKPUBelumLunas";
    QTest::newRow("exam timetable") << "TfrmJadwalUjian";
    QTest::newRow("exam timetable browse") << "TfrmJadwalUjianBrowse";
    QTest::newRow("seats") << "TfrmJadwalDuduk";
    QTest::newRow("attendance lists") << "TfrmDPMKUjian";
}

// Choosing a class list by hand refills the semesters with its semester system and leaves the
// year and lecture kind the operator chose, whatever the list's own active period.
void TestExamPrintCards::classListChoiceRefillsOnlyTheSemesters()
{
    QFETCH(QString, formClass);
    const QString trimester = f.scalar("insert into tbl_daftarkelas (f_namakelas, f_jenisperkuliahan) values "
                                       "('Kelas Trimester Uji', 'B') returning f_daftarkelas_id");
    f.db->exec("update tbl_periodeaktif set f_semester = 3, f_perkuliahan = 2 where f_jenisperkuliahan = 'B'");
    const QStringList trimesters = f.scalar("select string_agg(f_kode::text, '|' order by f_kode) from "
                                            "tbl_detailjenisperkuliahan where f_kodejenis = 'B'").split('|');
    const QStringList semesters = f.scalar("select string_agg(f_kode::text, '|' order by f_kode) from "
                                           "tbl_detailjenisperkuliahan where f_kodejenis = 'A'").split('|');
    QCOMPARE(trimesters.size(), 3);
    QCOMPARE(semesters.size(), 2);

    QWidget *w = FindFormClass(formClass)();
    f.forms << w;
    w->resize(1400, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *lists = w->findChild<plat::ColumnComboBox *>(QStringLiteral("cmbDaftarKelas"));
    auto *thakad = w->findChild<QComboBox *>(QStringLiteral("cmbThakad"));
    auto *semester = w->findChild<plat::ColumnComboBox *>(QStringLiteral("cmbSemester"));
    auto *perkuliahan = w->findChild<QComboBox *>(QStringLiteral("cmbPerkuliahan"));
    QVERIFY(lists && thakad && semester && perkuliahan);
    auto listRow = [&](int col, const QString &text) {
        for (int i = 0; i < lists->count(); ++i)
            if (lists->columnText(col, i) == text)
                return i;
        return -1;
    };
    auto codes = [&] {
        QStringList out;
        for (int i = 0; i < semester->count(); ++i)
            out << semester->columnText(0, i);
        return out;
    };
    QVERIFY(comboinput::choose(lists, listRow(2, QStringLiteral("A"))));
    // A year no semester system has active, the second semester, the third lecture kind.
    const QStringList activeYears = f.scalar("select string_agg(f_thakad, '|') from tbl_periodeaktif").split('|');
    QString year;
    for (int i = 0; i < thakad->count() && year.isEmpty(); ++i)
        if (!activeYears.contains(thakad->itemText(i)))
            year = thakad->itemText(i);
    QVERIFY(!year.isEmpty());
    QVERIFY(comboinput::chooseText(thakad, year));
    QVERIFY(comboinput::choose(semester, 1));
    QVERIFY(comboinput::choose(perkuliahan, 2));

    QVERIFY(comboinput::choose(lists, listRow(0, trimester)));
    QCOMPARE(thakad->currentText(), year);
    QCOMPARE(perkuliahan->currentIndex(), 2);
    QCOMPARE(codes(), trimesters);
    QVERIFY(semester->columnText(0) != QLatin1String("3"));   // not moved to the list's active one

    QVERIFY(comboinput::choose(lists, listRow(2, QStringLiteral("A"))));
    QCOMPARE(thakad->currentText(), year);
    QCOMPARE(perkuliahan->currentIndex(), 2);
    QCOMPARE(codes(), semesters);
}

#include "test_examprint_cards.moc"
