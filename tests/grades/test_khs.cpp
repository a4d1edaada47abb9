// The semester result card window against the real database with the scripted dialogs and the
// recording printer: who is listed, the balance gate of the double-click and of the batch, the
// card's figures from the history row that fn_ipsemester writes, the recorded status and the
// red row, the cohort preselected, and a reference card.

#include "core/helpers.h"
#include "core/signatory.h"
#include "grades/unitKHSCetak.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "tests/grades/handoverfixture.h"
#include "platform/reportpages.h"
#include "tests/support/exportreaders.h"
#include "tests/support/noroom.h"
#include "tests/support/recordingprinter.h"

#include <QDir>
#include <QTemporaryDir>

#include <QScrollBar>

class TestKhs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void listsStudentsWithKrsOfTheCohort();
    void doubleClickGate_data();
    void doubleClickGate();
    void batchPrintsTheTickedPaidUp();
    void batchWithoutAPrinterSavesOnePdfPerCardInOneFolder();
    void batchStoppedByAFullFolderKeepsTheCardMarked();
    void cardFiguresFromTheHistoryRow_data();
    void cardFiguresFromTheHistoryRow();
    void studentWithoutHistoryRow();
    void referenceCard();

private:
    struct Setup {
        QString list, jadwal, second;
        QStringList ids;
    };
    // Two classes (TIF2101, 4 credits; TIF2304) of a class list of its own; n students N001..
    // of cohort 2024 in both.
    Setup setup(int n)
    {
        Setup s;
        s.list = f.newClassList();
        s.jadwal = f.classIn(s.list, "TI", "TIF2101");
        s.ids = f.students(s.jadwal, n);
        s.second = f.classIn(s.list, "TI", "TIF2304");
        for (const QString &id : s.ids)
            f.enrol(id, s.second);
        return s;
    }
    void letter(const Setup &s, int student, const QString &jadwal, const QString &huruf)
    {
        f.db->exec(QStringLiteral("update tbl_krs set f_nilaihuruf = '%1' where f_mahasiswa_id = %2 and f_jadwal_id = %3")
                       .arg(huruf, s.ids[student], jadwal));
    }
    TfrmKHSCetak *openKhs(const QString &list, bool allCohorts = true)
    {
        auto *w = f.open<TfrmKHSCetak>();
        w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        w->cmbDaftarKelas->selectByKey(0, list);
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        w->cmbThakad->setCurrentText(QStringLiteral("2026/2027"));
        w->cmbSemester->selectByKey(0, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        if (allCohorts)
            w->cmbAngkatan->setCurrentIndex(0);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }
    // Every student ticked, the dialogs cleared, and the folder the batch will be given.
    TfrmKHSCetak *allTickedSavingTo(const Setup &s, const QString &folder)
    {
        auto *w = openKhs(s.list);
        w->cekAll->setChecked(true);
        w->cekAllClick();
        f.dialogs->clear();
        f.dialogs->fileAnswers.enqueue(folder);
        return w;
    }
    static QStringList listed(TfrmKHSCetak *w)
    {
        QStringList out;
        for (const QString &nim : columnTexts(w->Grid, KhsCol::Nim))
            out << nim.trimmed();
        return out;
    }
    QString code4(const QString &id)
    {
        return f.scalar(QStringLiteral("select fn_statusmahasiswa_kode(%1, 4, '2026/2027', 1, 1)").arg(id));
    }

    HandOverFixture f;
};

void TestKhs::listsStudentsWithKrsOfTheCohort()
{
    Setup s = setup(3);
    f.owe(s.ids[1], s.jadwal, 1500);
    f.db->exec("delete from tbl_krs where f_mahasiswa_id = " + s.ids[2]);
    // The latest cohort of the list is chosen at first: these students (2024) are not listed.
    auto *w = openKhs(s.list, false);
    QCOMPARE(w->cmbAngkatan->currentIndex(), w->cmbAngkatan->count() - 1);
    QCOMPARE(w->cmbAngkatan->itemText(0), QStringLiteral("Semua Angkatan"));
    QCOMPARE(listed(w), QStringList());
    QVERIFY(!w->btnCetak->isEnabled());
    w->cmbAngkatan->setCurrentText(QStringLiteral("2024"));
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // The owing student is listed (the gate is at printing), the one without KRS not.
    QCOMPARE(listed(w), (QStringList{"N001", "N002"}));
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->Grid->rowTexts(2).mid(KhsCol::Saldo), (QStringList{"-1,500", w->Grid->cell(KhsCol::StatusAkademik, 2), "7",
                                                                   w->Grid->cell(KhsCol::SksMaks, 2), "Belum DiCetak"}));
    QVERIFY(w->Grid->hasCheckBox(KhsCol::Print, 1) && !w->Grid->isChecked(KhsCol::Print, 1));
    QVERIFY(w->btnCetak->isEnabled());
    QVERIFY(w->Grid->isColumnHidden(KhsCol::MahasiswaId));
    // A change of cohort drops the rows and disables printing.
    emit w->cmbAngkatan->activated(0);
    QCOMPARE(dataRows(w->Grid), 0);
    QVERIFY(!w->btnCetak->isEnabled());
}

void TestKhs::doubleClickGate_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<bool>("prints");
    QTest::newRow("nothing owed") << "0" << true;
    QTest::newRow("paid in advance") << "12,500" << true;
    QTest::newRow("owes") << "-1,500" << false;
    QTest::newRow("owes one rupiah") << "-1" << false;
}

void TestKhs::doubleClickGate()
{
    QFETCH(QString, saldo);
    QFETCH(bool, prints);
    QCOMPARE(TfrmKHSCetak::BalanceAllowsCard(saldo), prints);
    Setup s = setup(1);
    auto *w = openKhs(s.list);
    w->Grid->setCell(KhsCol::Saldo, 1, saldo);
    w->Grid->setCurrentCell(KhsCol::Nama, 1);
    f.dialogs->clear();
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    if (prints) {
        QCOMPARE(f.recorded("message"), QStringList());
        QCOMPARE(f.recorded("modal"), QStringList{"plat::ReportPreviewWindow"});
        QCOMPARE(code4(s.ids[0]), QStringLiteral("1"));
        QCOMPARE(w->Grid->cell(KhsCol::StatusCetak, 1), QStringLiteral("Sudah DiCetak"));
        QCOMPARE(w->Grid->cellStyle(KhsCol::Nama, 1).background, QColor(Qt::red));
    } else {
        QCOMPARE(f.dialogs->messages(), QStringList{TfrmKHSCetak::kOwes.toUpper()});
        QCOMPARE(f.recorded("modal"), QStringList());
        QCOMPARE(code4(s.ids[0]), QStringLiteral("0"));
        QCOMPARE(w->Grid->cell(KhsCol::StatusCetak, 1), QStringLiteral("Belum DiCetak"));
        QVERIFY(w->Grid->cellStyle(KhsCol::Nama, 1).background != QColor(Qt::red));
    }
}

void TestKhs::batchPrintsTheTickedPaidUp()
{
    Setup s = setup(4);
    auto *w = openKhs(s.list);
    const QStringList balances{"0", "-200", "300", "0"};
    for (int r = 1; r <= 4; ++r)
        w->Grid->setCell(KhsCol::Saldo, r, balances[r - 1]);
    w->cekAll->setChecked(true);
    w->cekAllClick();
    w->Grid->setChecked(KhsCol::Print, 4, false);
    w->Grid->setCurrentCell(KhsCol::Nama, 2);  // the owing student is the current row
    testsupport::RecordingPrinter printer;
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 0);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(f.recorded("confirm"), (QStringList{TfrmKHSCetak::kAskPrint, TfrmKHSCetak::kAskPrint}));
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs[0].pageTexts.join(' ').contains("N001"));
    QVERIFY(printer.jobs[1].pageTexts.join(' ').contains("N003"));
    QCOMPARE((QStringList{code4(s.ids[0]), code4(s.ids[1]), code4(s.ids[2]), code4(s.ids[3])}),
             (QStringList{"1", "0", "1", "0"}));
    // The batch leaves the status cells; the next load shows them.
    QCOMPARE(w->Grid->cell(KhsCol::StatusCetak, 1), QStringLiteral("Belum DiCetak"));
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(columnTexts(w->Grid, KhsCol::StatusCetak),
             (QStringList{"Sudah DiCetak", "Belum DiCetak", "Sudah DiCetak", "Belum DiCetak"}));
}

// Three cards without a printer: the confirmation, one question, one folder, three PDFs named
// by NIM, each the card of its student, and one closing sentence.
void TestKhs::batchWithoutAPrinterSavesOnePdfPerCardInOneFolder()
{
    Setup s = setup(3);
    QTemporaryDir dir;
    testsupport::NoPrinter none;
    auto *w = allTickedSavingTo(s, dir.path());
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QStringList kinds;
    for (const auto &e : f.dialogs->entries)
        kinds << e.kind;
    QCOMPARE(kinds, (QStringList{"confirm", "question", "folder", "message"}));
    QCOMPARE(f.recorded("question"), QStringList{plat::NoPrinterBatchQuestion(3)});
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("3 dokumen tersimpan sebagai PDF di folder \"%1\".")
                                                    .arg(QDir::toNativeSeparators(dir.path()))});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"KHS N001.pdf", "KHS N002.pdf", "KHS N003.pdf"}));
    for (const char *nim : {"N001", "N002", "N003"}) {
        const QStringList lines = testsupport::readPdfLines(dir.filePath(QStringLiteral("KHS %1.pdf").arg(QLatin1String(nim))));
        QCOMPARE(lines.value(0), QStringLiteral("KARTU HASIL STUDI (KHS)"));
        QVERIFY2(lines.value(3).contains(QLatin1String(nim)), qPrintable(lines.join('\n')));
    }
    QCOMPARE((QStringList{code4(s.ids[0]), code4(s.ids[1]), code4(s.ids[2])}), (QStringList{"1", "1", "1"}));
    QVERIFY(none.jobs.isEmpty());
}

// A folder with no room: the first card, recorded as printed before its save, stays recorded and
// the sentence names it; the cards after it are neither made nor recorded.
void TestKhs::batchStoppedByAFullFolderKeepsTheCardMarked()
{
    Setup s = setup(3);
    QTemporaryDir dir;
    testsupport::NoPrinter none;
    auto *w = allTickedSavingTo(s, dir.path());
    {
        // Room for the card's working copy of its rows, not for a PDF.
        testsupport::NoRoom full(4096);
        QVERIFY(full.set());
        plat::runGuarded([&] { w->btnCetakClick(); });
    }
    QCOMPARE(f.dialogs->messages(), QStringList());
    const QStringList errors = f.dialogs->errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Penyimpanan berhenti: file \"KHS N001.pdf\" tidak dapat dibuat di folder \"%1\" (folder tidak "
                            "dapat ditulisi, disk penuh, atau file sedang dipakai). Tidak ada dokumen yang tersimpan. Tidak "
                            "tersimpan: KHS N001.pdf, KHS N002.pdf, KHS N003.pdf. KHS N001 sudah tercatat dicetak walaupun "
                            "filenya tidak tersimpan.")
                 .arg(QDir::toNativeSeparators(dir.path())));
    QCOMPARE((QStringList{code4(s.ids[0]), code4(s.ids[1]), code4(s.ids[2])}), (QStringList{"1", "0", "0"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestKhs::cardFiguresFromTheHistoryRow_data()
{
    QTest::addColumn<QString>("first");    // TIF2101, 4 credits
    QTest::addColumn<QString>("second");   // TIF2304, made 4 credits
    QTest::addColumn<QString>("ips");      // as the card prints it
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("passed");
    QTest::newRow("an E and a D") << "E" << "D" << ".5" << 0.5 << 4;
    QTest::newRow("three and a half") << "A" << "B" << "3.5" << 3.5 << 8;
    QTest::newRow("whole") << "B" << "B" << "3" << 3.0 << 8;
}

void TestKhs::cardFiguresFromTheHistoryRow()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, ips);
    QFETCH(double, value);
    QFETCH(int, passed);
    Setup s = setup(1);
    f.db->exec("update tbl_matakuliah set f_sks = 4 where f_matakuliah_id = (select f_matakuliah_id from tbl_jadwal where "
               "f_jadwal_id = " + s.second + ")");
    letter(s, 0, s.jadwal, first);
    letter(s, 0, s.second, second);
    auto *w = openKhs(s.list);
    w->Grid->setCurrentCell(KhsCol::Nama, 1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->Ips, value);
    QCOMPARE(w->CreditsPassed, passed);
    // fn_ipsemester wrote the history row the card read.
    QCOMPARE(f.scalar(QStringLiteral("select f_ips::float8 || '|' || f_skssemester || '|' || f_skssemester_lulus from "
                                     "tbl_mahasiswahistori where f_mahasiswa_id = %1 and f_thakad = '2026/2027' and "
                                     "f_semester = 1 and f_perkuliahan = 1").arg(s.ids[0])),
             QStringLiteral("%1|8|%2").arg(value).arg(passed));
    // The credit limit is the server's for that IPS sent as "d.d".
    QCOMPARE(QString::number(w->CreditLimit),
             f.scalar(QStringLiteral("select fn_bebansks_nextsemester(%1, '%2')").arg(s.ids[0]).arg(value)));
    QCOMPARE(w->frReport1->variable("ips").toString(), ips);
    QCOMPARE(w->frReport1->variable("skslulus").toInt(), passed);
    QCOMPARE(w->frReport1->variable("sksbatas").toInt(), w->CreditLimit);
}

void TestKhs::studentWithoutHistoryRow()
{
    // The server makes the history row of a student with KRS and writes his real IPS, so the
    // card never falls back to 0 for a listed student; without grades the IPS is 0.
    Setup s = setup(1);
    f.db->exec("delete from tbl_mahasiswahistori where f_mahasiswa_id = " + s.ids[0]);
    auto *w = openKhs(s.list);
    w->Grid->setCurrentCell(KhsCol::Nama, 1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->Ips, 0.0);
    QCOMPARE(w->CreditsPassed, 0);
    QCOMPARE(QString::number(w->CreditLimit), f.scalar(QStringLiteral("select fn_bebansks_nextsemester(%1, '0')").arg(s.ids[0])));
    QCOMPARE(w->frReport1->variable("ips").toString(), QString());
}

void TestKhs::referenceCard()
{
    Setup s = setup(2);
    letter(s, 0, s.jadwal, "A");
    letter(s, 0, s.second, "C");
    f.pastGrade(s.ids[0], f.scalar("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = " + s.second), "2025/2026", 2,
                "D", s.second);
    auto *w = openKhs(s.list);
    const DocumentSignatory who = ReadDocumentSignatory(f.progdiId("TI"));
    QCOMPARE(w->edtPejabat->text(), who.name);
    QCOMPARE(w->edtPejabatPangkat->text(), who.post);
    w->Grid->setCurrentCell(KhsCol::Nama, 1);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->RsReport->rowCount(), 2);
    QVERIFY(HandOverFixture::matchesReference(HandOverFixture::pagesText(w->frReport1), "rptCetakKHS.txt"));
    w->resize(1300, 330);
    w->show();
    w->Grid->setCurrentCell(KhsCol::Nim, 1);
    w->Grid->horizontalScrollBar()->setValue(0);
    QVERIFY(HandOverFixture::saveShot(w, "khs-list.png"));
}

QTEST_MAIN(TestKhs)
#include "test_khs.moc"
