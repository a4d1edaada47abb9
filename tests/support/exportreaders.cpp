/*
 * Turns exported workbooks, separated text, rich text and PDFs back into plain values that a test
 * can compare. The readers share no state: workbooks and PDFs go through the external tools unzip
 * and pdftotext, which must be installed, while the other two formats are parsed in memory.
 * Nothing is thrown on failure; the workbook and rich text readers set an error beside whatever
 * they had read, so look at it before the values. A workbook is read in a fixed order, shared
 * strings and formats before cells, because the cells refer to both by index.
 */
#include "tests/support/exportreaders.h"

#include <QProcess>
#include <cctype>
#include <cstdlib>
#include <QXmlStreamReader>

namespace testsupport {

namespace {

// With -p unzip writes the entry to its standard output. A tool that cannot start, a crash and a
// non-zero exit, as for an entry that is not there, all set *error and give an empty result. On
// success *error is left untouched, so one string can serve several calls. The wait has no time
// limit.
QByteArray unzipEntry(const QString &path, const QString &entry, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("unzip of %1 from %2 failed: %3 %4")
                     .arg(entry, path, p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

// Number formats that a workbook may use by id without defining them. Other ids come back as a
// label, for example "builtin 14", so that a comparison shows the number.
QString builtInFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    default: return QStringLiteral("builtin %1").arg(id);
    }
}

// The text of the element the reader stands on, all its <t> pieces joined.
QString textPieces(QXmlStreamReader &x)
{
    // Copied, because name() is only a view of the current token. For a shared string made of two
    // runs, "ab" and "cd", the loop joins both and stops at the closing tag of this name, giving
    // "abcd".
    const QString end = x.name().toString();
    QString out;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            out += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return out;
}

} // namespace

XlsxBook readXlsx(const QString &path)
{
    XlsxBook book;
    QString &err = book.error;
    const QByteArray workbook = unzipEntry(path, QStringLiteral("xl/workbook.xml"), &err);
    // Each entry is fetched only while there is no error, so the first failure is the one
    // reported.
    const QByteArray sheet = err.isEmpty() ? unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &err) : QByteArray();
    const QByteArray styles = err.isEmpty() ? unzipEntry(path, QStringLiteral("xl/styles.xml"), &err) : QByteArray();
    if (!err.isEmpty())
        return book;
    QString ignored;   // a sheet of numbers only has no shared strings
    const QByteArray shared = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"), &ignored);

    for (QXmlStreamReader x(workbook); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
            book.sheetNames << x.attributes().value("name").toString();

    // Filled in file order, because a cell of type "s" holds only a position in this list.
    QStringList strings;
    for (QXmlStreamReader x(shared); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
            strings << textPieces(x);

    QMap<int, QString> customFormats;
    QList<int> xfFormats;
    // The style sheet also has xf elements under cellStyleXfs. Counting those would shift the
    // positions that the cells' "s" attributes refer to.
    bool inCellXfs = false;
    for (QXmlStreamReader x(styles); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"numFmt")
            customFormats.insert(x.attributes().value("numFmtId").toInt(),
                                 x.attributes().value("formatCode").toString());
        else if (x.isStartElement() && x.name() == u"cellXfs")
            inCellXfs = true;
        else if (x.isEndElement() && x.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && x.isStartElement() && x.name() == u"xf")
            xfFormats << x.attributes().value("numFmtId").toInt();
    }
    // From a cell's style index to its format text. A missing "s" reads as 0, the first xf, and an
    // index past the end falls back to format id 0. A format defined in the file wins over the
    // built-in one with the same id.
    auto formatOf = [&](int xf) {
        const int id = xfFormats.value(xf, 0);
        return customFormats.contains(id) ? customFormats.value(id) : builtInFormat(id);
    };

    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"col") {
            const auto a = x.attributes();
            // One col element may cover a range: min 2 and max 4 set the width for keys 1, 2 and
            // 3. A missing min reads as 0 and the loop does not run.
            for (int c = a.value("min").toInt(); c > 0 && c <= a.value("max").toInt(); ++c)
                book.columnWidths.insert(c - 1, a.value("width").toDouble());
            continue;
        }
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value("r").toString();
        const QString type = x.attributes().value("t").toString();
        XlsxCell cell;
        cell.numberFormat = formatOf(x.attributes().value("s").toInt());
        QString value;
        bool formula = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"f")
                formula = true;
            else if (x.isStartElement() && x.name() == u"v")
                value = x.readElementText();
            else if (x.isStartElement() && x.name() == u"is")
                value = textPieces(x);
            else if (x.isEndElement() && x.name() == u"c")
                break;
        }
        // Checked before the type, since a formula cell may also carry one. The text is the stored
        // result as written in the file, and number stays 0.
        if (formula) {
            cell.kind = XlsxCell::Kind::Formula;
            cell.text = value;
        } else if (type == u"s") {
            cell.kind = XlsxCell::Kind::Text;
            cell.text = strings.value(value.toInt());
        } else if (type == u"inlineStr" || type == u"str") {
            cell.kind = XlsxCell::Kind::Text;
            cell.text = value;
        } else {
            // Takes the remaining types and cells without a value. An empty styled cell has number
            // 0 too, but its text is empty, which tells it from a written 0.
            cell.kind = XlsxCell::Kind::Number;
            cell.text = value;
            cell.number = value.toDouble();
        }
        book.cells.insert(ref, cell);
    }
    // Cells read before the malformed place remain in the book.
    if (x.hasError())
        err = QStringLiteral("sheet1.xml: ") + x.errorString();
    return book;
}

QList<QStringList> readSeparatedText(const QString &text, QChar delimiter)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // True once the current line has a character. "a;b" and "a;b" with a line feed both give one
    // row, an empty text gives none, and an empty line in between gives a row with one empty
    // field.
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        any = true;
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and the extra step skips
            // its second half. This test has to come before the one for the closing quote.
            if (ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"' && field.isEmpty()) {
            // A quote opens a quoted field only where the field is still empty; further in it is
            // an ordinary character.
            quoted = true;
        } else if (ch == delimiter) {
            row << field;
            field.clear();
        } else if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // The line feed that follows ends the row. A CR on its own is kept as text, and inside
            // quotes this branch is not reached, so both characters stay.
            continue;
        } else if (ch == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += ch;
        }
    }
    if (any) {
        row << field;
        rows << row;
    }
    return rows;
}

RtfDocument readRtf(const QByteArray &rtf)
{
    RtfDocument doc;
    if (!rtf.startsWith("{\\rtf1")) {
        doc.error = QStringLiteral("no {\\rtf1 at the start");
        return doc;
    }
    // Per group: skipping its text (a destination), and the font table.
    struct Group {
        bool skip = false;
        bool fontTable = false;
        bool fontAlt = false;   // {\*\falt ...} inside a font's entry
    };
    QList<Group> stack;
    QString fontName, altName;
    RtfParagraph para;   // the one being read
    int page = 0;
    int skipChars = 0;   // the stand-ins after \uN
    // All text passes through here and goes to the font name, the alternative name or the
    // document, depending on the innermost group.
    auto put = [&](const QString &t) {
        if (stack.isEmpty() || t.isEmpty())
            return;
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        // Tested before skip, because the \* in front of \falt has already marked the group as
        // skipped.
        if (stack.last().fontAlt)
            altName += t;
        else if (stack.last().skip)
            return;
        else if (stack.last().fontTable)
            fontName += t;
        else {
            doc.text += t;
            para.text += t;
        }
    };
    auto inBody = [&] { return !stack.isEmpty() && !stack.last().skip && !stack.last().fontTable; };
    qsizetype i = 0;
    bool ended = false;
    while (i < rtf.size()) {
        const char c = rtf.at(i);
        if (ended) {
            if (!QChar(c).isSpace()) {
                doc.error = QStringLiteral("text after the document's last brace");
                return doc;
            }
            ++i;
            continue;
        }
        if (c == '{') {
            // A nested group starts with its parent's state, so everything inside a skipped group
            // is skipped too. Closing it brings the parent's state back.
            stack.append(stack.isEmpty() ? Group() : stack.last());
            ++i;
        } else if (c == '}') {
            if (stack.isEmpty()) {
                doc.error = QStringLiteral("a closing brace without its group");
                return doc;
            }
            // In {\f0 Arial{\*\falt Helvetica};} the inner brace must not end the entry; the outer
            // one stores "Arial" and "Helvetica" together, which keeps both lists in step. The
            // table's own brace then finds the name empty and adds nothing.
            if (stack.last().fontTable && !stack.last().fontAlt && !fontName.isEmpty()) {
                doc.fonts.append(fontName.trimmed().chopped(fontName.trimmed().endsWith(u';') ? 1 : 0));
                doc.fontAlternatives.append(altName.trimmed());
                fontName.clear();
                altName.clear();
            }
            stack.removeLast();
            ended = stack.isEmpty();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size())
                break;
            const char n = rtf.at(i);
            if (n == '\\' || n == '{' || n == '}') {
                put(QString(QChar(n)));
                ++i;
                continue;
            }
            if (n == '*') {
                // Only the text is dropped. Control words in the group are still handled, so a \do
                // after \* is counted.
                if (!stack.isEmpty())
                    stack.last().skip = true;
                ++i;
                continue;
            }
            if (n == '\'') {
                // The two hex digits become the character with that code, with no code page
                // applied. The step of 3 passes the quote mark and both digits.
                put(QString(QChar(rtf.mid(i + 1, 2).toInt(nullptr, 16))));
                i += 3;
                continue;
            }
            qsizetype j = i;
            while (j < rtf.size() && std::isalpha(uchar(rtf.at(j))))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            qsizetype k = j;
            if (k < rtf.size() && (rtf.at(k) == '-' || std::isdigit(uchar(rtf.at(k)))))
                ++k;
            while (k < rtf.size() && std::isdigit(uchar(rtf.at(k))))
                ++k;
            const QByteArray arg = rtf.mid(j, k - j);
            // One blank after a control word belongs to the word and is not text: "\sb120 Text"
            // gives the word sb, the argument 120 and "Text". A word without a number has an empty
            // argument, which reads as 0.
            i = k < rtf.size() && rtf.at(k) == ' ' ? k + 1 : k;
            if (stack.isEmpty())
                continue;
            Group &g = stack.last();
            if (word == "fonttbl")
                g.fontTable = true;
            else if (word == "falt" && g.fontTable)
                g.fontAlt = true;
            else if (word == "pict") {
                g.skip = true;
                ++doc.pictures;
            } else if (word == "do") {
                g.skip = true;
                ++doc.drawings;
            } else if (word == "colortbl" || word == "info" || word == "stylesheet")
                g.skip = true;
            else if (word == "brdrt" || word == "brdrb" || word == "brdrl" || word == "brdrr")
                ++doc.borders;
            else if (word == "par") {
                put(QStringLiteral("\n"));
                if (inBody()) {
                    // The page is taken when the paragraph ends, so a break inside it counts. Only
                    // text and lines are cleared afterwards, because rich text carries spacing,
                    // tabs and frame over to the next paragraph until \pard.
                    para.page = page;
                    doc.paragraphs.append(para);
                    para.text.clear();
                    para.lines = 1;
                }
            } else if (word == "line") {
                put(QStringLiteral("\n"));
                if (inBody())
                    ++para.lines;
            } else if (word == "tab")
                put(QStringLiteral("\t"));
            else if (word == "page" || word == "sect") {
                put(QStringLiteral("\f"));
                if (inBody())
                    ++page;
            } else if (word == "pard") {
                // Resets the formatting but keeps the text already collected for this paragraph.
                const QString text = para.text;
                para = RtfParagraph();
                para.text = text;
            } else if (word == "sb")
                para.spaceBefore = arg.toInt();
            else if (word == "sl")
                para.lineHeight = std::abs(arg.toInt());
            else if (word == "posy") {
                para.frameTop = arg.toInt();
                ++doc.frames;
            } else if (word == "absh")
                para.frameHeight = std::abs(arg.toInt());
            else if (word == "tx")
                para.tabStops.append(arg.toInt());
            else if (word == "paperh")
                doc.paperHeight = arg.toInt();
            else if (word == "paperw")
                doc.paperWidth = arg.toInt();
            else if (word == "margl")
                doc.leftMargin = arg.toInt();
            else if (word == "margr")
                doc.rightMargin = arg.toInt();
            else if (word == "margt")
                doc.topMargin = arg.toInt();
            else if (word == "margb")
                doc.bottomMargin = arg.toInt();
            else if (word == "u") {
                // The argument is a signed 16-bit number, so -3913 stands for 61623, which is
                // U+F0B7. The character is put before skipChars is set, or it would be swallowed
                // itself.
                put(QString(QChar(ushort(qint16(arg.toInt())))));
                skipChars = 1;
            }
        } else if (c == '\r' || c == '\n') {
            // Line breaks in the file's source are not text; only \par and \line make new lines.
            ++i;
        } else {
            put(QString(QChar(uchar(c))));
            ++i;
        }
    }
    // Also covers a file that stops early, for example right after a backslash. The text read so
    // far is still returned.
    if (!ended)
        doc.error = QStringLiteral("%1 group(s) left open").arg(stack.size());
    return doc;
}

QStringList textLines(const QString &text)
{
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines.append(l.simplified());
    return lines;
}

QStringList readPdfLines(const QString &path)
{
    QProcess p;
    // -layout keeps words that stand side by side on the page on one line, and "-" sends the text
    // to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext of %1 failed: %2 %3>")
                    .arg(path, p.errorString(), QString::fromUtf8(p.readAllStandardError()))};
    return textLines(QString::fromUtf8(p.readAllStandardOutput()));
}

} // namespace testsupport
