/*
 * Turns the text a row source holds for a cell into typed values. A Field keeps just the source
 * pointer, row and column and asks anew on each call, so the source must outlive it and its rows
 * must stay put. value() picks the conversion from the field's type; except for asBytes(), the
 * conversions work from asString().
 */
#include "platform/rowsource.h"

#include "platform/dberror.h"

#include <QRegularExpression>

namespace plat {

int RowSource::fieldIndex(const QString &name) const
{
    const int n = fieldCount();
    // With duplicate names the leftmost column wins.
    for (int i = 0; i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QByteArrayView RowSource::utf8(int row, int col, QByteArray &scratch) const
{
    scratch = text(row, col).toUtf8();
    return scratch;
}

bool Field::isNull() const { return m_src->isNull(m_row, m_col); }
QString Field::name() const { return m_src->fieldName(m_col); }
QString Field::asString() const { return m_src->text(m_row, m_col); }

qint64 Field::asInteger() const
{
    const QString t = asString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Whole numbers go first because a double holds them all exactly only up to 2^53. The double
    // below serves text such as "12.7", which rounds to 13.
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        return v;
    if (t == QLatin1String("t") || t == QLatin1String("true"))
        return 1;
    if (t == QLatin1String("f") || t == QLatin1String("false"))
        return 0;
    const double d = t.toDouble(&ok);
    if (ok)
        return qRound64(d);
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(t));
}

double Field::asFloat() const
{
    const QString t = asString().trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
    return d;
}

bool Field::asBoolean() const
{
    const QString t = asString().trimmed().toLower();
    return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1")
        || t == QLatin1String("y");
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    QString t = asString().trimmed();
    if (t.isEmpty())
        return {};
    // Server forms: "2024-05-01", "2024-05-01 13:45:00", "...+07", "13:45:00".
    if (m_src->fieldType(m_col) == FieldType::Time)
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss")));
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // "+07" style offsets: ISO wants "+07:00".
        static const QRegularExpression shortOffset(QStringLiteral("([+-]\\d\\d)$"));
        // "2024-05-01 13:45:00+07" becomes "2024-05-01T13:45:00+07:00". A plain date, whose "-01"
        // the pattern would also match, has already been parsed above.
        QString fixed = t;
        fixed.replace(shortOffset, QStringLiteral("\\1:00"));
        fixed.replace(QLatin1Char(' '), QLatin1Char('T'));
        dt = QDateTime::fromString(fixed, Qt::ISODateWithMs);
    }
    if (!dt.isValid()) {
        // Last resort: keeps the day from the first ten characters and drops the rest, giving
        // midnight.
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    // Text with an offset is turned into local time, so asDate() can give the neighbouring day.
    if (dt.timeSpec() != Qt::LocalTime && dt.isValid())
        dt = dt.toLocalTime();
    return dt;
}

QDate Field::asDate() const { return asDateTime().date(); }
QByteArray Field::asBytes() const { return m_src->bytes(m_row, m_col); }

QVariant Field::value() const
{
    // Has to come first: the empty text of a NULL would become 0 in asInteger() and asFloat(), and
    // false in asBoolean().
    if (isNull())
        return {};
    switch (m_src->fieldType(m_col)) {
    case FieldType::Integer: return asInteger();
    case FieldType::Float: return asFloat();
    case FieldType::Bool: return asBoolean();
    case FieldType::Date: return asDate();
    case FieldType::DateTime:
    case FieldType::Time: return asDateTime();
    case FieldType::Bytes: return asBytes();
    case FieldType::String: break;
    }
    return asString();
}

} // namespace plat
