/*
 * Serves rows of strings held in memory through the RowSource interface, with each field reported
 * as a String and bytes given as UTF-8.
 */
#pragma once
// A result set held in the test itself, for filling grids without a database.

#include "platform/rowsource.h"

#include <QList>
#include <QStringList>

class TableSource : public plat::RowSource {
public:
    TableSource(const QStringList &names, const QList<QStringList> &rows) : m_names(names), m_rows(rows) {}
    int rowCount() const override { return int(m_rows.size()); }
    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int col) const override { return m_names.at(col); }
    plat::FieldType fieldType(int) const override { return plat::FieldType::String; }
    // A null QString stands for NULL, while "" is a value. The index must exist, since QList::at()
    // does no range handling.
    bool isNull(int row, int col) const override { return m_rows.at(row).at(col).isNull(); }
    QString text(int row, int col) const override { return m_rows.at(row).at(col); }
    QByteArray bytes(int row, int col) const override { return text(row, col).toUtf8(); }

private:
    QStringList m_names;
    QList<QStringList> m_rows;
};
