// Exports of rows to separated text and workbooks, read back the way a spreadsheet or a
// peer program reads them: sheet names the library accepts, formula-like texts, the
// byte-order mark and the fixed form, file modes, and nothing left behind on failure.

#include "platform/dberror.h"
#include "platform/gridexport.h"
#include "platform/stringgrid.h"
#include "tablesource.h"
#include "tests/support/exportreaders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using plat::TextExportOptions;
using plat::TextFileKind;
using testsupport::XlsxCell;

namespace {

// The UTF-8 byte-order mark is three bytes long, which is why the reading test below skips three.
const QByteArray kBom("\xEF\xBB\xBF");

// A file that cannot be opened gives empty bytes, so comparing with expected content fails without
// a separate check.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so a leftover temporary file shows even when its name
// starts with a dot.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Sets the process's file-creation mask for one scope.
class Umask {
public:
    // umask() sets the new mask and returns the previous one, which the destructor puts back. The
    // mask belongs to the whole process, so it also applies to files made by other threads during
    // the scope.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Points the process's temporary folder somewhere else for one scope.
class TempDir {
public:
    // Both members are read before the body changes the variable. m_had tells an unset variable
    // from one set to an empty value, so the destructor can restore either state exactly.
    explicit TempDir(const QString &dir) : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(dir));
    }
    ~TempDir()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetNameIsOneTheLibraryAccepts_data();
    void sheetNameIsOneTheLibraryAccepts();
    void formulaLikeFieldsForSpreadsheets_data();
    void formulaLikeFieldsForSpreadsheets();
    void formulasNeverRunFromEitherExport();
    void spreadsheetTextHasByteOrderMarkFixedTextStaysByteExact_data();
    void spreadsheetTextHasByteOrderMarkFixedTextStaysByteExact();
    void filesGetTheProcessesUsualMode_data();
    void filesGetTheProcessesUsualMode();
    void failedWorkbookLeavesNothingAndKeepsTheOldFile();
};

// Apostrophes are trimmed from both ends, each refused character becomes one underscore, and a
// name is cut to 31 characters. If nothing is left, the sheet is called Sheet1.
void TestGridExport::sheetNameIsOneTheLibraryAccepts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    const QString forty = QString("Daftar Peserta Ujian Semester Ganjil 202").left(40);
    QTest::newRow("apostrophe at the end") << "Kelas 'A'" << "Kelas 'A";
    QTest::newRow("apostrophes at both ends") << "'Kelas A'" << "Kelas A";
    QTest::newRow("several apostrophes") << "''x''" << "x";
    QTest::newRow("apostrophe inside stays") << "Nur'aini" << "Nur'aini";
    QTest::newRow("refused characters") << "a[b]c:d*e?f/g\\h" << "a_b_c_d_e_f_g_h";
    QTest::newRow("nothing but refused characters") << "[]:*?/\\" << "_______";
    QTest::newRow("40 characters") << forty << forty.left(31);
    // The first 31 characters are thirty A's and the apostrophe. The cut therefore creates a new
    // apostrophe at the end, and trimming has to follow it: thirty A's remain.
    QTest::newRow("cut before an apostrophe") << QString(30, 'A') + "'BBB" << QString(30, 'A');
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, yet 31 of them fit.
    QTest::newRow("diacritics count as one each") << QString(40, QChar(0xE9)) << QString(31, QChar(0xE9));
    // The character after the thirty a's is a surrogate pair in UTF-16. It counts as one, the
    // 31st, and is kept whole, so the QString is 32 units long and only the b is cut.
    QTest::newRow("no half of a pair") << QString(30, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "b"
                                       << QString(30, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("only an apostrophe") << "'" << "Sheet1";
    QTest::newRow("none") << "" << "Sheet1";
}

void TestGridExport::sheetNameIsOneTheLibraryAccepts()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    plat::StringGrid grid;
    grid.initList({"No", "NAMA"});
    // The pair puts the field nama into grid column 1. With the headings in sheet row 1, the first
    // record's name is then expected in B2.
    grid.loadRows(TableSource({"nama"}, {{"Adi Saputra"}}), {{1, "nama"}});
    QTemporaryDir dir;
    const QString path = dir.filePath("kelas.xlsx");
    grid.exportXlsx(path, false, name);

    const testsupport::XlsxBook book = testsupport::readXlsx(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheetNames, QStringList{sheet});
    QCOMPARE(book.cell("B2").text, QString("Adi Saputra"));
    QCOMPARE(filesIn(dir.path()), QStringList{"kelas.xlsx"});
}

// Each row holds a text, its spreadsheet form and its fixed form. The spreadsheet form puts an
// apostrophe before a text that starts like a formula, unless the whole text is a signed number;
// the fixed form never adds one.
void TestGridExport::formulaLikeFieldsForSpreadsheets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spreadsheet");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("formula") << "=1+2" << "'=1+2" << "=1+2";
    QTest::newRow("negative number") << "-5" << "-5" << "-5";
    QTest::newRow("at sign") << "@x" << "'@x" << "@x";
    QTest::newRow("plus and text") << "+62 812 345" << "'+62 812 345" << "+62 812 345";
    QTest::newRow("signed number") << "+5" << "+5" << "+5";
    QTest::newRow("negative amount with thousands") << "-1,250,000" << "-1,250,000" << "-1,250,000";
    QTest::newRow("negative amount with decimals") << "-2,500,000.50" << "-2,500,000.50" << "-2,500,000.50";
    QTest::newRow("decimals without a leading digit") << "-.5" << "-.5" << "-.5";
    // A comma counts as a thousands mark only before groups of three digits. "-1,250,000" passes
    // as a number, while "-1,25" does not and gets the apostrophe.
    QTest::newRow("thousands groups of two are no number") << "-1,25" << "'-1,25" << "-1,25";
    QTest::newRow("dash alone") << "-" << "'-" << "-";
    QTest::newRow("list dash") << "- mengulang" << "'- mengulang" << "- mengulang";
    QTest::newRow("tab") << "\t=1" << "'\t=1" << "\t=1";
    // The CR LF inside the field is written as a single LF, and a field with a line break is
    // quoted. The apostrophe goes inside the quotes, as the first character of the field.
    QTest::newRow("carriage return") << "\r\n=1" << "\"'\n=1\"" << "\"\n=1\"";
    // The delimiter and the quotes force quoting: the field is wrapped and each inner quote
    // doubled. The apostrophe again stands after the opening quote, where it is part of the text.
    QTest::newRow("formula with delimiter and quotes") << "=HYPERLINK(\"x\";\"y\")"
                                                       << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\""
                                                       << "\"=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
    // Only the first character decides, so an equals sign after a letter or a blank leaves the
    // text alone.
    QTest::newRow("equals later") << "a=1" << "a=1" << "a=1";
    QTest::newRow("blank first") << " =1" << " =1" << " =1";
    QTest::newRow("leading zero code") << "0012" << "0012" << "0012";
    QTest::newRow("empty") << "" << "" << "";
}

void TestGridExport::formulaLikeFieldsForSpreadsheets()
{
    QFETCH(QString, text);
    QFETCH(QString, spreadsheet);
    QFETCH(QString, fixed);
    QCOMPARE(plat::separatedTextField(text, u';', TextFileKind::Spreadsheet), spreadsheet);
    QCOMPARE(plat::separatedTextField(text, u';', TextFileKind::Fixed), fixed);
}

void TestGridExport::formulasNeverRunFromEitherExport()
{
    // The last text already starts with an apostrophe: the separated text keeps it without adding
    // a second, and the workbook drops it.
    const QList<QStringList> rows = {{"=1+2", "-5", "@x", "-1,250,000", "'=2+2"}};
    QTemporaryDir dir;

    const QString csv = dir.filePath("a.csv");
    plat::writeSeparatedText(csv, rows);
    // Without options the file takes the spreadsheet form: the mark, semicolons between fields,
    // and CR LF after the last row too.
    QCOMPARE(readAll(csv), kBom + "'=1+2;-5;'@x;-1,250,000;'=2+2\r\n");

    const QString book = dir.filePath("a.xlsx");
    plat::writeXlsx(book, rows, "Data", 0);
    const testsupport::XlsxBook x = testsupport::readXlsx(book);
    QVERIFY2(x.error.isEmpty(), qPrintable(x.error));
    QCOMPARE(x.cell("A1").kind, XlsxCell::Kind::Text);
    QCOMPARE(x.cell("A1").text, QString("=1+2"));
    // A plain signed number becomes a real number cell. The amount with thousands marks in D1
    // stays text, although the separated text lets it through as a number.
    QCOMPARE(x.cell("B1").kind, XlsxCell::Kind::Number);
    QCOMPARE(x.cell("B1").number, -5.0);
    QCOMPARE(x.cell("C1").kind, XlsxCell::Kind::Text);
    QCOMPARE(x.cell("C1").text, QString("@x"));
    QCOMPARE(x.cell("D1").kind, XlsxCell::Kind::Text);
    QCOMPARE(x.cell("D1").text, QString("-1,250,000"));
    QCOMPARE(x.cell("E1").text, QString("=2+2"));   // the grid's own apostrophe is dropped
    // This covers all the cells, including E1, whose kind is not compared above.
    for (const XlsxCell &c : x.cells)
        QVERIFY(c.kind != XlsxCell::Kind::Formula);
}

void TestGridExport::spreadsheetTextHasByteOrderMarkFixedTextStaysByteExact_data()
{
    // The two enums travel through the table as int and are cast back in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray utf8 = QString::fromUtf8("NIM;Nama\r\n0012;Dédé Müller\r\n\"a;b\";=1\r\n").toUtf8();
    // The same text as above in one byte per character, where UTF-8 needs two for é and ü. Neither
    // fixed form has a mark or an apostrophe before =1.
    const QByteArray latin1 = QString::fromUtf8("NIM;Nama\r\n0012;Dédé Müller\r\n\"a;b\";=1\r\n").toLatin1();
    QTest::newRow("spreadsheet") << int(TextFileKind::Spreadsheet) << int(QStringConverter::Utf8)
                                 << kBom + QString::fromUtf8("NIM;Nama\r\n0012;Dédé Müller\r\n\"a;b\";'=1\r\n").toUtf8();
    QTest::newRow("fixed") << int(TextFileKind::Fixed) << int(QStringConverter::Utf8) << utf8;
    QTest::newRow("fixed latin-1") << int(TextFileKind::Fixed) << int(QStringConverter::Latin1) << latin1;
}

void TestGridExport::spreadsheetTextHasByteOrderMarkFixedTextStaysByteExact()
{
    QFETCH(int, kind);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    TextExportOptions options;
    options.kind = TextFileKind(kind);
    options.encoding = QStringConverter::Encoding(encoding);
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.txt");
    plat::writeSeparatedText(path, {{"NIM", "Nama"}, {"0012", QString::fromUtf8("Dédé Müller")}, {"a;b", "=1"}},
                             options);
    QCOMPARE(readAll(path), bytes);

    // And it reads back: the mark dropped, the texts as they were (the apostrophe aside).
    if (options.kind == TextFileKind::Spreadsheet) {
        // Skips the three bytes of the mark and decodes the rest as UTF-8.
        const QList<QStringList> rows = testsupport::readSeparatedText(QString::fromUtf8(readAll(path).mid(3)));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], QStringList({"0012", QString::fromUtf8("Dédé Müller")}));
        // The quoted field comes back in one piece despite its semicolon. The apostrophe is part
        // of the stored text, so the reader returns it.
        QCOMPARE(rows[2], QStringList({"a;b", "'=1"}));
    }
}

// The usual mode of a new file is 0666 without the bits in the mask: 022 leaves 0644, and 002
// leaves 0664. Two masks are tried so that one fixed mode cannot pass for both.
void TestGridExport::filesGetTheProcessesUsualMode_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("002") << 002 << 0664;
}

void TestGridExport::filesGetTheProcessesUsualMode()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    QTemporaryDir dir;
    // Made after the temporary folder, so the mask does not touch that folder, and kept alive
    // until both files are written.
    const Umask umask(mode_t(mask & 0777));
    const QList<QStringList> rows = {{"NIM", "Nama"}, {"2021010001", "Adi"}};
    const QString csv = dir.filePath("a.csv");
    const QString book = dir.filePath("a.xlsx");
    plat::writeSeparatedText(csv, rows);
    plat::writeXlsx(book, rows);
    auto modeOf = [](const QString &path) {
        // The keyword struct is needed, because the function stat has the same name.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // modeOf() gives -1 when stat fails, which equals no expected mode. Comparing lists shows the
    // modes of both files in one failure.
    QCOMPARE(QList<int>({modeOf(csv), modeOf(book)}), QList<int>({mode, mode}));
}

void TestGridExport::failedWorkbookLeavesNothingAndKeepsTheOldFile()
{
    QTemporaryDir dir;
    QTemporaryDir temp;
    // The folder must exist before TMPDIR names it. Being declared last, this object is destroyed
    // first, so the variable is restored before the folder goes.
    const TempDir tempDir(temp.path());
    const QString path = dir.filePath("lama.xlsx");
    const QList<QStringList> fits = {{"NIM", "Nama"}, {"2021010001", "Adi"}};
    plat::writeXlsx(path, fits);
    // Kept as bytes, so that the later comparison notices even a rewrite with equal cells.
    const QByteArray old = readAll(path);

    // One column more than a sheet has: the library refuses it.
    QList<QStringList> tooWide = {QStringList()};
    // The loop includes 16384, which makes 16385 cells against a sheet's 16384 columns.
    for (int c = 0; c <= 16384; ++c)
        tooWide[0] << "x";
    // Written out as try and catch because the message is checked as well. QFAIL ends the test if
    // no error comes.
    try {
        plat::writeXlsx(path, tooWide);
        QFAIL("a sheet wider than a spreadsheet was written");
    } catch (const plat::Error &e) {
        // section() with 1 takes what follows the first blank line of the message; that part has
        // to name the path.
        QVERIFY2(e.message().section("\n\n", 1).startsWith("Cannot Create file " + path), qPrintable(e.message()));
    }
    // The old workbook must be unchanged to the byte, with no partial file beside it or in the
    // temporary folder.
    QCOMPARE(readAll(path), old);
    QCOMPARE(filesIn(dir.path()), QStringList{"lama.xlsx"});
    QCOMPARE(filesIn(temp.path()), QStringList());

    // A folder that is not there: nothing written, nothing left in the temporary folder.
    QVERIFY_THROWS_EXCEPTION(plat::Error, plat::writeXlsx(dir.filePath("tidak/ada.xlsx"), fits));
    // Checked again because the cause differs: these rows fit a sheet, and it is the target folder
    // that is absent.
    QCOMPARE(filesIn(temp.path()), QStringList());
}

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
