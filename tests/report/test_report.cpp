// The report road: templates with a known snapshot rendered to text and separated text and
// compared with the reference files in data/, PDFs read back with pdftotext, printing through
// the print dialog and the printer double, the card face, and the preview.

#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportparams.h"
#include "platform/reportpages.h"
#include "platform/reportpreview.h"
#include "platform/reportrtf.h"
#include "platform/serverwait.h"
#include "tests/support/exportreaders.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shots.h"
#include "tests/support/waitingperson.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

#include <functional>

using plat::ClientDataset;
using plat::FieldType;
using plat::Report;

namespace {

// Drives plat::Report from template to result. The tests that need data share one dataset, built
// once and passed through a snapshot file; a test loads a template from the data folder or from
// XML written in place, gives it the dataset and variables, and then prepares, exports, prints or
// previews it. What comes out is read back by outside programs, by the readers in testsupport or
// from the prepared pages. Dialogs and the printer are doubles renewed for each test: answers are
// queued before the call that asks, and what was asked or printed is read from their records
// afterwards.
QString dataFile(const QString &name)
{
    // RUV_TEST_SOURCE_DIR is joined to the literal at compile time, so the build has to define it
    // as a quoted string. The reference files are therefore read from, and rewritten in, the
    // source folder, not a copy beside the program.
    return QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name;
}

// The whole file as bytes. A file that cannot be opened gives an empty array and no failure here;
// the caller notices when its check for a beginning or a text in the bytes fails.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A PNG file in memory, 30 by 40 pixels of one colour, in the form a photo field holds it. One
// flat colour lets a test recognise the picture later by a single pixel.
QByteArray pngOf(const QColor &color)
{
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The output against its reference file; RUV_UPDATE_REFERENCE=1 rewrites the file instead.
void compareReportWithReference(QString actual, const QString &reference)
{
    // The exports end lines with CR LF while the reference files are compared and stored with LF
    // alone, so the line ends are evened out first. That the CR LF is really there has to be
    // checked by the caller before this.
    actual.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString path = dataFile(reference);
    if (qEnvironmentVariableIsSet("RUV_UPDATE_REFERENCE")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(actual.toUtf8());
        return;
    }
    const QStringList want = QString::fromUtf8(readAll(path)).split(u'\n');
    const QStringList got = actual.split(u'\n');
    for (int i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i, QStringLiteral("<none>"));
        const QString g = got.value(i, QStringLiteral("<none>"));
        if (w != g)
            QFAIL(qPrintable(QStringLiteral("%1 line %2\n  want: \"%3\"\n  got:  \"%4\"")
                                 .arg(reference).arg(i + 1).arg(w, g)));
    }
}

// Runs a program to its end, without a time limit, and returns its standard output. A program that
// is not installed or ends with an error gives a text beginning with "<" and holding "failed" in
// place of output, so the caller's check fails and shows the reason.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test knows three of these slots by name: initTestCase() runs once before the first test,
    // init() and cleanup() run around each test function and around each row of one with data. A
    // slot ending in _data fills the table for the test of the same name and is no test itself.
    void initTestCase();
    void init();
    void cleanup();
    void referenceOutput_data();
    void referenceOutput();
    void bandWithoutThatNameEndsTheHandlerWithTheErrorDialog();
    void missingTemplateIsNotReportedAndReportRunsWithWhatItHolds();
    void pdfHoldsThePagesAndTexts_data();
    void pdfHoldsThePagesAndTexts();
    void printGoesThroughTheDialogServiceOrStraightToTheDefaultPrinter();
    void cardsLoadTheirTemplateAnewForEveryCard();
    void picturesComeFromAPhotoFieldAFileAndTheProgram();
    void spreadsheetAndJpegPagesAreWritten();
    void brokenTemplateNamesItsLine_data();
    void brokenTemplateNamesItsLine();
    void sumOverTextThatIsNoNumberFails();
    void templateFamiliesPrintWithThePinnedFamilies_data();
    void templateFamiliesPrintWithThePinnedFamilies();
    void missingPinnedFamilyIsSaidOnce();
    void stretchingTextPushesWhatFollowsDown();
    void numberFormatOfAText_data();
    void numberFormatOfAText();
    void lineNumbersStartAfterAVariable_data();
    void lineNumbersStartAfterAVariable();
    void spreadsheetHoldsAmountsAsNumbersAndCodesAsText();
    void separatedTextColumnsComeFromTheListBands_data();
    void separatedTextColumnsComeFromTheListBands();
    void embeddedPreviewNavigatesSavesAndSetsUpThePage();
    void withoutAPrinterEveryPrintOffersAPdfAndAMissingFolderIsNamed();
    void typedExtensionOfAnOfferedTypeDecidesTheFormat_data();
    void typedExtensionOfAnOfferedTypeDecidesTheFormat();
    void richTextOfATwoPageListReadsBackInReadingOrder_data();
    void richTextOfATwoPageListReadsBackInReadingOrder();
    void richTextEscapesWhatItCannotCarry_data();
    void richTextEscapesWhatItCannotCarry();
    void previewWindowIsModalThroughTheDialogService();
    void previewFindsTheNextHitAndShowsItsHelp();
    void previewButtonsAreReachedByTabAndPressedBySpace();
    void previewWindowOpensOnTheFirstPage_data();
    void previewWindowOpensOnTheFirstPage();
    void pagePaintsAsItsItemsOneByOne_data();
    void pagePaintsAsItsItemsOneByOne();
    void longPaperPrintStopsBetweenPagesOnBatal();

private:
    void setListVariables(Report &rpt);
    bool showListPreview(Report &rpt, plat::ReportPreview &preview);

    // One folder for the whole run, removed with the test object. Files stay in it from one test
    // to the next, so a check that a file does not exist needs a name that no earlier test has
    // written.
    QTemporaryDir m_dir;
    ClientDataset m_rs;   // the form's report dataset, loaded from the snapshot file
    // Built anew by init(), so the recorded entries start empty and an answer left over in a queue
    // does not reach the next test.
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<testsupport::RecordingPrinter> m_printer;
};

void TestReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A known snapshot, written and read back the way every print form does.
    ClientDataset src;
    // The field order here is the order of the values given to appendRow() below. The credits and
    // the bill are handed over as texts for an Integer and a Float field, and the photo as PNG
    // bytes.
    src.setFields({{"f_prodi", FieldType::String}, {"f_npm", FieldType::String},
                   {"f_nama", FieldType::String}, {"f_sks", FieldType::Integer},
                   {"f_tagihan", FieldType::Float}, {"f_foto", FieldType::Bytes}});
    // Three study programmes of 6, 5 and 4 students, 15 rows, already in group order. The bills
    // make 15,750,000 + 11,250,000.50 + 7,000,000 = 34,000,000.50, and the half rupiah is there on
    // purpose for the total: the PDF test expects it as "34,000,001". A changed row changes the
    // reference files too.
    const QList<QStringList> rows = {
        {"S1 Teknik Informatika", "2021010001", "ADI SAPUTRA", "21", "2500000.00"},
        {"S1 Teknik Informatika", "2021010002", "BUDI SANTOSO", "20", "2500000.00"},
        {"S1 Teknik Informatika", "2021010003", "CITRA DEWI LESTARI", "22", "2750000.00"},
        {"S1 Teknik Informatika", "2021010004", "DEDI KURNIAWAN", "18", "2500000.00"},
        {"S1 Teknik Informatika", "2021010005", "EKA PRATIWI", "24", "3000000.00"},
        {"S1 Teknik Informatika", "2021010006", "FAJAR NUGROHO", "19", "2500000.00"},
        {"S1 Sistem Informasi", "2021020001", "GITA PUSPITASARI", "20", "2250000.00"},
        {"S1 Sistem Informasi", "2021020002", "HENDRA WIJAYA", "", "2250000.00"},
        {"S1 Sistem Informasi", "2021020003", "INDAH PERMATASARI", "22", "2250000.50"},
        {"S1 Sistem Informasi", "2021020004", "JOKO SUSILO", "21", "2250000.00"},
        {"S1 Sistem Informasi", "2021020005", "KARTIKA SARI", "23", "2250000.00"},
        {"D3 Manajemen Informatika", "2021030001", "LUKMAN HAKIM", "20", "1750000.00"},
        {"D3 Manajemen Informatika", "2021030002", "MAYA ANGGRAINI", "20", "1750000.00"},
        {"D3 Manajemen Informatika", "2021030003", "NANDA PRASETYO", "19", "1750000.00"},
        {"D3 Manajemen Informatika", "2021030004", "OKTAVIA RAHMAWATI", "21", "1750000.00"}};
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        // Empty credits go in as an invalid QVariant, which is no value rather than zero (HENDRA
        // WIJAYA). The first row alone gets a photo: the picture test expects red for the first
        // student and no picture for the second.
        src.appendRow({r[0], r[1], r[2], r[3].isEmpty() ? QVariant() : QVariant(r[3]), r[4],
                       i == 0 ? QVariant(pngOf(Qt::red)) : QVariant()});
    }
    // The tests read m_rs as it came back from the file, not the dataset filled above, so saving
    // and loading are part of what each result depends on.
    const QString cds = m_dir.filePath("rptDaftarTest.cds");
    src.saveToFile(cds);
    m_rs.loadFromFile(cds);
}

void TestReport::init()
{
    // Both doubles have to stand before a test touches a report, since dialogs and print jobs are
    // counted from zero there. cleanup() lets them go in the reverse order.
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    m_printer = std::make_unique<testsupport::RecordingPrinter>();
}

void TestReport::cleanup()
{
    m_printer.reset();
    m_dialogs.reset();
}

// Sets the variables that go with rptDaftarTest.frf. The tests call it after loading the template
// and before any page is made, so the list has the same heading in the reference files, the PDF,
// the preview and the print.
void TestReport::setListVariables(Report &rpt)
{
    rpt.setVariable("institusi", "UNIVERSITAS NUSANTARA");
    rpt.setVariable("thakad", "2024/2025");
    rpt.setVariable("ProgramStudi", "FAKULTAS TEKNIK");   // names match without regard to case
    rpt.setVariable("pejabat", "Dr. Siti Rahayu, M.Kom.");
}

// The same template is rendered as text and as separated text with the same page count, so a
// change in the page breaks fails in both. The taller footer is the case where the breaks must
// move: with 40 mm at the foot of each page the list takes 5 pages instead of 3.
void TestReport::referenceOutput_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<double>("footerMm");   // < 0: as the template has it
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("pages");

    QTest::newRow("grouped list as text") << "rptDaftarTest.frf" << -1.0 << "txt" << "daftar.txt" << 3;
    QTest::newRow("grouped list as separated text") << "rptDaftarTest.frf" << -1.0 << "csv" << "daftar.csv" << 3;
    QTest::newRow("page footer made taller at run time") << "rptDaftarTest.frf" << 40.0 << "txt"
                                                          << "daftar_footer40.txt" << 5;
    QTest::newRow("120 x 62 mm card as text") << "rptKartuTest.rep" << -1.0 << "txt" << "kartu.txt" << 1;
    QTest::newRow("120 x 62 mm card as separated text") << "rptKartuTest.rep" << -1.0 << "csv" << "kartu.csv" << 1;
}

void TestReport::referenceOutput()
{
    QFETCH(QString, templateFile);
    QFETCH(double, footerMm);
    QFETCH(QString, format);
    QFETCH(QString, reference);
    QFETCH(int, pages);

    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile(templateFile)));
    // The file extension tells the two templates apart: the list needs the dataset and its
    // variables, the card is filled from variables alone and has no dataset.
    if (templateFile.endsWith(".frf")) {
        rpt.setDataset(&m_rs);
        setListVariables(rpt);
    } else {
        rpt.setVariable("NIM", "2021010001");
        rpt.setVariable("NIRM", "21.1.01.0001");
        rpt.setVariable("NAMA", "ADI SAPUTRA");
        rpt.setVariable("ALAMAT1", "Jl. Merdeka 12");
        rpt.setVariable("ALAMAT2", "No.12 RT. 003 RW. 005 KODEPOS 40115");
        // One variable with five lines: the CR LF inside the value has to come out as line breaks
        // on the card.
        rpt.setVariable("FAKULTAS", "FAKULTAS TEKNIK\r\nTEKNIK INFORMATIKA\r\nS1\r\nGanjil Reguler\r\n2024/2025");
        rpt.setVariable("MASABERLAKU", "31 Agustus 2028");
    }
    // A negative height stands for "leave the template's own", so the band is touched only by the
    // row that asks for 40 mm.
    if (footerMm >= 0)
        rpt.setBandHeight("PageFooter1", footerMm);

    // The page count is compared before the export, so a wrong page break is reported as a number
    // and not as a long difference in the text.
    QCOMPARE(rpt.pageCount(), pages);
    const QString out = m_dir.filePath("out." + format);
    if (format == "txt")
        rpt.exportText(out);
    else
        rpt.exportCsv(out);
    // Read as bytes, because the line ends and the byte-order mark are part of what is promised
    // and would be lost or hidden in a comparison of texts.
    QByteArray bytes = readAll(out);
    QVERIFY(bytes.contains("\r\n"));   // lines end the way the workstation's programs expect
    if (format == "csv") {   // meant for a spreadsheet: it starts with the byte-order mark
        // The mark is three bytes, EF BB BF. It is checked here and then taken off, so the
        // reference files hold the text without it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        bytes.remove(0, 3);
    }
    compareReportWithReference(QString::fromUtf8(bytes), reference);
}

// A wrong band name is an error raised by setBandHeight(), not a call without effect. runGuarded()
// stands in for an event handler: it turns the error into one error dialog and returns, and the
// report must still make its page afterwards.
void TestReport::bandWithoutThatNameEndsTheHandlerWithTheErrorDialog()
{
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptKartuTest.rep")));
    // At 96 pixels to the inch, 300 pixels are 300 / 96 x 25.4 = 79.375 mm. The value does not
    // matter to this test, because the card template has no band of that name.
    plat::runGuarded([&] { rpt.setBandHeight("PageFooter1", Report::pixelsToMm(300)); });
    QCOMPARE(m_dialogs->errors().size(), 1);
    QVERIFY(m_dialogs->errors().first().contains("PageFooter1"));
    QCOMPARE(rpt.pageCount(), 1);

    // Heights given in screen pixels, as the transcript forms type them.
    QCOMPARE(Report::pixelsToMm(96), 25.4);
}

// loadFromFile() answers false for a file that is not there and shows nothing; what follows
// depends on what the report held before. An empty report has 0 pages and refuses to print, while
// one with a template goes on with that template.
void TestReport::missingTemplateIsNotReportedAndReportRunsWithWhatItHolds()
{
    // Nothing loaded yet: nothing to show or print, and no failure.
    Report empty;
    QVERIFY(!empty.loadFromFile(m_dir.filePath("tidakada.frf")));
    QCOMPARE(empty.pageCount(), 0);
    QVERIFY(!empty.print(false));
    plat::ReportPreview preview;
    empty.showPreview(&preview);
    QCOMPARE(preview.pageCount(), 0);
    // Saving and printing from a preview without pages must do nothing at all. No answers are
    // queued for them, and the last check of this test finds no dialog recorded.
    preview.saveClick();
    preview.printClick();

    // A report that holds a template keeps it.
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    // The failed load comes after a good one here, and the report still has its dataset, its
    // variables and its 3 pages.
    QVERIFY(!rpt.loadFromFile(m_dir.filePath("tidakada.frf")));
    QCOMPARE(rpt.pageCount(), 3);
    QVERIFY(rpt.print(false));
    // Exactly one job: the one just printed. The attempts with the empty report have left none.
    QCOMPARE(m_printer->jobs.size(), 1);
    QVERIFY(m_dialogs->entries.isEmpty());
}

void TestReport::pdfHoldsThePagesAndTexts_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("pageSize");   // as pdfinfo gives it: whole points
    QTest::addColumn<QStringList>("texts");

    // The group line proves that the count per group works, 5 students in the second one, and
    // "Halaman 3 dari 3" that the total number of pages is known while a page is being written.
    // "34,000,001" is the sum 34,000,000.50 shown without decimals.
    QTest::newRow("list") << "rptDaftarTest.frf" << 3 << "419 x 284 pts"
                          << QStringList{"UNIVERSITAS NUSANTARA", "Program Studi S1 Sistem Informasi (5 mahasiswa)",
                                         "Jumlah seluruhnya", "34,000,001", "Halaman 3 dari 3"};
    // The card is 120 by 62 mm: 120 / 25.4 x 72 = 340.2 and 62 / 25.4 x 72 = 175.7 points, which
    // makes 340 x 176.
    QTest::newRow("card") << "rptKartuTest.rep" << 1 << "340 x 176 pts"
                          << QStringList{"ADI SAPUTRA", "Berlaku s/d 31 Agustus 2028"};
}

void TestReport::pdfHoldsThePagesAndTexts()
{
    QFETCH(QString, templateFile);
    QFETCH(int, pages);
    QFETCH(QString, pageSize);
    QFETCH(QStringList, texts);

    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile(templateFile)));
    // The variables of both templates are set for either one, since a variable the template does
    // not use does no harm. The dataset is different: the card is given none.
    rpt.setDataset(templateFile.endsWith(".frf") ? &m_rs : nullptr);
    setListVariables(rpt);
    rpt.setVariable("NAMA", "ADI SAPUTRA");
    rpt.setVariable("MASABERLAKU", "31 Agustus 2028");
    const QString pdf = m_dir.filePath("out.pdf");
    rpt.exportPdf(pdf);

    const QString info = run("pdfinfo", {pdf});
    // The line end in the pattern matters: without it an expected 3 would also be found in "30".
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + pageSize)), qPrintable(info));
    // "-layout" keeps the pieces of a row side by side, so a line such as "Halaman 3 dari 3" stays
    // together and can be searched for; the "-" at the end sends the text to standard output,
    // where run() collects it.
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    for (const QString &t : texts)
        QVERIFY2(text.contains(t), qPrintable(t + " not in:\n" + text));
}

// print(true) asks through the print dialog and print(false) does not. The return value says
// whether something was printed: a cancelled dialog gives false and leaves no job.
void TestReport::printGoesThroughTheDialogServiceOrStraightToTheDefaultPrinter()
{
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);

    m_dialogs->printAnswer = false;   // the operator cancels the print dialog
    QVERIFY(!rpt.print(true));
    QCOMPARE(m_dialogs->entries.size(), 1);
    QCOMPARE(m_dialogs->entries.first().kind, QString("print"));
    QVERIFY(m_printer->jobs.isEmpty());

    m_dialogs->printAnswer = true;
    QVERIFY(rpt.print(true));
    QVERIFY(rpt.print(false));        // no dialog: straight to the default printer
    // Two entries after three prints: the cancelled dialog and the accepted one. The print without
    // a dialog has added a job but no entry.
    QCOMPARE(m_dialogs->entries.size(), 2);
    QCOMPARE(m_printer->jobs.size(), 2);
    const auto &job = m_printer->jobs.last();
    // The job carries the template's file name without its extension, and the page sizes are in
    // millimetres.
    QCOMPARE(job.name, QString("rptDaftarTest"));
    QCOMPARE(job.pageSizes.size(), 3);
    QCOMPARE(job.pageSizes.first(), QSizeF(148, 100));
    QVERIFY(job.pageTexts.last().contains("Halaman 3 dari 3"));

    // A workstation without a printer: the paper printer knows it, and the print offers a PDF.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return;
    // Takes the recording printer away, so the next print reaches the paper printer itself. The
    // return just above keeps this off machines that have a printer, where it would use up real
    // paper.
    plat::setReportPrinter(nullptr);
    m_dialogs->clear();
    // Queued after clear(), which starts the records afresh. The answer "no" to the offer of a PDF
    // makes print() return false, with the question as the one entry.
    m_dialogs->questionAnswers.enqueue(false);
    QVERIFY(!rpt.print(false));
    QCOMPARE(m_dialogs->entries.size(), 1);
    QCOMPARE(m_dialogs->entries.first().text, plat::NoPrinterQuestion());
}

// Prints two cards from one ParamReport, with the template file changed in between. The first card
// must show the old text and the second the new one, which happens only if setFileName() reads the
// file again although the name has not changed.
void TestReport::cardsLoadTheirTemplateAnewForEveryCard()
{
    const QString file = m_dir.filePath("rptCetakKTM.rep");
    QVERIFY(QFile::copy(dataFile("rptKartuTest.rep"), file));
    // QFile::copy() takes over the permissions of the source, and a source tree may be read-only;
    // the copy has to be writable because the loop below rewrites it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    plat::ParamReport card;
    const QStringList students = {"ADI SAPUTRA", "BUDI SANTOSO"};
    for (const QString &name : students) {
        QVERIFY(card.setFileName(file));
        card.setTopMargin(0);
        card.setParam("NIM", name == students[0] ? "2021010001" : "2021010002");
        card.setParam("NAMA", name);
        QVERIFY(card.execute(false, false));
        // Changing the file between two cards: the next card reads it anew.
        QByteArray xml = readAll(file);
        // Works once: after the first card the old words are gone from the file, and the second
        // pass writes back the same content. The file object goes out of scope at the end of the
        // pass, which closes the file before the next card loads it.
        xml.replace("Berlaku s/d", "Masa berlaku");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QVERIFY(m_dialogs->entries.isEmpty());   // no print dialog, no message
    // execute() prints at once, so two cards are two jobs of one page each and not one job of two
    // pages.
    QCOMPARE(m_printer->jobs.size(), 2);       // one job per card
    for (const auto &job : m_printer->jobs) {
        QCOMPARE(job.pageSizes, QList<QSizeF>{QSizeF(120, 62)});
        QCOMPARE(job.name, QString("rptCetakKTM"));
    }
    QVERIFY(m_printer->jobs[0].pageTexts[0].contains("ADI SAPUTRA"));
    QVERIFY(m_printer->jobs[0].pageTexts[0].contains("Berlaku s/d"));
    QVERIFY(m_printer->jobs[1].pageTexts[0].contains("BUDI SANTOSO"));
    QVERIFY(m_printer->jobs[1].pageTexts[0].contains("Masa berlaku"));
    QVERIFY(!m_printer->jobs[1].pageTexts[0].contains("2021010001"));   // parameters start afresh

    // The top margin set to 0 moves the card's texts up by the template's 5 mm.
    const auto doc = card.report().prepare();
    // With the top margin at 0 the first text stands at its own 0.8 mm from the paper's edge; with
    // the template's 5 mm it would be at 5.8.
    QCOMPARE(doc->pages[0].items[0].rect.top(), 0.8);

    // The receipt prints with the print dialog first; a missing card template prints nothing.
    QVERIFY(card.execute(false, true));
    QCOMPARE(m_dialogs->entries.size(), 1);
    // A missing template is refused by setFileName(), and execute() after it answers false as well
    // instead of printing the previous card again; the number of jobs stays at 3.
    QVERIFY(!card.setFileName(m_dir.filePath("tidakada.rep")));
    QVERIFY(!card.execute(false, false));
    QCOMPARE(m_printer->jobs.size(), 3);
}

// Gives every source of pictures its own colour, so the first pixel of a picture tells where it
// came from: green for the shared one, blue for the file, red for the photo field and yellow for
// the one set by name.
void TestReport::picturesComeFromAPhotoFieldAFileAndTheProgram()
{
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QVERIFY(logo.save(m_dir.filePath("logo.png")));
    QImage header(40, 10, QImage::Format_RGB32);
    header.fill(Qt::green);
    // A static call: the picture belongs to no single report, and a template asks for it with
    // shared="header".
    Report::setSharedPicture("header", header);

    Report rpt;
    // The folder passed with the XML is where "logo.png" is looked up. A template read from data
    // has no place of its own, so a relative file name needs this.
    rpt.loadFromData(R"(<report><page size="A5">
        <band type="reportTitle" height="20">
          <picture x="0" y="0" w="40" h="10" shared="header"/>
          <picture name="Logo" x="50" y="0" w="20" h="10" file="logo.png"/>
        </band>
        <band type="masterData" height="20">
          <picture name="PictureMhs" x="0" y="0" w="15" h="20" field="f_foto"/>
        </band></page></report>)", m_dir.path());
    rpt.setDataset(&m_rs);
    auto doc = rpt.prepare();
    // Collects the first pixel of each picture, page by page in the order of the items, with 0 for
    // a picture without an image. It holds doc by reference, so after the second prepare() the
    // same call reads the new pages.
    auto pictures = [&] {
        QList<QRgb> colors;
        for (const auto &page : doc->pages)
            for (const auto &item : page.items)
                if (item.kind == plat::ReportObject::Kind::Picture)
                    colors << (item.image.isNull() ? 0 : item.image.pixel(0, 0));
        return colors;
    };
    const QList<QRgb> colors = pictures();
    // Two pictures in the title and one per student, 2 + 15 = 17. The rows alone take 15 x 20 =
    // 300 mm, more than an A5 sheet is high, which is why the pictures are gathered over all
    // pages.
    QCOMPARE(colors.size(), 2 + m_rs.recordCount());
    QCOMPARE(colors[0], QColor(Qt::green).rgb());   // the program's header picture
    QCOMPARE(colors[1], QColor(Qt::blue).rgb());    // the template's file
    QCOMPARE(colors[2], QColor(Qt::red).rgb());     // the first student's photo field
    QCOMPARE(colors[3], QRgb(0));                   // no photo: nothing drawn

    // A form replaces a picture and hides an object by name before preparing.
    QImage photo(10, 10, QImage::Format_RGB32);
    photo.fill(Qt::yellow);
    // A picture set by name goes before the field: each student now gets the yellow one, the first
    // with a photo as well as the others without. Neither change is seen until prepare() runs
    // again.
    rpt.setPicture("PictureMhs", photo);
    rpt.setObjectVisible("Logo", false);
    doc = rpt.prepare();
    const QList<QRgb> changed = pictures();
    // One fewer than before, 1 + 15 = 16: a hidden object leaves no item behind, not even an empty
    // one. So the first student's picture has moved up to index 1.
    QCOMPARE(changed.size(), 1 + m_rs.recordCount());
    QCOMPARE(changed[1], QColor(Qt::yellow).rgb());
    QCOMPARE(changed.last(), QColor(Qt::yellow).rgb());
}

void TestReport::spreadsheetAndJpegPagesAreWritten()
{
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);

    const QString xlsx = m_dir.filePath("daftar.xlsx");
    rpt.exportXlsx(xlsx);
    QVERIFY(readAll(xlsx).startsWith("PK"));
    // The result begins with "<" both when unzip works, as XML, and when run() reports a failure,
    // so the word "failed" is looked for too. Without unzip the test says so and goes on, since
    // the program is a help to the test and not needed by the export.
    const QString sheet = run("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    if (!sheet.startsWith(u'<') || sheet.contains("failed"))
        qInfo("unzip not at hand; the workbook's contents are not read back");
    else
        QVERIFY(sheet.contains("OKTAVIA RAHMAWATI"));

    // exportJpeg() writes one file per page and returns their names; the page number goes in
    // before the extension, counted from 1, so "daftar.jpg" becomes "daftar_3.jpg" for the last
    // page.
    const QStringList jpegs = rpt.exportJpeg(m_dir.filePath("daftar.jpg"));
    QCOMPARE(jpegs.size(), 3);
    QCOMPARE(QFileInfo(jpegs[2]).fileName(), QString("daftar_3.jpg"));
    const QImage page(jpegs[0]);
    // 148 / 25.4 x 150 = 874.02 and 100 / 25.4 x 150 = 590.55 pixels, both taken up to the next
    // whole one.
    QCOMPARE(page.size(), QSize(875, 591));   // 148 x 100 mm at 150 dpi
    // Pixel 437 is the middle of the width, and 5 pixels down is less than a millimetre from the
    // edge. A page painted without filling its background would be dark here.
    QVERIFY(page.pixelColor(437, 5).lightness() > 240);   // white paper in the top margin
}

void TestReport::brokenTemplateNamesItsLine_data()
{
    // The line breaks in the XML are part of the cases: the faulty element is put on the line that
    // the message must name. Two rows expect less: the group without a field is held to its words
    // alone, and the XML that is not well formed to its line number alone.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a report") << QByteArray("<laporan/>") << "line 1: the document is not a <report>";
    QTest::newRow("unknown band") << QByteArray("<report>\n<page>\n<band type=\"detail\"/></page></report>")
                                  << "line 3: unknown band type \"detail\"";
    QTest::newRow("misspelt attribute") << QByteArray("<report><page>\n<band type=\"summary\">\n<text hieght=\"5\"/>")
                                        << "line 3: <text> has no attribute \"hieght\"";
    QTest::newRow("group without field") << QByteArray("<report><page><band type=\"groupHeader\"/></page></report>")
                                         << "a group band needs the field it groups on";
    QTest::newRow("not well formed") << QByteArray("<report><page></report>") << "line 1:";
}

void TestReport::brokenTemplateNamesItsLine()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    const QString file = m_dir.filePath("rptRusak.frf");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closed before the report reads the file; otherwise the bytes could still be in the write
    // buffer and the template would seem empty.
    f.close();
    Report rpt;
    try {
        // A file that exists but cannot be understood raises plat::Error, unlike a missing one,
        // for which loadFromFile() answers false. Coming past this call is therefore a failure of
        // the test.
        rpt.loadFromFile(file);
        QFAIL("a broken template was read");
    } catch (const plat::Error &e) {
        QVERIFY2(e.message().startsWith("Report template \"rptRusak.frf\""), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // What was read before the fault must not stay behind as half a template.
    QVERIFY(!rpt.hasTemplate());
}

void TestReport::sumOverTextThatIsNoNumberFails()
{
    Report rpt;
    rpt.loadFromData("<report><page><band type=\"summary\" height=\"5\">"
                     "<text w=\"50\" h=\"5\">[SUM(f_nama)]</text></band></page></report>");
    // The sum is worked out in prepare(), not while the template is loaded, so that is the call to
    // guard. The first row already holds a name, and the message must give both the field and the
    // value that stopped it.
    rpt.setDataset(&m_rs);
    plat::runGuarded([&] { rpt.prepare(); });
    QCOMPARE(m_dialogs->errors().size(), 1);
    QVERIFY2(m_dialogs->errors().first().contains("\"f_nama\", which holds \"ADI SAPUTRA\""),
             qPrintable(m_dialogs->errors().first()));
}

// The test programs run under support/fonts/trap.conf, where fontconfig answers "Arial" with
// DejaVu Serif and so on: only a family the engine pins itself comes out as expected.
void TestReport::templateFamiliesPrintWithThePinnedFamilies_data()
{
    QTest::addColumn<QString>("fontAttribute");
    QTest::addColumn<QString>("family");
    QTest::newRow("none named") << "" << "Liberation Sans";
    QTest::newRow("Arial") << " font=\"Arial\"" << "Liberation Sans";
    QTest::newRow("Times New Roman") << " font=\"Times New Roman\"" << "Liberation Serif";
    QTest::newRow("Courier New") << " font=\"Courier New\"" << "Liberation Mono";
    // The attribute is written in small letters here, so the row also shows that the family is
    // matched without regard to case, and that bold does not lead to another family.
    QTest::newRow("bold Arial") << " font=\"arial\" bold=\"true\"" << "Liberation Sans";
}

void TestReport::templateFamiliesPrintWithThePinnedFamilies()
{
    QFETCH(QString, fontAttribute);
    QFETCH(QString, family);
    Report rpt;
    // The attribute text is put in whole: for the first row it is empty, and the element then
    // names no font at all.
    rpt.loadFromData(QStringLiteral("<report><page><band type=\"summary\" height=\"5\">"
                                    "<text w=\"50\" h=\"5\"%1>Nama</text></band></page></report>")
                         .arg(fontAttribute)
                         .toUtf8());
    const auto doc = rpt.prepare();
    QCOMPARE(doc->pages.at(0).items.size(), 1);
    // A prepared item holds no font of its own but an index into the styles of the prepared
    // report.
    const QFont font = doc->styles.at(doc->pages.at(0).items.at(0).style).font;
    // QFontInfo gives the family that the font system has really chosen. Asking the font itself
    // would only return the name that was requested, whether it is installed or not.
    QCOMPARE(QFontInfo(font).family(), family);
}

// A machine without the pinned families: the engine says so once per family on standard error,
// however many texts ask for it. Run as a child of this program under a configuration that hides
// them (fontconfig reads its configuration once per process).
void TestReport::missingPinnedFamilyIsSaidOnce()
{
    // Three texts for two pinned families: the one without a font counts as Arial, like the
    // second, and the third asks for Times New Roman.
    const QByteArray xml = "<report><page><band type=\"summary\" height=\"10\">"
                           "<text w=\"50\" h=\"5\">a</text><text y=\"5\" w=\"50\" h=\"5\" font=\"Arial\">b</text>"
                           "<text x=\"50\" w=\"50\" h=\"5\" font=\"Times New Roman\">c</text>"
                           "</band></page></report>";
    // The child's part: the report is prepared twice, so six texts ask for a font and two lines
    // may come out. The early return also keeps the child from starting a child of its own.
    if (qEnvironmentVariableIsSet("RUV_FONT_CHILD")) {
        for (int i = 0; i < 2; ++i) {
            Report rpt;
            rpt.loadFromData(xml);
            rpt.prepare();
        }
        return;
    }
    // The test programs' configuration, with the pinned families' files rejected.
    QTemporaryDir dir;
    // A configuration that rejects the font files by name and then includes the usual one.
    // Everything else stays as in the other tests, so the fonts are the one difference the child
    // meets.
    QFile conf(dir.filePath("without-liberation.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<fontconfig>\n"
               "<selectfont><rejectfont><glob>*/liberation*</glob><glob>*/Liberation*</glob></rejectfont></selectfont>\n"
               "<include>" RUV_TEST_SOURCE_DIR "/../support/fonts/trap.conf</include>\n</fontconfig>\n");
    conf.close();
    QProcess child;
    // A copy of this process's environment with two additions: one variable sends the child into
    // the branch above, the other names the configuration just written. The parent's own
    // environment stays as it is for the tests that follow.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RUV_FONT_CHILD", "1");
    env.insert("RUV_TEST_FONTCONFIG", conf.fileName());
    child.setProcessEnvironment(env);
    // The last argument names this very test, so the child runs nothing else of the report tests.
    child.start(QCoreApplication::applicationFilePath(), {"test_report", "missingPinnedFamilyIsSaidOnce"});
    QVERIFY(child.waitForFinished(-1));
    QCOMPARE(child.exitCode(), 0);
    QStringList said;
    // Standard error may carry other messages of Qt or the platform, so the lines of the engine
    // are picked out by how they begin.
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardError()).split('\n'))
        if (line.startsWith("report fonts:"))
            said << line;
    // One line per family and not per text or per report. The order is that of first use: the sans
    // family comes from the first text, the serif one from the third.
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.at(0).contains("\"Liberation Sans\" (for Arial) is not installed"), qPrintable(said.at(0)));
    QVERIFY2(said.at(1).contains("\"Liberation Serif\" (for Times New Roman) is not installed"), qPrintable(said.at(1)));
}

void TestReport::stretchingTextPushesWhatFollowsDown()
{
    Report rpt;
    // The first text is 30 mm wide and may stretch; the second stands beside it in the same band
    // with a fixed height of 5 and a frame. Without a dataset the masterData band is still printed
    // once, which makes three items with the summary.
    rpt.loadFromData(R"(<report><page size="A5">
        <band type="masterData" height="5">
          <text x="0" w="30" h="5" stretch="true">[catatan]</text>
          <text x="30" w="30" h="5" frame="all">[NIM]</text>
        </band>
        <band type="summary" height="5"><text w="60" h="5">akhir [DATE]</text></band></page></report>)");
    rpt.setVariable("NIM", "2021010001");
    rpt.setVariable("catatan", "Mengulang tiga mata kuliah wajib pada semester pendek tahun ini");
    const auto doc = rpt.prepare();
    const auto &items = doc->pages.at(0).items;
    QCOMPARE(items.size(), 3);
    // Item positions are measured from the edge of the paper, so the top margin is part of each
    // expected position.
    const double top = rpt.margins().top();
    QVERIFY(items[0].rect.height() > 10);                     // three or more lines
    QCOMPARE(items[1].rect.height(), items[0].rect.height());  // its framed neighbour grows along
    // The summary starts at the top margin plus the stretched height. With the height of 5 from
    // the template it would lie over the longer text.
    QCOMPARE(items[2].rect.top(), top + items[0].rect.height());   // the summary follows below
    QCOMPARE(doc->styles.at(items[0].style).wordWrap, true);
    QCOMPARE(items[2].text, "akhir " + QDate::currentDate().toString("dd/MM/yyyy"));
}

void TestReport::numberFormatOfAText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << "#,##0" << "1500000" << "1,500,000";
    QTest::newRow("thousands of a negative amount") << "#,##0" << "-2500000.00" << "-2,500,000";
    QTest::newRow("two decimals") << "#,##0.00" << "1234.5" << "1,234.50";
    QTest::newRow("below a thousand") << "#,##0" << "999" << "999";
    // -0.04 with one decimal rounds to zero, and the minus has to go with it: "0.0" and not
    // "-0.0". The next two rows show when the format is not applied: to a value that is no number,
    // and when there is no format, where even ".00" stays.
    QTest::newRow("rounds to nothing: no minus") << "0.0" << "-0.04" << "0.0";
    QTest::newRow("no number: as it is") << "#,##0" << "lunas" << "lunas";
    QTest::newRow("no format: as it is") << "" << "1500000.00" << "1500000.00";
}

void TestReport::numberFormatOfAText()
{
    QFETCH(QString, format);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    Report rpt;
    rpt.loadFromData(QStringLiteral("<report><page><band type=\"summary\" height=\"5\">"
                                    "<text w=\"50\" h=\"5\" format=\"%1\">[jumlah]</text></band></page></report>")
                         .arg(format).toUtf8());
    // The value goes in as text, the way amounts come from the database, so the format has to read
    // the number out of it first.
    rpt.setVariable("jumlah", value);
    QCOMPARE(rpt.prepare()->pages.at(0).items.at(0).text, shown);
}

void TestReport::lineNumbersStartAfterAVariable_data()
{
    // A QVariant column, because the kind of value is part of the case: a number, a number in a
    // text with a blank before it, a text that is no number, and nothing at all. The last two
    // count as 0, so the numbering starts at 1.
    QTest::addColumn<QVariant>("offset");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("20") << QVariant(20) << QStringList{"21", "22", "23"};
    QTest::newRow("as text") << QVariant(QStringLiteral(" 5")) << QStringList{"6", "7", "8"};
    QTest::newRow("not set") << QVariant() << QStringList{"1", "2", "3"};
    QTest::newRow("no number") << QVariant(QStringLiteral("x")) << QStringList{"1", "2", "3"};
}

void TestReport::lineNumbersStartAfterAVariable()
{
    QFETCH(QVariant, offset);
    QFETCH(QStringList, numbers);
    ClientDataset rows;
    rows.setFields({{"f_npm", FieldType::String}});
    for (const char *npm : {"A", "B", "C"})
        rows.appendRow({QString::fromLatin1(npm)});
    Report rpt;
    rpt.loadFromData(QByteArrayLiteral("<report><page><band type=\"masterData\" height=\"5\">"
                                       "<text w=\"20\" h=\"5\">[LINE# + nourut]</text></band></page></report>"));
    rpt.setDataset(&rows);
    // An invalid QVariant means that the variable is not set at all, which is another case than
    // setting it to an empty value.
    if (offset.isValid())
        rpt.setVariable("nourut", offset);
    QStringList shown;
    for (const plat::ReportItem &item : rpt.prepare()->pages.at(0).items)
        shown << item.text;
    QCOMPARE(shown, numbers);
}

namespace {

// A bill list with a page header and footer off the list's columns, and a snapshot with the
// awkward data: diacritics, quotes, separators, line breaks, leading zeros, negative amounts
// and formula-like texts.
const char kBillList[] = R"(<report><page width="200" height="140" left="10" top="8" right="10" bottom="8">
  <band type="reportTitle" height="8"><text x="0" w="180" h="6" align="center">DAFTAR TAGIHAN [thakad]</text></band>
  <band type="pageHeader" height="6"><text x="120" w="60" h="5" align="right">Hal. [PAGE#]</text></band>
  <band type="columnHeader" height="6">
    <text x="0" w="10" h="6">No</text><text x="10" w="25" h="6">NIM</text>
    <text x="35" w="55" h="6">Nama</text><text x="90" w="10" h="6">SKS</text>
    <text x="100" w="35" h="6">Tagihan</text><text x="135" w="45" h="6">Denda</text>
  </band>
  <band type="masterData" height="5">
    <text x="0" w="10" h="5">[LINE#]</text><text x="10" w="25" h="5">[f_npm]</text>
    <text x="35" w="55" h="5">[f_nama]</text><text x="90" w="10" h="5">[f_sks]</text>
    <text x="100" w="35" h="5" format="#,##0">[f_tagihan]</text>
    <text x="135" w="45" h="5" format="#,##0.00">[f_denda]</text>
  </band>
  <band type="summary" height="6">
    <text x="35" w="55" h="5">Jumlah</text><text x="90" w="10" h="5">[SUM(f_sks)]</text>
    <text x="100" w="35" h="5" format="#,##0">[SUM(f_tagihan)]</text>
    <text x="135" w="45" h="5" format="#,##0.00">[SUM(f_denda)]</text>
  </band>
  <band type="pageFooter" height="6"><text x="60" w="120" h="5">Dicetak halaman [PAGE#]</text></band>
</page></report>)";

// Four bills chosen so that the sums are easy to check: the credits make 21 + 20 + 18 = 59 with
// one missing, the bills 2,500,000 - 1,250,000 + 3,000,000 + 1,750,000 = 6,000,000, and the fines
// 12,500.50 + 0 + 1,500.25 - 250.75 = 13,750. The tests of both export formats expect these
// numbers.
void loadBills(ClientDataset &rs)
{
    rs.setFields({{"f_npm", FieldType::String}, {"f_nama", FieldType::String},
                  {"f_sks", FieldType::Integer}, {"f_tagihan", FieldType::Float},
                  {"f_denda", FieldType::Float}});
    rs.appendRow({"2021010001", QString::fromUtf8("Dédé Müller"), 21, "2500000.00", "12500.50"});
    rs.appendRow({"0012345678", "Siti \"Ani\"; Nur'aini", 20, "-1250000.00", "0.00"});
    rs.appendRow({"2021010003", "=1+2", QVariant(), "3000000.00", "1500.25"});
    rs.appendRow({"2021010004", "baris satu\r\nbaris dua", 18, "1750000.00", "-250.75"});
}

} // namespace

void TestReport::spreadsheetHoldsAmountsAsNumbersAndCodesAsText()
{
    ClientDataset rs;
    loadBills(rs);
    Report rpt;
    // The third argument is the name the template goes by although it comes from memory; without
    // its extension it becomes the name of the sheet.
    rpt.loadFromData(kBillList, {}, "rptTagihan.frf");
    rpt.setDataset(&rs);
    rpt.setVariable("thakad", "2024/2025");
    const QString path = m_dir.filePath("tagihan.xlsx");
    rpt.exportXlsx(path);

    const testsupport::XlsxBook book = testsupport::readXlsx(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheetNames, QStringList{"rptTagihan"});
    using Kind = testsupport::XlsxCell::Kind;
    // A failing QVERIFY2 inside this lambda returns from the lambda only. The failure is recorded
    // and the cells after it are still looked at, so one run can report several wrong cells.
    auto text = [&](const QString &ref, const QString &want) {
        const testsupport::XlsxCell c = book.cell(ref);
        QVERIFY2(c.kind == Kind::Text && c.text == want,
                 qPrintable(QString("%1: \"%2\" %3").arg(ref, c.text).arg(int(c.kind))));
    };
    auto number = [&](const QString &ref, double want, const QString &format) {
        const testsupport::XlsxCell c = book.cell(ref);
        // qFuzzyCompare() is relative and useless against 0, and one of the expected amounts is 0.
        // Adding 1e9 to both sides turns it into a tolerance of about 0.001, so a difference of
        // one cent still fails.
        QVERIFY2(c.kind == Kind::Number && qFuzzyCompare(c.number + 1e9, want + 1e9) && c.numberFormat == format,
                 qPrintable(QString("%1: %2 %3 \"%4\"").arg(ref, c.text).arg(int(c.kind)).arg(c.numberFormat)));
    };
    // Row 1 the title, row 2 the page header, row 3 the column titles.
    text("A1", "DAFTAR TAGIHAN 2024/2025");
    // The six columns begin at 0, 10, 35, 90, 100 and 135 mm. The page header's text begins at
    // 120, within the fifth, and so lands in E; the footer's text at 60 falls into the third and
    // lands in C9.
    text("E2", "Hal. 1");
    text("B3", "NIM");
    text("F3", "Denda");
    // The data: NIMs stay text (a leading zero kept), amounts are numbers with their format.
    number("A4", 1, "General");
    // A student number looks like a number and must not become one: "0012345678" two rows further
    // on would lose its zeros.
    text("B4", "2021010001");
    text("C4", QString::fromUtf8("Dédé Müller"));
    number("D4", 21, "General");
    number("E4", 2500000, "#,##0");
    number("F4", 12500.5, "#,##0.00");
    text("B5", "0012345678");
    number("E5", -1250000, "#,##0");
    number("F5", 0, "#,##0.00");
    // A text beginning with "=" is stored as text. Written as a formula it would be worked out by
    // the spreadsheet and show 3 instead of the name.
    text("C6", "=1+2");
    QCOMPARE(book.cell("D6").kind, Kind::None);   // no credits: an empty cell
    // The CR LF of the data is a single line feed within the cell.
    text("C7", "baris satu\nbaris dua");
    number("F7", -250.75, "#,##0.00");
    // The summary's sums are numbers too; the page footer's mixed text stays text.
    text("C8", "Jumlah");
    number("D8", 59, "General");
    number("E8", 6000000, "#,##0");
    number("F8", 13750, "#,##0.00");
    text("C9", "Dicetak halaman 1");
    // Looks at every cell that was written: none is a formula, not even the sums, and none lies to
    // the right of F, which a header or footer text with a column of its own would cause.
    for (auto it = book.cells.cbegin(); it != book.cells.cend(); ++it) {
        QVERIFY(it->kind != Kind::Formula);
        QVERIFY2(it.key().at(0) <= u'F', qPrintable(it.key()));   // nothing right of the list
    }
}

void TestReport::separatedTextColumnsComeFromTheListBands_data()
{
    QTest::addColumn<QString>("templateFile");   // empty: the bill list above
    QTest::addColumn<int>("columns");
    QTest::newRow("bill list") << QString() << 6;
    // Title, page header and footer at their own left edges; the summary's sign-off, placed
    // across the "Nama" cells, goes into that column and splits off none of its own.
    QTest::newRow("grouped list") << "rptDaftarTest.frf" << 5;
}

void TestReport::separatedTextColumnsComeFromTheListBands()
{
    // An empty file name stands for the bill list in memory, with a dataset of its own; bills has
    // to live until the export is done, because the report is given just its address.
    QFETCH(QString, templateFile);
    QFETCH(int, columns);
    ClientDataset bills;
    Report rpt;
    if (templateFile.isEmpty()) {
        loadBills(bills);
        rpt.loadFromData(kBillList);
        rpt.setDataset(&bills);
        rpt.setVariable("thakad", "2024/2025");
    } else {
        QVERIFY(rpt.loadFromFile(dataFile(templateFile)));
        rpt.setDataset(&m_rs);
        setListVariables(rpt);
    }
    const QString path = m_dir.filePath("daftar.csv");
    rpt.exportCsv(path);
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the byte-order mark checked above. Left in, it would stick to the
    // first cell and spoil the comparison of the title.
    const QList<QStringList> rows = testsupport::readSeparatedText(QString::fromUtf8(bytes.mid(3)));

    // Every line of the list, from the column titles on, has the column titles' count.
    int titles = -1;
    int listLines = 0;
    for (const QStringList &row : rows) {
        if (row.value(0) == "No")
            titles = int(row.size());
        // A line of the list begins with its running number or, for the column titles, with "No".
        // The title, group lines, sums and page lines give 0 from toInt() and are passed over
        // here; they have a looser check below.
        const bool listLine = row.value(0).toInt() > 0 || row.value(0) == "No";
        if (!listLine)
            continue;
        ++listLines;
        QVERIFY2(row.size() == columns, qPrintable(row.join(u'|')));
    }
    QCOMPARE(titles, columns);
    // Guards the loop itself: if no line were recognised, the check of the columns would have
    // passed without testing anything. The bill list has exactly 5 such lines, the titles and four
    // bills.
    QVERIFY(listLines > 4);
    // The other lines may be shorter, since a line ends with its last filled cell, but a longer
    // one would mean that a text outside the list had opened a column.
    for (const QStringList &row : rows)
        QVERIFY2(row.size() <= columns, qPrintable(row.join(u'|')));

    if (!templateFile.isEmpty())
        return;
    // The awkward data reads back as it was, formula-like text behind its apostrophe.
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows[0], QStringList{"DAFTAR TAGIHAN 2024/2025"});
    // Four empty cells and then the text: the page header stands in the fifth column, as in the
    // spreadsheet, and no sixth cell follows it.
    QCOMPARE(rows[1], QStringList({"", "", "", "", "Hal. 1"}));
    QCOMPARE(rows[3], QStringList({"1", "2021010001", QString::fromUtf8("Dédé Müller"), "21", "2,500,000", "12,500.50"}));
    QCOMPARE(rows[4], QStringList({"2", "0012345678", "Siti \"Ani\"; Nur'aini", "20", "-1,250,000", "0.00"}));
    // Separated text has no cell types, so the apostrophe is what keeps "=1+2" from being taken as
    // a formula. For the same reason the amounts appear here as shown on paper, with separators,
    // and the missing credits as an empty cell.
    QCOMPARE(rows[5], QStringList({"3", "2021010003", "'=1+2", "", "3,000,000", "1,500.25"}));
    QCOMPARE(rows[6], QStringList({"4", "2021010004", "baris satu\nbaris dua", "18", "1,750,000", "-250.75"}));
    QCOMPARE(rows[7], QStringList({"", "", "Jumlah", "59", "6,000,000", "13,750.00"}));
    QCOMPARE(rows[8], QStringList({"", "", "Dicetak halaman 1"}));
}

void TestReport::embeddedPreviewNavigatesSavesAndSetsUpThePage()
{
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);

    // A report form: its header band above, the preview embedded below.
    QWidget form;
    form.resize(900, 640);
    auto *layout = new QVBoxLayout(&form);
    auto *header = new QLabel("Jurusan: S1 Teknik Informatika    Periode: 2024/2025 Ganjil", &form);
    header->setMinimumHeight(40);
    layout->addWidget(header);
    auto *preview = new plat::ReportPreview(&form);
    layout->addWidget(preview, 1);
    // All buttons but the one that closes: an embedded preview belongs to its form and has no
    // window of its own to close.
    preview->setOptions({plat::PreviewAllButtons & ~plat::PreviewExit, plat::ReportZoom::PageWidth});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    rpt.showPreview(preview);

    QCOMPARE(preview->pageCount(), 3);
    // Pages are counted from 0 here, so the last of the three is 2.
    QCOMPARE(preview->currentPage(), 0);
    preview->lastPageClick();
    QCOMPARE(preview->currentPage(), 2);
    preview->priorPageClick();
    QCOMPARE(preview->currentPage(), 1);
    preview->wholePageClick();
    QCOMPARE(preview->zoomMode(), plat::ReportZoom::WholePage);
    // Changing the zoom keeps the page that was being looked at; without that the view would jump
    // back to the beginning.
    QCOMPARE(preview->currentPage(), 1);
    preview->setZoom(plat::ReportZoom::Percent, 100);
    preview->zoomIn();
    QCOMPARE(preview->zoomPercent(), 125.0);
    preview->firstPageClick();
    preview->pageWidthClick();

    QCoreApplication::processEvents();   // scroll bars follow their ranges through queued calls
    QVERIFY(testsupport::saveShot(form.grab(), "report_preview.png"));

    // Save: the chosen file type picks the format.
    m_dialogs->fileAnswers.enqueue(m_dir.filePath("simpan.csv"));
    m_dialogs->filterAnswers.enqueue("CSV (*.csv)");
    preview->saveClick();
    QCOMPARE(m_dialogs->entries.last().kind, QString("save"));
    QVERIFY(readAll(m_dir.filePath("simpan.csv")).contains("OKTAVIA RAHMAWATI"));
    // The same file by its name without extension: the type adds ".csv", and the file there is
    // only replaced when the person says so.
    QFile mine(m_dir.filePath("simpan.csv"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    // Foreign content put in place of the export, so that it is plain afterwards whether the file
    // was left alone or written again.
    mine.write("punya saya");
    mine.close();
    // "No" has to come first: it must leave the words in the file, and "yes" then replaces them.
    // The question names simpan.csv and not the typed "simpan", so the extension is added before
    // the check whether the file exists.
    for (const bool replace : {false, true}) {
        m_dialogs->fileAnswers.enqueue(m_dir.filePath("simpan"));
        m_dialogs->filterAnswers.enqueue("CSV (*.csv)");
        m_dialogs->questionAnswers.enqueue(replace);
        preview->saveClick();
        QCOMPARE(m_dialogs->entries.last().kind, QString("question"));
        QVERIFY(m_dialogs->entries.last().text.contains(QDir::toNativeSeparators(m_dir.filePath("simpan.csv"))));
        QCOMPARE(readAll(m_dir.filePath("simpan.csv")).contains("OKTAVIA RAHMAWATI"), replace);
    }
    // Neither pass may leave a file under the name without its extension.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("simpan")));

    // Print from the preview goes through the print dialog.
    preview->printClick();
    QCOMPARE(m_dialogs->entries.last().kind, QString("print"));
    QCOMPARE(m_printer->jobs.size(), 1);

    // Page setup: landscape A4 holds everything on one page; cancelling changes nothing.
    m_dialogs->modalHandlers["ReportPageSetup"] = [](QWidget *w) {
        auto *dlg = static_cast<plat::ReportPageSetupDialog *>(w);
        dlg->setPaper("A4");
        dlg->setLandscape(true);
        return int(QDialog::Accepted);
    };
    preview->pageSetupClick();
    QCOMPARE(rpt.pageSize(), QSizeF(297, 210));
    // The preview has prepared the pages anew by itself; showPreview() was not called again after
    // the change.
    QCOMPARE(preview->pageCount(), 1);
    m_dialogs->modalHandlers["ReportPageSetup"] = [](QWidget *w) {
        static_cast<plat::ReportPageSetupDialog *>(w)->setPaper("A5");
        return int(QDialog::Rejected);
    };
    preview->pageSetupClick();
    // A5 was chosen in the dialog but not accepted, so the report still has A4 across.
    QCOMPARE(rpt.pageSize(), QSizeF(297, 210));
}

// No printer installed: every print, from the preview or straight from a window, asks in
// Indonesian whether to save the pages as PDF, instead of Qt's print dialog (in English, writing
// into the home folder), and saves them through the save dialog opened on PDF. A typed save
// folder that does not exist is named in Indonesian, the file's own words folded below.
void TestReport::withoutAPrinterEveryPrintOffersAPdfAndAMissingFolderIsNamed()
{
    testsupport::NoPrinter none;
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    const QString question = plat::NoPrinterQuestion();
    QCOMPARE(question, QStringLiteral("Belum ada printer yang terpasang di workstation ini. Simpan dokumen sebagai PDF "
                                      "untuk dicetak nanti?"));
    // The first line of the page, taken from the prepared report. Further down it is compared with
    // the first line of the saved PDF, to show that the file holds this document.
    const QString firstLine = testsupport::textLines(plat::reportPageText(*rpt.prepare(), 0)).value(0);
    QVERIFY(!firstLine.isEmpty());
    struct Road {
        QString name;
        std::function<bool()> print;
    };
    // Three ways to print behind one signature. printClick() returns nothing, so its entry answers
    // true regardless, and the check of the result below makes an exception for "preview".
    const QList<Road> roads{{"preview", [&] { preview.printClick(); return true; }},
                            {"print dialog", [&] { return rpt.print(true); }},
                            {"default printer", [&] { return rpt.print(false); }}};
    for (const Road &road : roads)
        for (const bool save : {false, true}) {
            // Names the case in messages and, with dashes, the file: "print dialog saved" becomes
            // print-dialog-saved. The six cases thus have six names, and a file of one cannot pass
            // for that of another.
            const QString what = road.name + (save ? " saved" : " declined");
            // Typed without an extension: the type the dialog opens on adds it.
            const QString name = m_dir.filePath(QString(what).replace(' ', '-'));
            m_dialogs->clear();
            m_dialogs->questionAnswers.enqueue(save);
            if (save)
                m_dialogs->fileAnswers.enqueue(name);
            bool printed = false;
            plat::runGuarded([&] { printed = road.print(); });
            QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(what + ": " + m_dialogs->errors().join('\n')));
            // The question alone when it is declined, the question and the save dialog when it is
            // accepted. Qt's own print dialog would be one more entry, or a job in the double
            // checked at the end.
            QCOMPARE(m_dialogs->entries.size(), save ? 2 : 1);
            QCOMPARE(m_dialogs->entries.first().kind, QString("question"));
            QCOMPARE(m_dialogs->entries.first().caption, QString("Cetak"));
            QCOMPARE(m_dialogs->entries.first().text, question);
            // Saving as PDF counts as printed for the caller; declining gives false.
            QCOMPARE(printed, save || road.name == "preview");
            QCOMPARE(QFileInfo::exists(name + ".pdf"), save);
            if (save) {
                QCOMPARE(m_dialogs->entries.last().kind, QString("save"));
                QCOMPARE(m_dialogs->entries.last().filter, QString("PDF (*.pdf)"));
                QCOMPARE(testsupport::readPdfLines(name + ".pdf").value(0), firstLine);
            }
            QVERIFY(none.jobs.isEmpty());
        }

    // The folder tidakada does not exist, and saving does not create it.
    m_dialogs->clear();
    const QString path = m_dir.filePath("tidakada/simpan.csv");
    m_dialogs->fileAnswers.enqueue(path);
    m_dialogs->filterAnswers.enqueue("CSV (*.csv)");
    plat::runGuarded([&] { preview.saveClick(); });
    QCOMPARE(m_dialogs->errors().size(), 1);
    const QString error = m_dialogs->errors().first();
    // An error text has two parts with an empty line between them: what the person reads first,
    // and the original words. MakeErrorBox() puts the second part into the details.
    QCOMPARE(error.section("\n\n", 0, 0), QStringLiteral("Folder \"%1\" tidak ada. Pilih folder yang ada, lalu simpan lagi.")
                                               .arg(QDir::toNativeSeparators(m_dir.filePath("tidakada"))));
    QCOMPARE(error.section("\n\n", 1), QStringLiteral("Cannot Create file ") + path);
    std::unique_ptr<QMessageBox> box(plat::MakeErrorBox(error));
    QCOMPARE(box->detailedText(), QStringLiteral("Cannot Create file ") + path);
}

// A name typed with the extension of an offered type is saved as that type under that name,
// whatever type the save dialog still shows.
void TestReport::typedExtensionOfAnOfferedTypeDecidesTheFormat_data()
{
    // Typed name, type shown in the dialog, format expected and files expected. In most rows the
    // typed extension and the shown type disagree on purpose, and the extension has to win.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("format");   // the type it must be written as
    QTest::addColumn<QStringList>("files");
    const QString excel = "Excel (*.xlsx)";
    const QString rtfPlain = plat::rtfFileFilter(plat::RtfExport::Plain);
    const QString rtfExtended = plat::rtfFileFilter(plat::RtfExport::Extended);
    QTest::newRow("xlsx, PDF shown") << "laporan.xlsx" << "PDF (*.pdf)" << "xlsx" << QStringList{"laporan.xlsx"};
    QTest::newRow("pdf, Excel shown") << "laporan.pdf" << excel << "pdf" << QStringList{"laporan.pdf"};
    QTest::newRow("PDF in capitals, Excel shown") << "LAPORAN.PDF" << excel << "pdf" << QStringList{"LAPORAN.PDF"};
    QTest::newRow("txt, CSV shown") << "laporan.txt" << "CSV (*.csv)" << "txt" << QStringList{"laporan.txt"};
    QTest::newRow("csv, text shown") << "laporan.csv" << "Teks (*.txt)" << "csv" << QStringList{"laporan.csv"};
    // Pictures give one file per page, numbered before the extension, and the extension stays as
    // it was typed: ".jpeg" is the same format as ".jpg" but is not renamed.
    QTest::newRow("jpg, Excel shown") << "laporan.jpg" << excel << "jpg"
                                      << QStringList{"laporan_1.jpg", "laporan_2.jpg", "laporan_3.jpg"};
    QTest::newRow("jpeg, PDF shown") << "laporan.jpeg" << "PDF (*.pdf)" << "jpg"
                                     << QStringList{"laporan_1.jpeg", "laporan_2.jpeg", "laporan_3.jpeg"};
    // With a type shown that is neither of the two rich text kinds, ".rtf" means the plain one.
    QTest::newRow("rtf, Excel shown") << "laporan.rtf" << excel << "rtf plain" << QStringList{"laporan.rtf"};
    // Two types share ".rtf": the one shown tells them apart.
    QTest::newRow("rtf, extended RTF shown") << "laporan.rtf" << rtfExtended << "rtf extended" << QStringList{"laporan.rtf"};
    QTest::newRow("rtf, plain RTF shown") << "laporan.rtf" << rtfPlain << "rtf plain" << QStringList{"laporan.rtf"};
}

void TestReport::typedExtensionOfAnOfferedTypeDecidesTheFormat()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, format);
    QFETCH(QStringList, files);
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    QCOMPARE(preview.pageCount(), 3);
    // Makes sure that the row uses a type the dialog really offers, word for word; a filter text
    // that has been reworded would otherwise test a choice nobody can make.
    QVERIFY(plat::reportFileFilter().split(";;").contains(shown));
    // A folder of its own and not m_dir, so that the listing below holds the files of this one
    // save and a stray file would be noticed.
    QTemporaryDir saved;
    m_dialogs->fileAnswers.enqueue(saved.filePath(typed));
    m_dialogs->filterAnswers.enqueue(shown);
    plat::runGuarded([&] { preview.saveClick(); });
    QCOMPARE(m_dialogs->errors(), QStringList());
    QCOMPARE(QDir(saved.path()).entryList(QDir::Files, QDir::Name), files);

    // The format: the text exports byte for byte as written by their own export, the others by
    // what their files begin with.
    const QByteArray got = readAll(saved.filePath(files.first()));
    const QString reference = m_dir.filePath("typed-reference");
    if (format == "txt" || format == "csv" || format.startsWith("rtf")) {
        if (format == "txt")
            rpt.exportText(reference);
        else if (format == "csv")
            rpt.exportCsv(reference);
        else
            rpt.exportRtf(reference, format == "rtf plain" ? plat::RtfExport::Plain : plat::RtfExport::Extended);
        QVERIFY(got == readAll(reference));
    } else {
        // The usual first bytes: "%PDF-" for a PDF, "PK" 03 04 for the ZIP file that a workbook
        // is, and FF D8 FF for a JPEG. These files are not compared whole, just by how they begin.
        const QByteArray start = format == "pdf" ? QByteArray("%PDF-") : format == "xlsx" ? QByteArray("PK\x03\x04")
                                                                                          : QByteArray("\xFF\xD8\xFF");
        QVERIFY2(got.startsWith(start), got.left(8).toHex().constData());
    }
}

// The page's lines with the gaps between pieces (spaces, tabs) as one blank; no empty lines.
QStringList linesOfPage(const QString &page)
{
    QStringList lines;
    for (const QString &l : page.split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines.append(l.simplified());
    return lines;
}

void TestReport::richTextOfATwoPageListReadsBackInReadingOrder_data()
{
    QTest::addColumn<bool>("extended");
    QTest::newRow("plain rich text") << false;
    QTest::newRow("rich text with frames and pictures") << true;
}

void TestReport::richTextOfATwoPageListReadsBackInReadingOrder()
{
    QFETCH(bool, extended);
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    // Paper 50 mm higher than the template's brings the list from 3 pages down to 2, so there is
    // exactly one page break to check.
    rpt.setPageSize(QSizeF(148, 150));
    QCOMPARE(rpt.pageCount(), 2);

    // Saved from the preview: the chosen filter picks the kind, both are .rtf files.
    plat::ReportPreview preview;
    rpt.showPreview(&preview);
    const QString path = m_dir.filePath(extended ? "daftar_ext.rtf" : "daftar.rtf");
    m_dialogs->fileAnswers.enqueue(path);
    // Both kinds end in ".rtf", so the name does not tell them apart and the filter text has to.
    m_dialogs->filterAnswers.enqueue(plat::rtfFileFilter(extended ? plat::RtfExport::Extended : plat::RtfExport::Plain));
    preview.saveClick();
    const QByteArray bytes = readAll(path);
    for (char c : bytes)
        QVERIFY2(uchar(c) < 0x80, "rich text is 7-bit");
    const testsupport::RtfDocument doc = testsupport::readRtf(bytes);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    // The template's family, the pinned one as its alternative.
    QVERIFY(doc.fonts.contains("Arial"));
    // The font table names the family of the template first and the pinned one as the substitute,
    // so a machine without Arial shows the text in a font of the same widths. The two lists run
    // side by side by index.
    QCOMPARE(doc.fontAlternatives.value(doc.fonts.indexOf("Arial")), plat::ReportFontFamily("Arial"));

    // The reader gives a page break as a form feed, which makes the pieces between them the pages.
    const QStringList pages = doc.text.split(u'\f');
    QCOMPARE(pages.size(), 2);   // one page break
    const auto prepared = rpt.prepare();
    for (int i = 0; i < 2; ++i) {
        const QStringList want = linesOfPage(plat::reportPageText(*prepared, i));
        // In frames a row of the list is not one line of text any more, so the lines cannot be
        // compared one to one. Joined and split at the blanks, both sides are plain lists of
        // words, and their order still counts.
        if (extended) {
            // Every text its own frame: the same words in the same order.
            QCOMPARE(linesOfPage(pages[i]).join(u' ').split(u' '), want.join(u' ').split(u' '));
        } else {
            QCOMPARE(linesOfPage(pages[i]), want);   // row by row, as the page reads
        }
    }
    QVERIFY(linesOfPage(pages[0]).join(u' ').contains("1 2021010001 ADI SAPUTRA 21 2,500,000"));
    QVERIFY(pages[1].contains("Halaman 2 dari 2"));
    QVERIFY(pages[0].indexOf("UNIVERSITAS NUSANTARA") < pages[0].indexOf("ADI SAPUTRA"));

    // Frames, borders, the photo and the footer's lines only in the extended kind.
    if (extended) {
        QVERIFY(doc.frames > 40);
        // Four sides to a frame: more than 40 framed texts make more than 160 borders.
        QVERIFY(doc.borders > 40 * 4);
        QCOMPARE(doc.drawings, 2);   // the page footer's line on each page
        // A picture goes in as PNG.
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        Report pic;
        pic.loadFromData(R"(<report><page size="A5"><band type="reportTitle" height="20">
            <picture name="Logo" x="5" y="5" w="20" h="10"/></band></page></report>)");
        pic.setPicture("Logo", logo);
        pic.exportRtf(m_dir.filePath("logo.rtf"), plat::RtfExport::Extended);
        const QByteArray picBytes = readAll(m_dir.filePath("logo.rtf"));
        QCOMPARE(testsupport::readRtf(picBytes).pictures, 1);
        // Checks the kind of picture in the raw file, since the reader above just counts pictures.
        QVERIFY(picBytes.contains("\\pngblip"));
    } else {
        QCOMPARE(doc.frames, 0);
        QCOMPARE(doc.borders, 0);
        QCOMPARE(doc.pictures, 0);
        QCOMPARE(doc.drawings, 0);
        QVERIFY(bytes.contains("\\tx"));   // pieces at tab stops
    }
}

void TestReport::richTextEscapesWhatItCannotCarry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("backslash") << QStringLiteral("C:\\data") << QByteArray("C:\\\\data");
    QTest::newRow("braces") << QStringLiteral("{x}") << QByteArray("\\{x\\}");
    // The letter's code E9 is 233, and the "?" after it is what a reader without Unicode shows in
    // its place.
    QTest::newRow("accented letter") << QStringLiteral("Caf\u00e9") << QByteArray("Caf\\u233?");
    // U+1F600 is the pair D83D DE00, and rich text writes each half as a signed 16-bit number:
    // 55357 - 65536 = -10179 and 56832 - 65536 = -8704. The literal is cut before the "b", which
    // would otherwise be read as one more hex digit.
    QTest::newRow("beyond the BMP") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << QByteArray("a\\u-10179?\\u-8704?b");
    QTest::newRow("control character 0x01") << (QStringLiteral("a") + QChar(1) + u'b') << QByteArray("a\\'01b");
    // The blank after each control word ends it and is not part of the text; without it "\line"
    // and the "b" would run together into another word.
    QTest::newRow("line break and tab") << QStringLiteral("a\nb\tc") << QByteArray("a\\line b\\tab c");
}

void TestReport::richTextEscapesWhatItCannotCarry()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    const QByteArray rtf = plat::rtfEscapedText(text);
    QCOMPARE(rtf, written);
    // A reader gets the text back.
    const testsupport::RtfDocument doc = testsupport::readRtf("{\\rtf1 " + rtf + "}");
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.text, text);
}

// The three-page list in a preview wide enough for its whole tool bar, on screen.
bool TestReport::showListPreview(Report &rpt, plat::ReportPreview &preview)
{
    // Answers false instead of using QVERIFY, which returns without a value and so does not fit a
    // function with a result. The caller puts the call in its own QVERIFY and stops there.
    if (!rpt.loadFromFile(dataFile("rptDaftarTest.frf")))
        return false;
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    preview.resize(1400, 700);
    rpt.showPreview(&preview);
    preview.show();
    return QTest::qWaitForWindowExposed(&preview);
}

namespace {

// Finds a button by the text of its action. Buttons that show just an icon have no such text and
// are not found this way; the answer is then null, which the caller checks.
QToolButton *toolButton(QWidget *in, const QString &text)
{
    for (QToolButton *b : in->findChildren<QToolButton *>())
        if (b->defaultAction() && b->defaultAction()->text() == text)
            return b;
    return nullptr;
}

} // namespace

// "Cari" and "Bantuan" clicked as a person does: each find shows the next hit (page by page,
// round to the first again), a text the pages lack is said, Ctrl+F in the pages finds too, and
// the help names the buttons and keys.
void TestReport::previewFindsTheNextHitAndShowsItsHelp()
{
    Report rpt;
    plat::ReportPreview preview;
    QVERIFY(showListPreview(rpt, preview));
    QCOMPARE(preview.pageCount(), 3);
    QToolButton *find = toolButton(&preview, "Cari");
    QToolButton *help = toolButton(&preview, "Bantuan");
    QVERIFY(find && find->isVisible() && help && help->isVisible());

    QList<int> hits;
    // Four searches for three hits: each goes on from the last one, and the fourth comes round to
    // page 0. The answer has to be queued for each click, because the input dialog asks every
    // time.
    for (int i = 0; i < 4; ++i) {
        m_dialogs->inputAnswers.enqueue(QStringLiteral("dari 3"));   // "Halaman n dari 3" of every page
        QTest::mouseClick(find, Qt::LeftButton);
        hits << preview.foundPage();
        QCOMPARE(preview.currentPage(), preview.foundPage());
    }
    QCOMPARE(hits, (QList<int>{0, 1, 2, 0}));
    QVERIFY(preview.pages()->pages.at(0).items.at(preview.foundItem()).text.startsWith("Halaman 1"));
    // Starting over from the first hit is not announced; a message is kept for a text that is not
    // there, as the next search shows.
    QCOMPARE(m_dialogs->messages(), QStringList());

    m_dialogs->inputAnswers.enqueue(QStringLiteral("tidak ada di laporan"));
    QTest::mouseClick(find, Qt::LeftButton);
    // A search without a hit also clears the last one, so foundPage() does not go on pointing to
    // an old place.
    QCOMPARE(preview.foundPage(), -1);
    QCOMPARE(m_dialogs->entries.last().kind, QString("message"));
    QCOMPARE(m_dialogs->entries.last().text, QStringLiteral("Teks \"tidak ada di laporan\" tidak ditemukan."));

    auto *pages = preview.findChild<plat::ReportPageView *>();
    QVERIFY(pages);
    // Keys go to the widget with the focus, and a window has to be active before its widgets can
    // have it.
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    pages->setFocus();
    m_dialogs->inputAnswers.enqueue(QStringLiteral("Jumlah seluruhnya"));
    QTest::keyClick(pages, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(preview.foundPage(), 2);
    QCOMPARE(preview.currentPage(), 2);
    // The mark is drawn by the page view, which keeps its own record; it has to agree with what
    // the preview has found.
    QCOMPARE(pages->markedPage(), 2);

    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(m_dialogs->entries.last().caption, QStringLiteral("Bantuan Pratinjau"));
    const QString text = m_dialogs->entries.last().text;
    for (const char *named : {"Cari (Ctrl+F)", "Simpan", "Cetak", "Page Up", "Home"})
        QVERIFY2(text.contains(QLatin1String(named)), named);

    // Without them in the options the two are not there.
    preview.setOptions({plat::PreviewZoom | plat::PreviewExit});
    // The buttons found earlier still exist: the options hide their actions and do not delete
    // them, which is why the two pointers may be used here.
    QVERIFY(!find->defaultAction()->isVisible() && !help->defaultAction()->isVisible());
}

// By keys alone: Tab from the pages walks the tool bar left to right and comes back to the
// pages; Space on "Simpan" saves, as a click does.
void TestReport::previewButtonsAreReachedByTabAndPressedBySpace()
{
    Report rpt;
    plat::ReportPreview preview;
    QVERIFY(showListPreview(rpt, preview));
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    auto *pages = preview.findChild<plat::ReportPageView *>();
    QVERIFY(pages);
    pages->setFocus();
    QCOMPARE(QApplication::focusWidget(), pages);

    QStringList walked;
    // The walk has 14 stops, so 30 steps are more than enough. The limit ends a walk that never
    // comes back to the pages, and the check after the loop then fails instead of the test
    // hanging.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *at = QApplication::focusWidget();
        // Each step must land inside the preview; a Tab that leads out of the window or to nothing
        // ends the test here.
        QVERIFY(at && preview.isAncestorOf(at));
        if (at == pages)
            break;
        const auto *b = qobject_cast<QToolButton *>(at);
        // The zoom box and the page number are no tool buttons and go in under their class names.
        // A button without text goes in under its tool tip, which is where names such as "Halaman
        // pertama" come from.
        walked << (!b ? QString(at->metaObject()->className())
                      : b->defaultAction()->text().isEmpty() ? b->defaultAction()->toolTip() : b->defaultAction()->text());
    }
    QCOMPARE(QApplication::focusWidget(), pages);
    QCOMPARE(walked, (QStringList{"Satu Halaman", "Lebar Halaman", "QComboBox", "Halaman pertama",
                                  "Halaman sebelumnya", "QSpinBox", "Halaman berikutnya", "Halaman terakhir",
                                  "Cetak", "Atur Halaman", "Simpan", "Cari", "Bantuan", "Tutup"}));

    for (int i = 0; i < 4; ++i)   // back over Tutup, Bantuan and Cari
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Four steps back from the pages: Tutup, Bantuan, Cari and then Simpan.
    QCOMPARE(qobject_cast<QToolButton *>(QApplication::focusWidget())->defaultAction()->text(), QString("Simpan"));
    m_dialogs->fileAnswers.enqueue(m_dir.filePath("tombol.csv"));
    m_dialogs->filterAnswers.enqueue("CSV (*.csv)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m_dialogs->entries.last().kind, QString("save"));
    QVERIFY(readAll(m_dir.filePath("tombol.csv")).contains("OKTAVIA RAHMAWATI"));
}

void TestReport::previewWindowIsModalThroughTheDialogService()
{
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptKartuTest.rep")));
    int shownPages = -1;
    // showPreviewWindow() does not return until the window is closed, so the look inside has to
    // happen in this handler, which the double calls in place of showing the window.
    m_dialogs->modalHandlers["ReportPreviewWindow"] = [&](QWidget *w) {
        auto *window = static_cast<plat::ReportPreviewWindow *>(w);
        // The card is already in the preview when the handler runs. The -1 set before it would
        // remain if the handler were not called at all, and the check of 1 page would catch that.
        shownPages = window->preview()->pageCount();
        window->preview()->exitClick();
        return int(QDialog::Rejected);
    };
    rpt.showPreviewWindow({plat::PreviewZoom | plat::PreviewExit, plat::ReportZoom::WholePage});
    QCOMPARE(shownPages, 1);
    QCOMPARE(m_dialogs->entries.last().kind, QString("modal"));
}

void TestReport::previewWindowOpensOnTheFirstPage_data()
{
    QTest::addColumn<int>("zoom");
    // The zoom goes through the table as an int and is turned back into the enum where the window
    // is opened.
    QTest::newRow("whole page") << int(plat::ReportZoom::WholePage);
    QTest::newRow("page width") << int(plat::ReportZoom::PageWidth);
    QTest::newRow("100%") << int(plat::ReportZoom::Percent);
}

void TestReport::previewWindowOpensOnTheFirstPage()
{
    QFETCH(int, zoom);
    Report rpt;
    QVERIFY(rpt.loadFromFile(dataFile("rptDaftarTest.frf")));
    rpt.setDataset(&m_rs);
    setListVariables(rpt);
    int pages = 0;
    int shownAt = -1;
    m_dialogs->modalHandlers["ReportPreviewWindow"] = [&](QWidget *w) {
        // Shown as the window opens: maximised, laid out at its final size.
        auto *window = static_cast<plat::ReportPreviewWindow *>(w);
        // The handler shows the window itself, so that it gets its final size and the scroll
        // positions are worked out; without that the page at the top would say little.
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return int(QDialog::Rejected);
        // Lets the layout and the queued scroll bar changes that follow the first showing take
        // effect before the page is read.
        QTest::qWait(20);
        pages = window->preview()->pageCount();
        shownAt = window->preview()->currentPage();
        return int(QDialog::Rejected);
    };
    rpt.showPreviewWindow({plat::PreviewAllButtons, plat::ReportZoom(zoom), 100});
    // With a single page the next check could not fail. It also catches a window that never
    // appeared, which leaves pages at 0.
    QVERIFY(pages > 1);
    QCOMPARE(shownAt, 0);
}

// The class above declares all the slots, so the tests defined after this macro are run like those
// before it.
QTEST_MAIN(TestReport)
// A page is painted with its rulings merged and its texts together; the pixels must be those of
// drawing every item in turn: touching, overlapping and separate cell edges, two frame widths, a
// diagonal line, and a picture that covers what came before it and lies under what follows.
void TestReport::pagePaintsAsItsItemsOneByOne_data()
{
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("plain") << false;
    QTest::newRow("antialiased") << true;
}

void TestReport::pagePaintsAsItsItemsOneByOne()
{
    QFETCH(bool, antialiased);
    plat::PreparedReport doc;
    // Two styles, addressed by index: 0 has all four edges in the default width, 1 has just top
    // and bottom, 0.6 mm wide.
    plat::ReportTextStyle thin;
    thin.frame = plat::FrameLeft | plat::FrameTop | plat::FrameRight | plat::FrameBottom;
    plat::ReportTextStyle thick = thin;
    thick.frameWidth = 0.6;
    thick.frame = plat::FrameBottom | plat::FrameTop;
    doc.styles = {thin, thick};
    plat::ReportPage page;
    page.size = QSizeF(60, 60);
    auto text = [&](double x, double y, double w, double h, int style, const QString &t) {
        plat::ReportItem it;
        it.rect = QRectF(x, y, w, h);
        it.style = style;
        it.text = t;
        page.items.append(it);
    };
    auto line = [&](QPointF a, QPointF b, double width) {
        plat::ReportItem it;
        it.kind = plat::ReportObject::Kind::Line;
        // The rectangle keeps the direction of the line: drawn from (50, 30) to (5, 30) it has a
        // width of -45. It must not be normalised, or a line that rises would turn into one that
        // falls.
        it.rect = QRectF(a, b);
        it.lineWidth = width;
        page.items.append(it);
    };
    // Nine cells without gaps: the right edge of one is the left edge of the next, so inner edges
    // are drawn twice and can be merged.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            text(5 + col * 12.5, 5 + row * 6.25, 12.5, 6.25, 0, QStringLiteral("R%1C%2").arg(row).arg(col));
    text(10, 4, 20, 6.25, 0, QString());          // overlaps the first row's edges
    text(45, 5, 10, 5, 1, QStringLiteral("X"));   // apart, thicker
    line(QPointF(5, 30), QPointF(50, 30), 0.2);
    line(QPointF(50, 30), QPointF(5, 30), 0.2);   // the same line drawn backwards
    line(QPointF(5, 32), QPointF(30, 45), 0.2);   // diagonal
    // The order of the items matters from here on: the picture covers edges and texts of the cells
    // already added, and the text and the line after it must lie on top. Merging across the
    // picture would bring covered lines back or hide the later ones.
    plat::ReportItem picture;
    picture.kind = plat::ReportObject::Kind::Picture;
    picture.rect = QRectF(20, 8, 15, 15);
    picture.keepAspect = false;
    picture.image = QImage(8, 8, QImage::Format_RGB32);
    picture.image.fill(QColor(200, 30, 30));
    page.items.append(picture);
    text(22, 12, 30, 8, 0, QStringLiteral("OVER"));
    line(QPointF(18, 20), QPointF(40, 20), 0.6);
    doc.pages = {page};

    // Pixels per millimetre. The sheet becomes 480 x 480 pixels, and a cell 100 x 50, with its
    // edges on whole pixels from the left at 40.
    const double s = 8.0;
    auto canvas = [&] {
        QImage img(int(60 * s), int(60 * s), QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    };
    QImage merged = canvas();
    {
        QPainter p(&merged);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        plat::paintReportPage(p, doc, 0, s);
    }
    // One by one, every edge its own stroke.
    QImage each = canvas();
    {
        QPainter p(&each);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Font sizes are in points and the painter turns them into pixels by the device's own
        // resolution. The factor corrects this to 8 pixels per mm: at 96 dpi it is 203.2 / 96 =
        // 2.117, so 10 points are set as 21.17 and come out 28.2 pixels high, which is 3.53 mm.
        const double fontFactor = s * 25.4 / p.device()->logicalDpiY();
        for (const plat::ReportItem &it : std::as_const(doc.pages.first().items)) {
            const QRectF r(it.rect.x() * s, it.rect.y() * s, it.rect.width() * s, it.rect.height() * s);
            if (it.kind == plat::ReportObject::Kind::Picture) {
                p.drawImage(r, it.image);
            } else if (it.kind == plat::ReportObject::Kind::Line) {
                // No line is thinner than one pixel; 0.2 mm is 1.6 pixels here and 0.6 mm is 4.8.
                // This and the steps below follow the rules of paintReportPage(), so a change of
                // widths or margins there has to be made here too.
                p.setPen(QPen(Qt::black, std::max(it.lineWidth * s, 1.0)));
                p.drawLine(r.topLeft(), r.bottomRight());
            } else {
                const plat::ReportTextStyle &st = doc.styles.at(it.style);
                p.setPen(QPen(Qt::black, std::max(st.frameWidth * s, 1.0)));
                if (st.frame & plat::FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
                if (st.frame & plat::FrameTop) p.drawLine(r.topLeft(), r.topRight());
                if (st.frame & plat::FrameRight) p.drawLine(r.topRight(), r.bottomRight());
                if (st.frame & plat::FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
                QFont f = st.font;
                f.setPointSizeF(st.font.pointSizeF() * fontFactor);
                p.setFont(f);
                p.setPen(QPen(Qt::black));
                // Half a millimetre, 4 pixels, is kept free on the left and right of the text, as
                // on the printed page.
                p.drawText(r.adjusted(0.5 * s, 0, -0.5 * s, 0), int(st.align), it.text);
            }
        }
    }
    if (antialiased) {
        // Overlapping strokes darken each other's soft edges, one merged stroke does not:
        // the same pixels within a shade.
        int worst = 0;
        // Takes the largest difference in grey over the whole picture, not an average, so a single
        // missing edge cannot be lost among the many equal pixels.
        for (int y = 0; y < each.height(); ++y)
            for (int x = 0; x < each.width(); ++x)
                worst = std::max(worst, std::abs(qGray(each.pixel(x, y)) - qGray(merged.pixel(x, y))));
        QVERIFY2(worst <= 64, qPrintable(QString::number(worst)));
    } else {
        // Without soft edges there is nothing to excuse: each pixel must be the same.
        QCOMPARE(merged, each);
    }
}

// A thousand pages on paper: the wait window shows the page in work, and "Batal" ends the print
// after that page; the pages before it are printed whole and the person is told how many.
void TestReport::longPaperPrintStopsBetweenPagesOnBatal()
{
    // Built by hand without a template: a thousand A4 pages with just their number on them. There
    // are so many so that the print is still running when the person gets to the button, and the
    // number shows later which page was the last.
    plat::PreparedReport doc;
    doc.title = QStringLiteral("rptPanjang");
    doc.styles = {plat::ReportTextStyle{}};
    for (int i = 1; i <= 1000; ++i) {
        plat::ReportPage page;
        page.size = QSizeF(210, 297);
        plat::ReportItem it;
        it.rect = QRectF(20, 20, 80, 10);
        it.style = 0;
        it.text = QStringLiteral("Halaman %1").arg(i);
        page.items.append(it);
        doc.pages.append(page);
    }
    // The paper printer itself, its output caught in a PDF file.
    m_printer.reset();
    // With the recording printer gone, reportPrinter() gives the paper printer, which has the wait
    // window that this test is about.
    plat::setReportPrinter(nullptr);
    QPrinter printer(QPrinter::HighResolution);
    plat::setupPrinterFor(printer, doc);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath("panjang.pdf");
    printer.setOutputFileName(pdf);

    QString line;
    bool clicked = false;
    // Runs while print() below is still at work. The answer true means the person is done, false
    // that they want to be asked again at the next opportunity.
    testsupport::WaitingPerson person([&] {
        // Between two pages the person waits for the wait window (the print waits with them),
        // reads the page it names and presses "Batal". On a loaded machine the window may show
        // before it names a page: then the next look, between the next two pages.
        const QDeadlineTimer limit(60000);
        // Waits up to 60 seconds for the wait window while events are handled, since the window
        // can appear only if they are. If it does not come, the function ends without a click and
        // the check after the print fails instead of waiting for good.
        while (!(plat::ServerWait::window() && plat::ServerWait::window()->isVisible()) && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QWidget *window = plat::ServerWait::window();
        if (!window)
            return true;
        const QString shown = window->findChild<QLabel *>(QStringLiteral("lblPesan"))->text();
        if (!shown.startsWith(QLatin1String("Halaman")))
            return false;
        // Kept before the click, because the window and its text may be gone once the print has
        // stopped.
        line = shown;
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
        clicked = true;
        return true;
    });
    // Returns when the print is over, stopped or complete; the click has been made from inside
    // this call.
    plat::reportPrinter().print(doc, printer);

    QVERIFY(clicked);
    // Holds the whole line to its form and takes the page number out of it: "Halaman 7 dari 1000"
    // gives 7.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Halaman (\\d+) dari 1000$")).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    const int printed = m.captured(1).toInt();
    // A print that had run to its end would give 1000, and then "Batal" would have stopped
    // nothing.
    QVERIFY(printed >= 1 && printed < 1000);
    // The page named when the button was pressed counts as printed. With 7 the message says 7 of
    // 1000 sent and 1000 - 7 = 993 not processed.
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("Proses dihentikan atas permintaan: %1 dari 1000 halaman sudah dikirim ke "
                                        "printer; %2 halaman berikutnya tidak diproses.")
                             .arg(printed)
                             .arg(1000 - printed)});
    // What reached the printer: the pages up to the one named, each whole, and no more.
    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(printed))), qPrintable(info));
    // "-f" and "-l" with the same number take out one page, the last. Its text must carry its own
    // number, so no page was left out or cut short; trimmed() removes the form feed that pdftotext
    // puts after a page.
    const QString last = run("pdftotext", {"-f", QString::number(printed), "-l", QString::number(printed), pdf, "-"});
    QCOMPARE(last.trimmed(), QStringLiteral("Halaman %1").arg(printed));
}

#include "test_report.moc"
