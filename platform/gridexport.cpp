/*
 * Turns rows into a delimited text file or a one-sheet workbook. Both are complete as bytes in
 * memory before a single writeWholeFile call takes them to the target, so a failure while building
 * them never touches it. Delimited text goes field by field through separatedTextField, which also
 * applies the formula check. Plain rows for a workbook become cells first and then take the route
 * of ready-made cells: library, temporary file, bytes. Library errors while writing cells or
 * closing become exceptions.
 */
#include "platform/gridexport.h"

#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/xlsxlib.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// A spreadsheet cell holds at most this many characters, a sheet name at most 31.
constexpr int kMaxCellText = 32767;
constexpr int kMaxSheetName = 31;

Error cannotCreate(const QString &path, const QString &reason = {})
{
    return Error(CannotCreateFileText(path, reason));
}

// The workbook library's functions: writeXlsx loads the library before anything calls them.
const XlsxLib &xl()
{
    QString failure;
    const XlsxLib *lib = xlsxlib(&failure);
    Q_ASSERT(lib);
    return *lib;
}

Error libraryFailed(const QString &path, lxw_error error)
{
    return cannotCreate(path, QString::fromUtf8(xl().lxw_strerror(error)));
}

// Plain numbers only: no leading zeros (numbers such as phone numbers stay text) and no more
// digits than a spreadsheet keeps exactly.
bool isPlainNumber(const QString &text, double *value)
{
    // "0", "-12" and "0.5" pass; "0812", "+5", "1,250" and ".5" do not and stay text.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!re.match(text).hasMatch())
        return false;
    int digits = 0;
    for (QChar ch : text)
        digits += ch.isDigit() ? 1 : 0;
    // Digits on both sides of the point count: "1234567890123.45" has 15 and becomes a number,
    // while one digit more keeps it text.
    if (digits > 15)
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

// A number as people write one here: optional sign, "," between thousands, "." before decimals.
bool isNumberText(const QString &text)
{
    // Commas must split off groups of three: "1,250,000" matches, "1,25" does not.
    static const QRegularExpression re(QStringLiteral(
        "^[+-]?(?:(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    return re.match(text).hasMatch();
}

// The library's workbook, closed (and so freed) on every way out. Closing writes the file,
// which the caller then removes when anything failed.
class Workbook {
public:
    explicit Workbook(lxw_workbook *wb) : m_wb(wb) {}
    ~Workbook()
    {
        if (m_wb)
            xl().workbook_close(m_wb);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_wb; }
    // The pointer is cleared before the library call so that the destructor cannot close the same
    // workbook a second time. Call this once; get() returns null afterwards.
    lxw_error close()
    {
        lxw_workbook *wb = m_wb;
        m_wb = nullptr;
        return xl().workbook_close(wb);
    }

private:
    lxw_workbook *m_wb;
};

// Formats by bold and number format, made once per workbook.
class Formats {
public:
    Formats(lxw_workbook *wb, const QString &path) : m_wb(wb), m_path(path) {}

    lxw_format *get(bool bold, const QString &numberFormat)
    {
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
        auto it = m_formats.constFind(key);
        if (it != m_formats.constEnd())
            return *it;
        // The workbook owns the format, so the pointers kept here hold only until it is closed.
        lxw_format *f = xl().workbook_add_format(m_wb);
        if (!f)
            throw cannotCreate(m_path, QStringLiteral("no cell format"));
        if (bold)
            xl().format_set_bold(f);
        if (!numberFormat.isEmpty())
            xl().format_set_num_format(f, numberFormat.toUtf8().constData());
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QString m_path;
    QHash<QString, lxw_format *> m_formats;
};

// Sets the column widths in a first pass over the rows and writes the cells in a second. Rows may
// differ in length; the longest one gives the number of columns. The first library error throws,
// leaving the workbook for the caller's Workbook object to close.
void writeSheet(lxw_worksheet *ws, Formats &formats, const SheetRows &rows, int titleRows,
                const QString &path)
{
    auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR)
            throw libraryFailed(path, e);
    };

    int cols = 0;
    for (const auto &row : rows)
        cols = std::max(cols, int(row.size()));
    std::vector<int> widths(size_t(cols), 0);
    // The longest line of a cell counts, not its whole text. Number cells are measured by their
    // text as well, so one without text does not widen its column.
    for (const auto &row : rows)
        for (int c = 0; c < row.size(); ++c)
            for (const QString &line : row.at(c).sizesColumn ? row.at(c).text.split(u'\n') : QStringList())
                widths[size_t(c)] = std::max(widths[size_t(c)], int(line.size()));
    // Two characters of room are added and the result is held between 6 and 80: a longest line of
    // 10 gives 12, an empty column 6, and a line of 200 gives 80.
    for (int c = 0; c < cols; ++c)
        check(xl().worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                                   std::clamp(widths[size_t(c)] + 2, 6, 80), nullptr));

    for (int r = 0; r < rows.size(); ++r) {
        const bool bold = r < titleRows;
        const auto &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const SheetCell &cell = row.at(c);
            // An infinite or NaN number falls through and is written as the cell's text.
            if (cell.number && std::isfinite(*cell.number)) {
                check(xl().worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *cell.number,
                                             formats.get(bold, cell.numberFormat)));
                continue;
            }
            if (cell.text.isEmpty())
                continue;
            QString s = cell.text;
            s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QByteArray utf8 = s.left(kMaxCellText).toUtf8();
            check(xl().worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(),
                                         formats.get(bold, {})));
        }
    }
}

} // namespace

bool looksLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        // A leading sign alone does not decide: "-5" is a number, "-A1" is not. The other starts
        // never match the number pattern, so they count as formulas.
        return !isNumberText(text);
    default:
        return false;
    }
}

QString separatedTextField(const QString &text, QChar delimiter, TextFileKind kind)
{
    QString s = text;
    // The apostrophe goes in before the quoting and so lands inside the quotes: with ";" as
    // delimiter, =A1;B1 becomes "'=A1;B1".
    if (kind == TextFileKind::Spreadsheet && looksLikeFormula(s))
        s.prepend(u'\'');
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!s.contains(delimiter) && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

void writeSeparatedText(const QString &path, const QList<QStringList> &rows,
                        const TextExportOptions &options)
{
    QString text;
    for (const QStringList &row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += options.delimiter;
            text += separatedTextField(row.at(c), options.delimiter, options.kind);
        }
        text += QStringLiteral("\r\n");
    }
    QStringEncoder encoder(options.encoding, options.kind == TextFileKind::Spreadsheet
                                                 ? QStringConverter::Flag::WriteBom
                                                 : QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(text);
    if (options.kind == TextFileKind::Spreadsheet && text.isEmpty()
        && options.encoding == QStringConverter::Utf8)
        bytes = QByteArray("\xEF\xBB\xBF");   // the encoder writes its mark only with text

    writeWholeFile(path, bytes);
}

QString xlsxSheetName(const QString &name)
{
    QString s = name;
    for (QChar &ch : s)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = u'_';
    auto trimApostrophes = [](QString &t) {
        while (t.startsWith(u'\''))
            t.remove(0, 1);
        while (t.endsWith(u'\''))
            t.chop(1);
    };
    trimApostrophes(s);
    // The limit counts characters, not UTF-16 units: never cut a surrogate pair.
    int chars = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i).isLowSurrogate())
            continue;
        if (++chars > kMaxSheetName) {
            s.truncate(i);
            break;
        }
    }
    // The cut can leave an apostrophe at the end that stood inside the name before, so both ends
    // are trimmed again.
    trimApostrophes(s);
    return s;
}

void writeXlsx(const QString &path, const SheetRows &rows, const QString &sheetName, int titleRows)
{
    // The library writes to a private file; its bytes then go to the target the way every
    // other export is written, so the workbook gets the same file mode and replaces an older
    // file only when complete.
    QString failure;
    if (!xlsxlib(&failure))
        throw cannotCreate(path, QStringLiteral("the workbook library cannot be loaded: ") + failure);
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/ruvolinta-xlsx-XXXXXX"));
    if (!tmp.open())
        throw cannotCreate(path, tmp.errorString());
    // Closing keeps the file and its name for the library to open itself; tmp removes the file
    // when it goes out of scope, on failure as well.
    tmp.close();
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());

    {
        // The inner scope makes sure the workbook is closed before tmp removes its file, also when
        // an exception passes through.
        Workbook wb(xl().workbook_new(tmpName.constData()));
        if (!wb.get())
            throw cannotCreate(path, QStringLiteral("no workbook"));
        QByteArray sheet = xlsxSheetName(sheetName).toUtf8();
        if (!sheet.isEmpty() && xl().workbook_validate_sheet_name(wb.get(), sheet.constData()) != LXW_NO_ERROR)
            sheet.clear();   // a name the library still refuses: its default name
        lxw_worksheet *ws = xl().workbook_add_worksheet(wb.get(), sheet.isEmpty() ? nullptr : sheet.constData());
        if (!ws)
            throw cannotCreate(path, QStringLiteral("no worksheet"));
        Formats formats(wb.get(), path);
        writeSheet(ws, formats, rows, titleRows, path);
        // Closed explicitly because the library writes the file at this point and the destructor
        // would drop the error.
        const lxw_error closed = wb.close();
        if (closed != LXW_NO_ERROR)
            throw libraryFailed(path, closed);
    }

    QFile book(tmp.fileName());
    if (!book.open(QIODevice::ReadOnly))
        throw cannotCreate(path, book.errorString());
    const QByteArray bytes = book.readAll();
    book.close();
    writeWholeFile(path, bytes);
}

void writeXlsx(const QString &path, const QList<QStringList> &rows, const QString &sheetName,
               int titleRows)
{
    SheetRows cells;
    cells.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QList<SheetCell> line;
        line.reserve(rows.at(r).size());
        for (const QString &t : rows.at(r)) {
            SheetCell cell;
            double number = 0;
            // Title rows stay text even when they hold a number such as "2024".
            if (r >= titleRows && isPlainNumber(t, &number))
                cell.number = number;
            // The number test saw the apostrophe, so "'123" failed it and is written as the text
            // 123; only one apostrophe is dropped. Numbers keep their text too, since writeSheet
            // takes the column width from it.
            cell.text = t.startsWith(u'\'') ? t.mid(1) : t;
            line.append(std::move(cell));
        }
        cells.append(std::move(line));
    }
    writeXlsx(path, cells, sheetName, titleRows);
}

} // namespace plat
