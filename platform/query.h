#pragma once
#include "platform/connection.h"
#include "platform/rowsource.h"
#include "platform/sqlparams.h"

#include <QObject>
#include <QVariant>

namespace plat {

struct LibPq;

// A named parameter: its value goes to the server as text, never into the SQL.
class Param {
public:
    explicit Param(const QString &name = {}) : m_name(name) {}
    QString name() const { return m_name; }
    void setValue(const QVariant &v) { m_value = v; }
    void setAsString(const QString &s) { m_value = s; }
    void clear() { m_value = QVariant(); }
    QVariant value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    QString asString() const;
    QByteArray toWire() const;  // null QByteArray for NULL

private:
    QString m_name;
    QVariant m_value;
};

// SQL text with ":name" parameters on a Connection; rows are kept in memory once open.
class Query : public QObject, public RowSource {
    Q_OBJECT
public:
    explicit Query(Connection *conn, QObject *parent = nullptr);
    ~Query() override;

    Connection *connection() const { return m_conn; }

    void setSql(const QString &sql);   // parameter values of equal names are kept
    QString sql() const { return m_sql; }
    int paramCount() const { return m_params.size(); }
    Param &param(int i) { return m_params[i]; }
    Param &param(const QString &name);  // throws when the SQL has no such parameter
    Query &bind(const QString &name, const QVariant &v)
    {
        param(name).setValue(v);
        return *this;
    }

    void open();      // rows expected; the query stays active until close()
    void execute();   // no rows expected; does not make the query active
    void close();
    bool isActive() const { return m_active; }
    int rowsAffected() const { return m_rowsAffected; }

    // Cursor over the rows of an open query.
    int recordCount() const { return rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    int recNo() const { return m_row; }
    void setRecNo(int row);
    Field field(const QString &name) const;  // current row; throws when there is no such field
    Field field(int col) const;
    Field fieldAt(int row, const QString &name) const;

    // RowSource
    int rowCount() const override;
    int fieldCount() const override;
    QString fieldName(int col) const override;
    FieldType fieldType(int col) const override;
    bool isNull(int row, int col) const override;
    QString text(int row, int col) const override;
    QByteArrayView utf8(int row, int col, QByteArray &scratch) const override;
    QByteArray bytes(int row, int col) const override;

Q_SIGNALS:
    void afterOpen();
    void afterClose();

private:
    void run();
    int requireField(const QString &name) const;

    Connection *m_conn;
    QString m_sql;
    ParsedSql m_parsed;
    QList<Param> m_params;
    PgResultPtr m_result;
    // Read once per result: a list's load asks for every cell, and each of these is a call into
    // the library otherwise.
    const LibPq *m_pq = nullptr;
    int m_rowCount = 0;
    int m_fieldCount = 0;
    bool m_active = false;
    int m_rowsAffected = 0;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

} // namespace plat
