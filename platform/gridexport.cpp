#include "platform/gridexport.h"

#include "platform/dberror.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {

// A spreadsheet cell holds at most this many characters.
constexpr int kMaxCellText = 32767;

Error cannotCreate(const QString &path)
{
    return Error(QStringLiteral("Cannot Create file ") + path);
}

// Plain numbers only: no leading zeros (numbers such as phone numbers stay text) and no more
// digits than a spreadsheet keeps exactly.
bool isPlainNumber(const QString &text, double *value)
{
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!re.match(text).hasMatch())
        return false;
    int digits = 0;
    for (QChar ch : text)
        digits += ch.isDigit() ? 1 : 0;
    if (digits > 15)
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

QString sheetNameFor(const QString &name)
{
    QString s = name;
    for (QChar &ch : s)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = u'_';
    return s.left(31);
}

} // namespace

QString separatedTextField(const QString &text, QChar delimiter)
{
    QString s = text;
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
            text += separatedTextField(row.at(c), options.delimiter);
        }
        text += QStringLiteral("\r\n");
    }
    QStringEncoder encoder(options.encoding);
    const QByteArray bytes = encoder.encode(text);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreate(path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw cannotCreate(path);
}

void writeXlsx(const QString &path, const QList<QStringList> &rows, const QString &sheetName,
               int titleRows)
{
    // The workbook is written beside the target and renamed over it once complete.
    QTemporaryFile tmp(QFileInfo(path).absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    if (!tmp.open())
        throw cannotCreate(path);
    tmp.close();
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());

    lxw_workbook *wb = workbook_new(tmpName.constData());
    if (!wb)
        throw cannotCreate(path);
    const QByteArray sheet = sheetNameFor(sheetName).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.isEmpty() ? nullptr : sheet.constData());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);

    int cols = 0;
    for (const QStringList &row : rows)
        cols = std::max(cols, int(row.size()));
    std::vector<int> widths(size_t(cols), 0);
    for (const QStringList &row : rows)
        for (int c = 0; c < row.size(); ++c)
            for (const QString &line : row.at(c).split(u'\n'))
                widths[size_t(c)] = std::max(widths[size_t(c)], int(line.size()));
    for (int c = 0; c < cols; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                             std::clamp(widths[size_t(c)] + 2, 6, 80), nullptr);

    for (int r = 0; r < rows.size() && ws; ++r) {
        lxw_format *fmt = r < titleRows ? bold : nullptr;
        const QStringList &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QString &t = row.at(c);
            if (t.isEmpty())
                continue;
            double number = 0;
            if (r >= titleRows && isPlainNumber(t, &number)) {
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), number, fmt);
                continue;
            }
            QString s = t.startsWith(u'\'') ? t.mid(1) : t;
            s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QByteArray utf8 = s.left(kMaxCellText).toUtf8();
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), fmt);
        }
    }

    if (workbook_close(wb) != LXW_NO_ERROR)
        throw cannotCreate(path);
    if (std::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0)
        throw cannotCreate(path);
}

} // namespace plat
