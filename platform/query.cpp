/*
 * Runs SQL with named parameters on a Connection and offers the result both as a cursor and as a
 * RowSource. setSql builds the parameter list in the order of the parsed names, and run sends the
 * values in that same order and caches the row and column counts. open and execute both go through
 * run and then put the cursor on the first row. Cell reads are checked against the cached counts,
 * so after close they give null or empty values.
 */
#include "platform/query.h"

#include "platform/dberror.h"
#include "platform/libpq.h"

#include <QDate>
#include <QDateTime>

namespace plat {

QString Param::asString() const
{
    if (isNull())
        return {};
    return QString::fromUtf8(toWire());
}

QByteArray Param::toWire() const
{
    if (isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QByteArray:
        // PostgreSQL's hex form for binary input: the bytes 01 AB are sent as \x01ab.
        return QByteArrayLiteral("\\x") + m_value.toByteArray().toHex();
    case QMetaType::Bool:
        return m_value.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QDate:
        return m_value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return m_value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QTime:
        return m_value.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits bring a double back unchanged from its text.
        return QByteArray::number(m_value.toDouble(), 'g', 17);
    default:
        break;
    }
    QByteArray b = m_value.toString().toUtf8();
    if (b.isNull())
        b = QByteArray("");  // an empty text is a value, not NULL
    return b;
}

Query::Query(Connection *conn, QObject *parent) : QObject(parent), m_conn(conn)
{
    m_conn->attach(this);
}

Query::~Query()
{
    m_conn->detach(this);
}

void Query::setSql(const QString &sql)
{
    m_sql = sql;
    m_parsed = parseNamedParams(sql);
    QList<Param> params;
    // Going from :a and :b to :b and :c carries b over, drops a and leaves c NULL.
    for (const QString &name : std::as_const(m_parsed.names)) {
        Param p(name);
        for (const Param &old : std::as_const(m_params))
            if (old.name().compare(name, Qt::CaseInsensitive) == 0)
                p.setValue(old.value());
        params << p;
    }
    m_params = params;
}

// The reference points into m_params, so it must not be kept across setSql, which replaces the
// list.
Param &Query::param(const QString &name)
{
    for (Param &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Query::run()
{
    QList<QByteArray> wire;
    wire.reserve(m_params.size());
    for (const Param &p : std::as_const(m_params))
        wire << p.toWire();
    m_result = m_conn->exec(m_parsed.text, wire);
    m_pq = &libpq();
    m_rowCount = m_pq->PQntuples(m_result.get());
    m_fieldCount = m_pq->PQnfields(m_result.get());
    const char *affected = m_pq->PQcmdTuples(m_result.get());
    // PQcmdTuples gives an empty string for a statement without a row count; that reads as 0.
    m_rowsAffected = (affected && *affected) ? QByteArray(affected).toInt() : 0;
}

void Query::open()
{
    // Reopening an active query emits afterClose before afterOpen. If run throws, the query stays
    // closed.
    close();
    run();
    m_active = true;
    m_row = 0;
    m_bof = true;
    m_eof = rowCount() == 0;
    Q_EMIT afterOpen();
}

// Any rows returned can still be walked with the cursor, but neither afterOpen nor a later
// afterClose is emitted.
void Query::execute()
{
    close();
    run();
    m_row = 0;
    m_bof = true;
    m_eof = rowCount() == 0;
}

void Query::close()
{
    const bool wasActive = m_active;
    m_result.reset();
    m_rowCount = m_fieldCount = 0;
    m_active = false;
    m_row = 0;
    m_eof = m_bof = true;
    // Emitted last, so a listener finds the query already closed and empty.
    if (wasActive)
        Q_EMIT afterClose();
}

void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = rowCount() == 0;
}

void Query::next()
{
    if (m_row + 1 < rowCount()) {
        ++m_row;
        m_bof = false;
    } else {
        // The position stays on the last row: with 3 rows, the third call from the start sets eof,
        // and a loop until eof sees each row once.
        m_eof = true;
    }
}

void Query::prior()
{
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void Query::last()
{
    m_row = qMax(0, rowCount() - 1);
    m_eof = rowCount() == 0;
    // False even for a single row, so a backward loop until bof still visits it.
    m_bof = rowCount() == 0;
}

void Query::setRecNo(int row)
{
    // With 5 rows, 9 becomes 4 and -1 becomes 0; without rows the position is 0.
    m_row = qBound(0, row, qMax(0, rowCount() - 1));
    m_eof = rowCount() == 0;
    m_bof = m_row == 0;
}

int Query::requireField(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return c;
}

Field Query::field(const QString &name) const
{
    return Field(this, m_row, requireField(name));
}

Field Query::field(int col) const
{
    if (col < 0 || col >= fieldCount())
        throw Error(QStringLiteral("Field index %1 out of range").arg(col));
    return Field(this, m_row, col);
}

// Leaves the cursor where it is.
Field Query::fieldAt(int row, const QString &name) const
{
    return Field(this, row, requireField(name));
}

int Query::rowCount() const { return m_rowCount; }
int Query::fieldCount() const { return m_fieldCount; }

QString Query::fieldName(int col) const
{
    return m_result ? QString::fromUtf8(m_pq->PQfname(m_result.get(), col)) : QString();
}

FieldType Query::fieldType(int col) const
{
    if (!m_result)
        return FieldType::String;
    // The column type's OID as the server reports it; one not listed here is read as text.
    switch (m_pq->PQftype(m_result.get(), col)) {
    case 16: return FieldType::Bool;
    case 17: return FieldType::Bytes;
    case 20: case 21: case 23: case 26: return FieldType::Integer;
    case 700: case 701: case 1700: return FieldType::Float;
    case 1082: return FieldType::Date;
    case 1083: case 1266: return FieldType::Time;
    case 1114: case 1184: return FieldType::DateTime;
    default: return FieldType::String;
    }
}

bool Query::isNull(int row, int col) const
{
    // Also keeps libpq from being asked about a missing result, since both counts are 0 then.
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_fieldCount)
        return true;
    return m_pq->PQgetisnull(m_result.get(), row, col);
}

QString Query::text(int row, int col) const
{
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_fieldCount)
        return {};
    PGresult *r = m_result.get();
    // A NULL cell gives an empty text too; isNull tells the two apart.
    return QString::fromUtf8(m_pq->PQgetvalue(r, row, col), m_pq->PQgetlength(r, row, col));
}

// The view points into the result's own memory, so no scratch buffer is needed, and it is valid
// until the query is closed, run again or destroyed.
QByteArrayView Query::utf8(int row, int col, QByteArray &) const
{
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_fieldCount)
        return {};
    PGresult *r = m_result.get();
    return QByteArrayView(m_pq->PQgetvalue(r, row, col), m_pq->PQgetlength(r, row, col));
}

QByteArray Query::bytes(int row, int col) const
{
    if (isNull(row, col))
        return {};
    const char *v = libpq().PQgetvalue(m_result.get(), row, col);
    if (fieldType(col) != FieldType::Bytes)
        return QByteArray(v, libpq().PQgetlength(m_result.get(), row, col));
    size_t len = 0;
    unsigned char *raw = libpq().PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &len);
    QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(len));
    // PQunescapeBytea allocates its result, so it goes back to libpq once the bytes have been
    // copied.
    libpq().PQfreemem(raw);
    return out;
}

} // namespace plat
