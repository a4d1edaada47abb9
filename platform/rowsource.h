#pragma once
// Read access to a result set held in memory: a query's result or a client dataset.
// Grids, reports and snapshots read rows through this, whichever holds them.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace plat {

enum class FieldType { String, Integer, Float, Bool, Date, DateTime, Time, Bytes };

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int col) const = 0;
    virtual FieldType fieldType(int col) const = 0;
    virtual bool isNull(int row, int col) const = 0;
    // The value as text, the way the server wrote it (NULL gives the empty text).
    virtual QString text(int row, int col) const = 0;
    // Raw bytes of a bytea column (text() of such a column is its server text form).
    virtual QByteArray bytes(int row, int col) const = 0;
    // text() as UTF-8: a view of the source's own bytes where it holds UTF-8 (no decoding),
    // else of `scratch`, which it fills. Valid while the source and `scratch` stay unchanged.
    virtual QByteArrayView utf8(int row, int col, QByteArray &scratch) const;
    // Position of the field, compared without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
};

// One cell of a RowSource, with the usual conversions.
class Field {
public:
    Field(const RowSource *src, int row, int col) : m_src(src), m_row(row), m_col(col) {}
    bool isNull() const;
    QString name() const;
    QString asString() const;
    qint64 asInteger() const;      // NULL or empty gives 0; text that is no number throws
    double asFloat() const;        // likewise
    bool asBoolean() const;
    QDateTime asDateTime() const;  // NULL gives an invalid QDateTime
    QDate asDate() const;
    QByteArray asBytes() const;
    QVariant value() const;        // typed by the field type; NULL gives an invalid QVariant

private:
    const RowSource *m_src;
    int m_row;
    int m_col;
};

} // namespace plat
