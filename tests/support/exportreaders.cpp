#include "tests/support/exportreaders.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace testsupport {

namespace {

QByteArray unzipEntry(const QString &path, const QString &entry, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("unzip of %1 from %2 failed: %3 %4")
                     .arg(entry, path, p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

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
    const QByteArray sheet = err.isEmpty() ? unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &err) : QByteArray();
    const QByteArray styles = err.isEmpty() ? unzipEntry(path, QStringLiteral("xl/styles.xml"), &err) : QByteArray();
    if (!err.isEmpty())
        return book;
    QString ignored;   // a sheet of numbers only has no shared strings
    const QByteArray shared = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"), &ignored);

    for (QXmlStreamReader x(workbook); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
            book.sheetNames << x.attributes().value("name").toString();

    QStringList strings;
    for (QXmlStreamReader x(shared); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
            strings << textPieces(x);

    QMap<int, QString> customFormats;
    QList<int> xfFormats;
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
    auto formatOf = [&](int xf) {
        const int id = xfFormats.value(xf, 0);
        return customFormats.contains(id) ? customFormats.value(id) : builtInFormat(id);
    };

    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"c")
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
            cell.kind = XlsxCell::Kind::Number;
            cell.text = value;
            cell.number = value.toDouble();
        }
        book.cells.insert(ref, cell);
    }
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
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        any = true;
        if (quoted) {
            if (ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (ch == delimiter) {
            row << field;
            field.clear();
        } else if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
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

} // namespace testsupport
