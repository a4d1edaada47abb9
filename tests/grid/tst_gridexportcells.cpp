// A grid's exports read back cell by cell and compared with a plain definition over generated
// grids: which rows and columns go out (hidden columns and the rows of height 0 left out when
// asked; the title rows always), and what each cell becomes: in separated text the text with
// CR LF as LF, behind an apostrophe for a spreadsheet when it would run as a formula; in a
// workbook a number below the titles when it is a plain number of at most 15 digits, else
// the text (a leading apostrophe dropped), nothing for an empty text.

#include "platform/gridexport.h"
#include "platform/stringgrid.h"
#include "tests/support/exportreaders.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace exportcells_test {

enum class Sort { Text, Number, Formula, NumberLike };

struct Sample {
    const char *text;
    Sort sort;
};

// Texts a list shows, each with what a spreadsheet and a workbook make of it.
const Sample kSamples[] = {
    {"", Sort::Text},
    {"Adi Saputra", Sort::Text},
    {"Dédé; Müller", Sort::Text},
    {"kata \"kutip\"", Sort::Text},
    {"baris\r\nkedua", Sort::Text},
    {"baris\nkedua", Sort::Text},
    {"0012345", Sort::Text},              // a NIM keeps its zeros
    {"1,250,000", Sort::NumberLike},      // shown with separators: text in a workbook
    {"3.5", Sort::Number},
    {"-45", Sort::Number},
    {"0", Sort::Number},
    {"123456789012345", Sort::Number},    // 15 digits
    {"1234567890123456", Sort::Text},     // 16: an identity number, not a number
    {"-1,250,000", Sort::NumberLike},
    {"+3.5", Sort::NumberLike},
    {"=SUM(A1:A3)", Sort::Formula},
    {"-abc", Sort::Formula},
    {"+62 812 345", Sort::Formula},
    {"@x", Sort::Formula},
    {"'kutip", Sort::Text},
    {"12/08/2026", Sort::Text},
    {".5", Sort::NumberLike},
};

QString columnName(int c)
{
    QString s;
    for (++c; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


class TestGridExportCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportsHoldTheShownCells();
};

void TestGridExportCells::exportsHoldTheShownCells()
{
    QRandomGenerator rng(777);
    QTemporaryDir dir;
    QStringList differ;
    for (int round = 0; round < 30 && differ.isEmpty(); ++round) {
        const int titleRows = 1 + round % 2;
        const int cols = 1 + int(rng.bounded(6));
        const int dataRows = round % 7 == 0 ? 0 : 1 + int(rng.bounded(6));
        const bool skipHidden = round % 3 != 0;
        plat::StringGrid grid;
        QStringList titles;
        for (int c = 0; c < cols; ++c)
            titles << QStringLiteral("Kolom %1").arg(c);
        grid.initList(titles);  // the empty list: one blank data row of height 0
        grid.setFixedRows(titleRows);
        if (titleRows == 2)
            for (int c = 0; c < cols; ++c)
                grid.setCell(c, 1, QStringLiteral("sub %1").arg(c));
        std::vector<std::vector<int>> sample;  // per data row, the sample of each column
        for (int i = 0; i < dataRows; ++i) {
            const int r = grid.addRow();
            sample.emplace_back();
            for (int c = 0; c < cols; ++c) {
                sample.back().push_back(int(rng.bounded(int(std::size(kSamples)))));
                grid.setCell(c, r, QString::fromUtf8(kSamples[sample.back().back()].text));
            }
            if (rng.bounded(4) == 0)
                grid.setRowHeight(r, 0);
        }
        std::vector<bool> hidden(size_t(cols), false);
        for (int c = 0; c < cols; ++c)
            if (rng.bounded(3) == 0) {
                grid.hideColumn(c);
                hidden[size_t(c)] = true;
            }

        // The plain rows: every title row, then the data rows (the empty list's blank row
        // too) unless they are of height 0 and hidden ones are left out.
        QList<QStringList> expected;
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (r >= titleRows && skipHidden && grid.rowHeight(r) == 0)
                continue;
            QStringList line;
            for (int c = 0; c < cols; ++c)
                if (!skipHidden || !hidden[size_t(c)])
                    line << grid.cell(c, r);
            expected << line;
        }

        for (const plat::TextFileKind kind : {plat::TextFileKind::Spreadsheet, plat::TextFileKind::Fixed}) {
            plat::TextExportOptions options;
            options.kind = kind;
            options.skipHidden = skipHidden;
            options.delimiter = round % 4 == 1 ? u',' : u';';
            const QString path = dir.filePath(QStringLiteral("daftar.csv"));
            grid.exportText(path, options);
            QByteArray bytes = readAll(path);
            const bool bom = bytes.startsWith("\xEF\xBB\xBF");
            if (bom != (kind == plat::TextFileKind::Spreadsheet))
                differ << QStringLiteral("round %1: byte-order mark %2").arg(round).arg(bom);
            if (bom)
                bytes = bytes.mid(3);
            const QList<QStringList> read = testsupport::readSeparatedText(QString::fromUtf8(bytes), options.delimiter);
            QList<QStringList> want;
            for (const QStringList &line : expected) {
                QStringList fields;
                for (QString t : line) {
                    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    bool formula = false;
                    for (const Sample &s : kSamples)
                        if (QString::fromUtf8(s.text) == t)
                            formula = s.sort == Sort::Formula;
                    fields << (kind == plat::TextFileKind::Spreadsheet && formula ? QLatin1Char('\'') + t : t);
                }
                // A line without fields reads as one empty field, as any reader would.
                want << (fields.isEmpty() ? QStringList{QString()} : fields);
            }
            if (read != want)
                differ << QStringLiteral("round %1, %2 text: read %3 / %4").arg(round).arg(int(kind))
                              .arg(QDebug::toString(read), QDebug::toString(want));
        }

        const QString book = dir.filePath(QStringLiteral("daftar.xlsx"));
        grid.exportXlsx(book, skipHidden);
        const testsupport::XlsxBook x = testsupport::readXlsx(book);
        if (!x.error.isEmpty()) {
            differ << x.error;
            break;
        }
        int cellsWanted = 0;
        for (int r = 0; r < expected.size(); ++r) {
            for (int c = 0; c < expected[r].size(); ++c) {
                const QString t = expected[r][c];
                const QString ref = columnName(c) + QString::number(r + 1);
                const testsupport::XlsxCell cell = x.cell(ref);
                Sort sort = Sort::Text;
                for (const Sample &s : kSamples)
                    if (QString::fromUtf8(s.text) == t)
                        sort = s.sort;
                bool same;
                if (t.isEmpty()) {
                    same = cell.kind == testsupport::XlsxCell::Kind::None;
                } else if (r >= titleRows && sort == Sort::Number) {
                    same = cell.kind == testsupport::XlsxCell::Kind::Number && cell.number == t.toDouble();
                } else {
                    QString text = t.startsWith(u'\'') ? t.mid(1) : t;
                    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    same = cell.kind == testsupport::XlsxCell::Kind::Text && cell.text == text;
                }
                cellsWanted += t.isEmpty() ? 0 : 1;
                if (!same)
                    differ << QStringLiteral("round %1, workbook %2 (\"%3\"): kind %4 \"%5\"").arg(round).arg(ref, t)
                                  .arg(int(cell.kind)).arg(cell.text);
            }
        }
        if (x.cells.size() != cellsWanted)
            differ << QStringLiteral("round %1: workbook has %2 cells, %3 wanted").arg(round).arg(x.cells.size()).arg(cellsWanted);
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 8).join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestGridExportCells)

} // namespace exportcells_test
#include "tst_gridexportcells.moc"
