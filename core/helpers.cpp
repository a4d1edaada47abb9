/*
 * Shared helpers for the forms: text and number conversion, amounts in Indonesian words, dates,
 * shared-query access, window lookup and a photo cache. The database helpers borrow the data
 * module's ZQueryRx, ZQueryRe and ZQueryRs and close the one they borrow before loading new SQL,
 * so a caller must not be reading rows from the same query. Text that is no number raises
 * plat::ConversionError in FormatThousands and StrToIntOrZero. The photo helpers write under
 * gFotoDir, which has to be set first.
 */
#include "core/helpers.h"

#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/safefile.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QFile>

// Only the message is put in capitals; the path keeps its case. A kind other than 0 or 1 shows
// nothing.
void ShowMessageWithPath(const QString &text, const QString &path, int kind)
{
    const QString shown = text.toUpper() + path;
    if (kind == 0)
        plat::dialogs().message(QStringLiteral("Warning"), shown, plat::MessageIcon::None);
    else if (kind == 1)
        plat::dialogs().message(QStringLiteral("Informasi"), shown, plat::MessageIcon::None);
}

void ShowMessageBox(const QString &text, int kind) { ShowMessageWithPath(text, QString(), kind); }

// Positions count from 1 and include both ends: 2 to 4 of ABCDEF gives BCD, since mid starts at 1
// and takes 3 characters.
QString TrimmedMid(const QString &text, int first, int last)
{
    if (last < first)
        return {};
    return text.mid(qMax(0, first - 1), last - first + 1).trimmed();
}

QString TextFrom(const QString &text, int start) { return text.mid(qMax(0, start - 1)); }
QString TextLeft(const QString &text, int n) { return text.left(qMax(0, n)); }

QString NewlinePrefixed(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n") + text;
}

QString ReplaceChar(const QString &text, QChar a, QChar b)
{
    QString s = text;
    s.replace(a, b);
    return s;
}

QString ReplaceCharsEqualTo(const QString &text, const QString &s, QChar c)
{
    if (s.size() != 1)
        return text;
    return ReplaceChar(text, s.at(0), c);
}

int CountCharPlusOne(const QString &text, QChar c) { return int(text.count(c)) + 1; }
int LastCommaPos(const QString &text) { return int(text.lastIndexOf(QLatin1Char(','))) + 1; }
QString FlagToYN(const QString &text) { return text.trimmed() == QLatin1String("1") ? QStringLiteral("Y") : QStringLiteral("N"); }
bool IsEditBlank(const QLineEdit *edit) { return edit->text().trimmed().isEmpty(); }

QString FormatThousands(const QString &amount)
{
    const QString t = amount.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    // Commas are not accepted, so text that is already grouped, such as 1,234, raises the error.
    // Either side of the dot may be missing, but not both: .5 passes, a lone dot does not.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = number.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw plat::ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(amount));
    const bool negative = m.captured(1) == QLatin1String("-");
    QString whole = m.captured(2);
    whole.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Up to 18 digits: a sum of amounts below 10^15 each, still exact as a 64-bit integer.
    if (whole.size() > 18)
        throw plat::ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(amount));
    // An amount carries four decimals; then a half rounds away from zero.
    QString frac = (m.captured(3) + QStringLiteral("00000")).left(5);
    // The fraction is rounded to four decimals first and to a whole number after that: 1234.49995
    // becomes 4999 + 1 = 5000 and so 1,235, while 1234.4999 stays 1,234.
    int frac4 = frac.left(4).toInt() + (frac.at(4).digitValue() >= 5 ? 1 : 0);
    qint64 value = whole.toLongLong();
    if (frac4 >= 5000)
        ++value;
    // Returns before the sign is added, so -0.3 shows as 0 and not as -0.
    if (value == 0)
        return QStringLiteral("0");
    QString digits = QString::number(value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString StripSeparators(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char('.'));
    return s;
}

namespace {
const char *const kDigitWords[] = {"nol ", "satu ", "dua ", "tiga ", "empat ", "lima ", "enam ",
                                   "tujuh ", "delapan ", "sembilan "};
const char *const kTeenWords[] = {"", "sebelas ", "dua belas ", "tiga belas ", "empat belas ",
                                  "lima belas ", "enam belas ", "tujuh belas ", "delapan belas ",
                                  "sembilan belas "};
} // namespace

// Takes the digits reversed, units first, so position r tells the place: r % 3 is 1 for units, 2
// for tens and 0 for hundreds of a group. The loop runs from the highest place down, and a step
// may still rewrite the word before it. For 15, passed as 51, position 2 yields "satu puluh "; the
// 5 then turns it into "lima belas " and adds no word of its own.
QString IntegerToWords(const QString &digits)
{
    const int n = int(digits.size());
    auto digitAt = [&](int r) { return r >= 1 && r <= n ? qMax(0, digits.at(r - 1).digitValue()) : 0; };
    QVector<QString> w(n + 2);
    for (int r = n; r >= 1; --r) {
        const int digit = digitAt(r);
        QString d;
        if (digit > 0)
            d = QLatin1String(kDigitWords[digit]);
        else if (n == 1)
            d = QLatin1String(kDigitWords[0]);
        QString s;
        if (digit != 0 && (r % 3) == 2 && r <= 17)
            s = QStringLiteral("puluh ");
        else if (digit != 0 && (r % 3) == 0 && r <= 18)
            s = QStringLiteral("ratus ");
        else if ((r % 3) == 1 && r >= 4 && r <= 19 && !(digitAt(r) == 0 && digitAt(r + 1) == 0 && digitAt(r + 2) == 0)) {
            // The scale word hangs on the units place of a group and is left out when all three
            // digits are zero: 1000000 reads "satu juta", without "ribu". Position 4 gives index
            // 0, position 19 index 5.
            static const char *const scales[] = {"ribu ", "juta ", "milyar ", "trilyun ", "bilyun ", "desiliyun "};
            s = QLatin1String(scales[(r - 4) / 3]);
        }
        if (r < n) {
            if (!d.isEmpty() && w[r + 1] == QLatin1String("satu puluh ")) {
                w[r + 1] = QLatin1String(kTeenWords[digit]);
                d.clear();
            }
            if (w[r + 1] == QLatin1String("satu puluh "))
                w[r + 1] = QStringLiteral("sepuluh ");
        }
        w[r] = d + s;
    }
    QString out;
    for (int r = n; r >= 1; --r) {
        if (w[r] == QLatin1String("satu ratus "))
            w[r] = QStringLiteral("seratus ");
        // "seribu" is used only when the thousands group is exactly 1; 21000 has a 2 at position 5
        // and stays "dua puluh satu ribu".
        if (r == 4 && w[r] == QLatin1String("satu ribu ") && digitAt(5) == 0 && digitAt(6) == 0)
            w[r] = QStringLiteral("seribu ");
        out += w[r];
    }
    return out;
}

// Reads the digits after the last comma one by one: 12,50 gives "koma lima nol". No comma, or one
// only as the first character, gives empty text.
QString DecimalsToWords(const QString &text)
{
    const int pos = LastCommaPos(text);
    if (pos < 2)
        return {};
    QString out;
    const QString tail = text.mid(pos - 1, 40);
    for (const QChar c : tail) {
        if (c == QLatin1Char(','))
            out += QStringLiteral("koma ");
        else if (c.isDigit() && c.digitValue() >= 0 && c.digitValue() <= 9)
            out += QLatin1String(kDigitWords[c.digitValue()]);
    }
    return out;
}

// Here the comma is the decimal mark and the dot groups thousands, the reverse of what
// FormatThousands writes. 1.250,50 splits into 1250, reversed to 0521 for IntegerToWords, and ,50:
// "seribu dua ratus lima puluh koma lima nol rupiah".
QString AmountToWords(const QString &amount)
{
    const QString decimals = DecimalsToWords(amount);
    const int comma = LastCommaPos(amount);
    QString whole = comma > 0 ? amount.left(comma - 1) : amount;
    whole.remove(QLatin1Char('.'));
    std::reverse(whole.begin(), whole.end());
    return IntegerToWords(whole) + decimals + QStringLiteral("rupiah ");
}

// Drops trailing zeros and the leading one: 12.50 gives 12.5, 0.50 gives .5 and 0 gives empty
// text. Text that is no number comes back trimmed.
QString UpToTwoDecimalsText(const QString &number)
{
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok)
        return number.trimmed();
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0")))
        s.remove(1, 1);
    return s;
}

qint64 StrToIntOrZero(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw plat::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

qint64 StrToIntOrZero2(const QString &text) { return StrToIntOrZero(text); }
quint8 ToByte(int value) { return quint8(value & 0xff); }
bool ByteToBool(quint8 value) { return value != 0; }
bool IsOne(quint8 value) { return value == 1; }
bool IsChecked(const QAbstractButton *box) { return box->isChecked(); }

QDateTime ServerNow()
{
    plat::Query *q = DM->ZQueryRx;
    q->close();
    q->setSql(QStringLiteral("select now() as jam"));
    q->open();
    const QDateTime now = q->field(QStringLiteral("jam")).asDateTime();
    q->close();
    return now;
}

// Year 1899 counts as no date, here and in DateOrNow.
QString DateTextOrEmpty(const QDateTime &dt)
{
    if (!dt.isValid() || dt.date().year() == 1899)
        return {};
    return dt.toString(QStringLiteral("dd/MM/yyyy"));
}

QDateTime DateOrNow(const QDateTime &dt)
{
    if (!dt.isValid() || dt.date().year() == 1899)
        return QDateTime::currentDateTime();
    return dt;
}

QDateTime FileTimeToDate(const QDateTime &fileTime)
{
    if (!fileTime.isValid())
        return {};
    QDateTime local = fileTime.toLocalTime();
    if (local.date().year() < 1980 || local.date().year() > 2107)
        return {};
    // File-system date and time: two-second steps.
    const QTime t = local.time();
    // An odd second is rounded down, 12:30:47 to 12:30:46, and milliseconds are dropped, so
    // compare file times only after both went through here.
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
}

void GetFileTimes(const QString &path, QDateTime &creation, QDateTime &lastAccess, QDateTime &lastWrite)
{
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw plat::Error(QStringLiteral("Files not found!"));
    // Not every file system records a creation time; the last metadata change is used instead.
    QDateTime born = fi.birthTime();
    if (!born.isValid())
        born = fi.metadataChangeTime();
    creation = FileTimeToDate(born);
    lastAccess = FileTimeToDate(fi.lastRead());
    lastWrite = FileTimeToDate(fi.lastModified());
}

// Leaves the query open on success, so the caller reads and closes it; on failure it is closed
// before the exception goes on.
void OpenQuery(plat::Query *query, const QString &sql, SqlParams params)
{
    query->close();
    query->setSql(sql);
    for (const auto &p : params)
        query->param(p.first).setValue(p.second);
    try {
        query->open();
    } catch (...) {
        query->close();
        throw;
    }
}

// Without a row the output keeps its old value, so the caller must give it a default first.
void QueryScalar(const QString &sql, QString &output, SqlParams params)
{
    plat::Query *q = DM->ZQueryRe;
    OpenQuery(q, sql, params);
    if (q->rowCount() > 0 && q->fieldCount() > 0)
        output = q->field(0).asString();
    q->close();
}

void ZeroEmptyParams(plat::Query &query)
{
    for (int i = 1; i < query.paramCount(); ++i)
        if (query.param(i).asString().isEmpty())
            query.param(i).setAsString(QStringLiteral("0"));
}

QWidget *FindMDIChild(QWidget *mainWindow, const QString &formName)
{
    if (!mainWindow)
        return nullptr;
    auto *area = mainWindow->findChild<QMdiArea *>();
    if (!area)
        return nullptr;
    const QString name = formName.trimmed();
    const auto subs = area->subWindowList();
    // Walks from the end of the list, which Qt gives in creation order by default, so the newest
    // window of that name wins.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        QWidget *w = (*it)->widget();
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

void CentreOnDesktop(QWidget *window)
{
    // Changing window flags can hide a visible window, so the caller shows it after this call. The
    // size has to be settled before the move, as the centre is taken from it.
    window->setWindowFlag(Qt::Dialog);
    window->setWindowState(Qt::WindowNoState);
    window->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

bool IsMDIChildOpen(QWidget *mainWindow, const QString &formName)
{
    return FindMDIChild(mainWindow, formName) != nullptr;
}

QString PgArrayText(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items) {
        // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
        // added for the quotes would be doubled too. Quoting each item keeps commas and braces
        // within it from splitting the array.
        item.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString CallServerFunction(const QString &sql, SqlParams params)
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(sql);
    for (const auto &p : params)
        q->param(p.first).setValue(p.second);
    q->open();
    const QString answer = (q->rowCount() > 0 && q->fieldCount() > 0) ? q->field(0).asString() : QString();
    q->close();
    return answer;
}

int ExecuteStatement(const QString &sql, SqlParams params, StatementRun how)
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(sql);
    for (const auto &p : params)
        q->param(p.first).setValue(p.second);
    try {
        if (how == StatementRun::Open)
            q->open();
        else
            q->execute();
    } catch (...) {
        q->close();
        throw;
    }
    const int changed = q->rowsAffected();
    q->close();
    return changed;
}

namespace {
QString SafePhotoPath(const QString &key)
{
    QString name = key;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    name.replace(unsafe, QStringLiteral("_"));
    // An empty key or one starting with a dot gets an underscore in front, so the file name is
    // neither empty nor hidden.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    return gFotoDir + name + QStringLiteral(".jpg");
}

void WritePhotoFile(const QString &path, const QByteArray &photo)
{
    plat::writeWholeFile(path, photo);
}
} // namespace

QString StaffPhotoPath(const QString &userName) { return SafePhotoPath(userName); }

void CacheStaffPhoto(const QString &userName, const QByteArray &photo)
{
    WritePhotoFile(StaffPhotoPath(userName), photo);
}

QString StudentPhotoPath(const QString &nim) { return SafePhotoPath(nim); }

void CacheStudentPhoto(const QString &nim, const QByteArray &photo)
{
    const QString path = StudentPhotoPath(nim);
    QFile existing(path);
    // Sizes are compared first so that the file is read only when they match; an unchanged photo
    // is then not written again.
    if (existing.size() == photo.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == photo)
        return;
    // Windows can refuse to replace a file that is still open.
    existing.close();
    WritePhotoFile(path, photo);
}
