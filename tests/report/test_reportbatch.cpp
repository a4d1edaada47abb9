// A batch of documents on a workstation without a printer: one question, one folder, one PDF per
// document under a name of its own, one closing sentence; files of those names replaced only when
// the person says so, once; a full folder stops the batch with a sentence that says what was
// saved and what not. With a printer each document is a job of its own, as it always was.

#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "tests/support/exportreaders.h"
#include "tests/support/noroom.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using plat::BatchDocument;
using plat::ClientDataset;
using plat::FieldType;

// Checks what plat::printBatch does with and without a printer, and how plat::batchFileNames turns
// document names into file names. Qt Test runs init() before and cleanup() after each test
// function and data row, so each run has its own scripted dialogs and empty temporary folder. A
// test queues dialog answers first, then passes the documents from batch() to printBatch, whose
// calls back into them raise the made and done counters. The checks then compare the return value,
// the counters, the recorded dialogs and the files on disk. All documents share one report and one
// row of data, so only the variables set while making a document tell them apart.
class TestReportBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void withoutAPrinterOneFolderQuestionAndOnePdfEach();
    void filesOfTheBatchsNamesAreReplacedOnlyWhenTheAnswerIsYes_data();
    void filesOfTheBatchsNamesAreReplacedOnlyWhenTheAnswerIsYes();
    void aDeclinedQuestionOrFolderMakesNothing_data();
    void aDeclinedQuestionOrFolderMakesNothing();
    void aFullFolderStopsTheBatchAndSaysWhatWasSaved();
    void withAPrinterEachDocumentIsAJob();
    void fileNamesAreSafeAndDistinct();

private:
    // A batch of the students' lists, one per name; made[i] counts the makes of document i,
    // done[i] its completions; beforeMake runs before a document is made.
    QList<BatchDocument> batch(const QStringList &names, std::function<void(int)> beforeMake = {});

    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    plat::Report m_report;
    ClientDataset m_rows;
    // batch() appends to both lists but its callbacks count from index 0, so a second batch() call
    // in one test would add to the counters of the first. init() empties them.
    QList<int> made, done;
};

void TestReportBatch::init()
{
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function, so no test runs without its
    // folder or report.
    QVERIFY(m_dir->isValid());
    m_rows.setFields({{"f_prodi", FieldType::String}, {"f_npm", FieldType::String}, {"f_nama", FieldType::String},
                      {"f_sks", FieldType::Integer}, {"f_tagihan", FieldType::Float}, {"f_foto", FieldType::Bytes}});
    m_rows.appendRow({"S1 Teknik Informatika", "2021010001", "ADI SAPUTRA", "21", "2500000.00", QVariant()});
    QVERIFY(m_report.loadFromFile(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptDaftarTest.frf")));
    m_report.setDataset(&m_rows);
    made.clear();
    done.clear();
}

void TestReportBatch::cleanup()
{
    m_dialogs.reset();
    m_dir.reset();
}

// Makes nothing itself: it appends a zero per name and returns callbacks that printBatch runs
// later. They therefore hold names and beforeMake by value, since both parameters are gone by
// then, while the counters are reached through this.
QList<BatchDocument> TestReportBatch::batch(const QStringList &names, std::function<void(int)> beforeMake)
{
    QList<BatchDocument> docs;
    for (int i = 0; i < names.size(); ++i) {
        made << 0;
        done << 0;
        docs.append({names[i],
                     [this, i, names, beforeMake] {
                         // The default hook is an empty std::function, and calling that would
                         // throw.
                         if (beforeMake)
                             beforeMake(i);
                         // Counted after the hook but before prepare(), so a make whose prepare()
                         // fails still counts.
                         ++made[i];
                         // The document's name goes into the page text, where the tests read it
                         // back to see which document a PDF or job holds.
                         m_report.setVariable("institusi", names[i]);
                         m_report.setVariable("thakad", "2024/2025");
                         return m_report.prepare();
                     },
                     [this, i] { ++done[i]; }});
    }
    return docs;
}

void TestReportBatch::withoutAPrinterOneFolderQuestionAndOnePdfEach()
{
    // A named local lives until the end of the test; a temporary would be gone before printBatch
    // runs.
    testsupport::NoPrinter none;
    m_dialogs->fileAnswers.enqueue(m_dir->path());
    QCOMPARE(plat::printBatch(batch({"KHS 2301001", "KHS 2301002", "KHS 2301003"})), 3);
    QCOMPARE(m_dialogs->errors(), QStringList());
    QStringList kinds;
    for (const auto &e : m_dialogs->entries)
        kinds << e.kind;
    QCOMPARE(kinds, (QStringList{"question", "folder", "message"}));
    QCOMPARE(m_dialogs->entries[0].text, plat::NoPrinterBatchQuestion(3));
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("3 dokumen tersimpan sebagai PDF di folder \"%1\".").arg(QDir::toNativeSeparators(m_dir->path()))});
    // The list must match exactly, so a missing file or an extra one fails.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             (QStringList{"KHS 2301001.pdf", "KHS 2301002.pdf", "KHS 2301003.pdf"}));
    for (const char *nim : {"2301001", "2301002", "2301003"}) {
        const QStringList lines = testsupport::readPdfLines(m_dir->filePath(QStringLiteral("KHS %1.pdf").arg(QLatin1String(nim))));
        // value(0) gives an empty string when no lines were read, so an unreadable PDF fails here
        // with a message instead of an index error.
        QVERIFY2(lines.value(0).contains(QStringLiteral("KHS ") + QLatin1String(nim)), qPrintable(lines.join('\n')));
    }
    QCOMPARE(made, (QList<int>{1, 1, 1}));
    QCOMPARE(done, (QList<int>{1, 1, 1}));
    QVERIFY(none.jobs.isEmpty());
}

// Qt Test finds this function by its _data suffix and runs the test once per row.
void TestReportBatch::filesOfTheBatchsNamesAreReplacedOnlyWhenTheAnswerIsYes_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("kept") << false;
}

void TestReportBatch::filesOfTheBatchsNamesAreReplacedOnlyWhenTheAnswerIsYes()
{
    QFETCH(bool, replace);
    // Two of the three batch names exist beforehand and N002 does not; lain.pdf belongs to no
    // document and must survive both answers.
    for (const char *name : {"KPU UTS N001.pdf", "KPU UTS N003.pdf", "lain.pdf"}) {
        QFile f(m_dir->filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("lama");
    }
    testsupport::NoPrinter none;
    m_dialogs->fileAnswers.enqueue(m_dir->path());
    // The first answer accepts saving as PDF, the second decides about replacing the files.
    m_dialogs->questionAnswers << true << replace;
    // A no refuses the whole batch: the result is 0 although N002 had no file in its way.
    QCOMPARE(plat::printBatch(batch({"KPU UTS N001", "KPU UTS N002", "KPU UTS N003"})), replace ? 3 : 0);
    QStringList questions;
    for (const auto &e : m_dialogs->entries)
        if (e.kind == QLatin1String("question"))
            questions << e.text;
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions[1], QStringLiteral("2 file sudah ada:\n%1\n%2\nTimpa file-file tersebut?")
                               .arg(QDir::toNativeSeparators(m_dir->filePath("KPU UTS N001.pdf")),
                                    QDir::toNativeSeparators(m_dir->filePath("KPU UTS N003.pdf"))));
    auto bytes = [&](const char *name) {
        QFile f(m_dir->filePath(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QCOMPARE(bytes("lain.pdf"), QByteArray("lama"));
    if (replace) {
        // The old content was "lama", so the PDF signature proves that the file was rewritten.
        QVERIFY(bytes("KPU UTS N001.pdf").startsWith("%PDF"));
        QVERIFY(bytes("KPU UTS N002.pdf").startsWith("%PDF"));
        QCOMPARE(done, (QList<int>{1, 1, 1}));
    } else {
        QCOMPARE(bytes("KPU UTS N001.pdf"), QByteArray("lama"));
        QCOMPARE(bytes("KPU UTS N003.pdf"), QByteArray("lama"));
        QVERIFY(!QFile::exists(m_dir->filePath("KPU UTS N002.pdf")));
        // Zero makes show that the replace question is settled before the first document is
        // prepared.
        QCOMPARE(made, (QList<int>{0, 0, 0}));
        QCOMPARE(m_dialogs->messages(), QStringList());
    }
}

void TestReportBatch::aDeclinedQuestionOrFolderMakesNothing_data()
{
    QTest::addColumn<bool>("saveAsPdf");
    QTest::newRow("no PDF") << false;
    QTest::newRow("folder dialog cancelled") << true;
}

void TestReportBatch::aDeclinedQuestionOrFolderMakesNothing()
{
    QFETCH(bool, saveAsPdf);
    testsupport::NoPrinter none;
    m_dialogs->questionAnswers << saveAsPdf;
    QCOMPARE(plat::printBatch(batch({"a", "b"})), 0);
    QCOMPARE(made, (QList<int>{0, 0}));
    QCOMPARE(m_dialogs->messages(), QStringList());
    // Refusing the PDF question leaves one entry; accepting it adds the folder dialog, which has
    // no queued answer and counts as cancelled.
    QCOMPARE(m_dialogs->entries.size(), saveAsPdf ? 2 : 1);
}

// The folder fills up while the second document is saved: the first stays saved, the third is
// not made, and one sentence names them; a document recorded as printed before its save is named.
void TestReportBatch::aFullFolderStopsTheBatchAndSaysWhatWasSaved()
{
    testsupport::NoPrinter none;
    m_dialogs->fileAnswers.enqueue(m_dir->path());
    // Declared outside the hook so that the condition lasts beyond the second make, through its
    // save.
    std::unique_ptr<testsupport::NoRoom> full;
    const int saved = plat::printBatch(batch({"KHS 2301001", "KHS 2301002", "KHS 2301003"},
                                             [&](int i) {
                                                 if (i == 1)
                                                     full = std::make_unique<testsupport::NoRoom>();
                                             }),
                                       plat::RecordedBeforePrint::Yes);
    // Confirms that the hook ran and the condition took hold; otherwise the counts below would
    // prove nothing.
    QVERIFY(full && full->set());
    full.reset();
    QCOMPARE(saved, 1);
    QCOMPARE(made, (QList<int>{1, 1, 0}));
    // The second document was made but not completed: done rises only after a successful save.
    QCOMPARE(done, (QList<int>{1, 0, 0}));
    QCOMPARE(m_dialogs->messages(), QStringList());
    const QStringList errors = m_dialogs->errors();
    QCOMPARE(errors.size(), 1);
    const QString folder = QDir::toNativeSeparators(m_dir->path());
    // Only the part before the first blank line is compared word for word; the rest need only name
    // the failed file.
    QCOMPARE(errors[0].section(QStringLiteral("\n\n"), 0, 0),
             QStringLiteral("Penyimpanan berhenti: file \"KHS 2301002.pdf\" tidak dapat dibuat di folder \"%1\" (folder tidak "
                            "dapat ditulisi, disk penuh, atau file sedang dipakai). Tersimpan 1 dari 3 dokumen: KHS "
                            "2301001.pdf. Tidak tersimpan: KHS 2301002.pdf, KHS 2301003.pdf. KHS 2301002 sudah tercatat "
                            "dicetak walaupun filenya tidak tersimpan.")
                 .arg(folder));
    QVERIFY2(errors[0].section(QStringLiteral("\n\n"), 1).contains(QStringLiteral("KHS 2301002.pdf")), qPrintable(errors[0]));
    // Hidden files are listed too, so a partial file left by the failed save would show up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"KHS 2301001.pdf"});
    QVERIFY(testsupport::readPdfLines(m_dir->filePath("KHS 2301001.pdf")).value(0).contains("KHS 2301001"));
}

void TestReportBatch::withAPrinterEachDocumentIsAJob()
{
    testsupport::RecordingPrinter printer;
    QCOMPARE(plat::printBatch(batch({"KHS 2301001", "KHS 2301002"})), 2);
    // With a printer no dialog may appear at all, neither question nor closing message.
    QCOMPARE(m_dialogs->entries.size(), 0);
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs[1].pageTexts.join(' ').contains("KHS 2301002"));
    QCOMPARE(done, (QList<int>{1, 1}));
}

void TestReportBatch::fileNamesAreSafeAndDistinct()
{
    // Slash and colon become hyphens, and a blank name becomes "dokumen", which is also put before
    // a leading dot. Duplicates are found without regard to case, so the lower-case third use of
    // the Nilai name gets (3), not a name differing only in case.
    QCOMPARE(plat::batchFileNames({"Nilai TIF2101 A", "EDOM a/b:c", "Nilai TIF2101 A", "nilai tif2101 a", " ", ".x"}),
             (QStringList{"Nilai TIF2101 A.pdf", "EDOM a-b-c.pdf", "Nilai TIF2101 A (2).pdf", "nilai tif2101 a (3).pdf",
                          "dokumen.pdf", "dokumen.x.pdf"}));
}

// The class is declared in this .cpp with Q_OBJECT, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestReportBatch)
#include "test_reportbatch.moc"
