#pragma once
#include "platform/rowsource.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace plat {

class Query;

// Rows held in memory, independent of the connection; the source of report snapshots.
// With a provider query, open() runs the query, copies all its rows and closes it again.
class ClientDataset : public QObject, public RowSource {
    Q_OBJECT
public:
    struct FieldDef {
        QString name;
        FieldType type = FieldType::String;
    };

    explicit ClientDataset(QObject *parent = nullptr) : QObject(parent) {}

    void setProvider(Query *q) { m_provider = q; }
    Query *provider() const { return m_provider; }

    void open();
    void close();
    bool isActive() const { return m_active; }

    // Building by hand (tests, reports made of variables only).
    void setFields(const QList<FieldDef> &fields);
    void appendRow(const QList<QVariant> &values);  // invalid QVariant = NULL
    void copyFrom(const RowSource &src);
    QList<FieldDef> fields() const { return m_fields; }

    // The snapshot file: our own compact binary format, written whole or not at all.
    void saveToFile(const QString &path) const;
    void loadFromFile(const QString &path);  // throws plat::Error on a missing or bad file

    // Cursor
    int recordCount() const { return rowCount(); }
    bool eof() const { return m_eof; }
    void first();
    void next();
    int recNo() const { return m_row; }
    void setRecNo(int row);
    Field field(const QString &name) const;
    QVariant cell(int row, int col) const { return m_rows.at(row).at(col); }

    // RowSource
    int rowCount() const override { return int(m_rows.size()); }
    int fieldCount() const override { return int(m_fields.size()); }
    QString fieldName(int col) const override { return m_fields.at(col).name; }
    FieldType fieldType(int col) const override { return m_fields.at(col).type; }
    bool isNull(int row, int col) const override;
    QString text(int row, int col) const override;
    QByteArray bytes(int row, int col) const override;

private:
    Query *m_provider = nullptr;
    QList<FieldDef> m_fields;
    QList<QList<QVariant>> m_rows;
    bool m_active = false;
    int m_row = 0;
    bool m_eof = true;
};

} // namespace plat
