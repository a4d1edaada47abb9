/*
 * Quotes and joins the fields while the text is still Unicode and converts it to bytes once, at
 * the end. The finished bytes are then handed over for writing in a single call.
 */
#include "platform/krsbillingfile.h"

#include "platform/gridexport.h"

namespace plat {

namespace krs_billing_file {
// Windows-1252 bytes 0x80 .. 0x9F; 0 where the code page has no character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteOf(char32_t c)
{
    // U+0080 to U+009F are not let through: they fall to the table search, match nothing there and
    // become "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The euro sign U+20AC sits at index 0 and so becomes byte 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return char(0x80 + i);
    return '?';
}

QString field(QString text)
{
    if (!text.contains(u';'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return u'"' + text + u'"';
}
} // namespace krs_billing_file

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        out.append(krs_billing_file::byteOf(c));
    return out;
}

QByteArray krsBillingFileBytes(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &text : row)
            fields << krs_billing_file::field(text);
        lines << fields.join(u';');
    }
    // join puts CR LF between lines, so the last line needs its own; without rows the file is
    // empty.
    return toWindows1252(lines.join(QStringLiteral("\r\n")) + (lines.isEmpty() ? QString() : QStringLiteral("\r\n")));
}

void writeKrsBillingFile(const QString &path, const QList<QStringList> &rows)
{
    writeWholeFile(path, krsBillingFileBytes(rows));
}

} // namespace plat
