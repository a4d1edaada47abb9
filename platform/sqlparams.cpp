/*
 * Turns SQL written with named parameters into the numbered form PostgreSQL takes, in one pass
 * from left to right. parseNamedParams decides from the character at i what starts there; for a
 * quoted run, a comment or a cast it finds the end, through skipQuoted or skipDollarQuoted where
 * needed, and copies the run unread, so a colon inside it is not taken for a parameter. "select
 * :a, ':b', :A" becomes "select $1, ':b', $1" with the single name a.
 */
#include "platform/sqlparams.h"

namespace plat {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past a quoted run that starts at i (quote char q, doubled quote escapes it).
int skipQuoted(const QString &s, int i, QChar q, bool backslashEscapes)
{
    const int n = s.size();
    ++i;
    while (i < n) {
        const QChar c = s[i];
        if (backslashEscapes && c == QLatin1Char('\\') && i + 1 < n) {
            i += 2;
            continue;
        }
        if (c == q) {
            if (i + 1 < n && s[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

// "$tag$ ... $tag$": returns the index past the closing tag, or -1 when s[i] starts no tag.
int skipDollarQuoted(const QString &s, int i)
{
    const int n = s.size();
    int j = i + 1;
    while (j < n && isIdentChar(s[j]) && !s[j].isDigit())
        ++j;
    // A "$1" already in the text ends here: the scan takes no digits, so j stands on the 1 and not
    // on a second dollar.
    if (j >= n || s[j] != QLatin1Char('$'))
        return -1;
    if (j > i + 1 && s[i + 1].isDigit())
        return -1;
    // tag holds both dollars, as in "$$" or "$fn$", and the search starts past it, so the opening
    // tag cannot close itself.
    const QString tag = s.mid(i, j - i + 1);
    const int end = s.indexOf(tag, j + 1);
    return end < 0 ? n : end + tag.size();
}

} // namespace

ParsedSql parseNamedParams(const QString &sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        int end = -1;
        if (c == QLatin1Char('\'')) {
            // The E must stand alone to switch backslash escapes on; an e that ends a longer word
            // leaves the backslash an ordinary character.
            const bool escaped = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                && (i < 2 || !isIdentChar(sql[i - 2]));
            end = skipQuoted(sql, i, c, escaped);
        } else if (c == QLatin1Char('"')) {
            end = skipQuoted(sql, i, c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 0;
            end = i;
            while (end < n) {
                if (sql.mid(end, 2) == QLatin1String("/*")) {
                    ++depth;
                    end += 2;
                } else if (sql.mid(end, 2) == QLatin1String("*/")) {
                    end += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++end;
                }
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql[i - 1]))) {
            end = skipDollarQuoted(sql, i);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // Both colons are copied at once; one at a time, the second colon of x::text would be
            // read as the parameter :text.
            end = i + 2;
        } else if (c == QLatin1Char(':') && isIdentStart(next)) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int idx = -1;
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    idx = k;
                    break;
                }
            if (idx < 0) {
                out.names << name;
                idx = out.names.size() - 1;
            }
            out.text += QLatin1Char('$') + QString::number(idx + 1);
            i = j;
            continue;
        }
        if (end > i) {
            out.text += QStringView(sql).mid(i, end - i);
            i = end;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace plat
