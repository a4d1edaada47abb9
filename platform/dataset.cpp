/*
 * Keeps a table of rows in memory, filled from a query or another row source, by hand, or from a
 * snapshot file. Each row has exactly one cell per field, and the readers rely on it: an invalid
 * QVariant is NULL, a Bytes field holds a QByteArray, and copied or loaded cells of other types
 * hold a QString. The cursor is a row number from 0 with a separate end flag, and each way of
 * replacing the rows puts it back to the start.
 */
#include "platform/dataset.h"

#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/query.h"
#include "platform/safefile.h"

#include <QDataStream>
#include <QFile>

namespace plat {

namespace {
constexpr quint32 kMagic = 0x52435344;  // "RCSD"
// Loading refuses any other number, so a change of the file layout needs a new one.
constexpr quint16 kVersion = 1;
} // namespace

void ClientDataset::open()
{
    // Without a provider the rows at hand stay and only the cursor goes back to the first.
    if (m_provider) {
        m_provider->open();
        copyFrom(*m_provider);
        m_provider->close();
    }
    m_active = true;
    first();
}

void ClientDataset::close()
{
    // The field list is kept, so fieldCount() and the names still answer after closing.
    m_rows.clear();
    m_active = false;
    m_row = 0;
    m_eof = true;
}

void ClientDataset::setFields(const QList<FieldDef> &fields)
{
    m_fields = fields;
    // Old rows were laid out for the old fields and cannot stay.
    m_rows.clear();
    m_active = true;
    first();
}

void ClientDataset::appendRow(const QList<QVariant> &values)
{
    QList<QVariant> row = values;
    // Keeps one cell per field: with 3 fields, 2 values get a NULL third, and a fourth value is
    // cut off.
    row.resize(m_fields.size());
    m_rows.append(row);
    // The cursor does not move; in an empty dataset the first row appended becomes the current
    // one.
    m_eof = false;
}

void ClientDataset::copyFrom(const RowSource &src)
{
    QList<FieldDef> defs;
    const int nf = src.fieldCount();
    for (int c = 0; c < nf; ++c)
        defs.append({src.fieldName(c), src.fieldType(c)});
    m_fields = defs;
    // The source must be another object, since the rows are cleared before its own are read.
    m_rows.clear();
    const int nr = src.rowCount();
    m_rows.reserve(nr);
    for (int r = 0; r < nr; ++r) {
        QList<QVariant> row;
        row.reserve(nf);
        for (int c = 0; c < nf; ++c) {
            if (src.isNull(r, c))
                row.append(QVariant());
            else if (defs[c].type == FieldType::Bytes)
                row.append(src.bytes(r, c));
            else
                row.append(src.text(r, c));
        }
        m_rows.append(std::move(row));
    }
    m_active = true;
    first();
}

void ClientDataset::saveToFile(const QString &path) const
{
    // Snapshots hold personal data: readable by their owner only, whatever the umask.
    SafeFile f(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream out(f.device());
    out.setVersion(QDataStream::Qt_6_0);
    // Layout: magic, version, field count, name and type of each field, row count, then the cells
    // row by row. loadFromFile reads in the same order.
    out << kMagic << kVersion << quint32(m_fields.size());
    for (const FieldDef &d : m_fields)
        out << d.name << quint8(d.type);
    out << quint32(m_rows.size());
    for (const auto &row : m_rows)
        for (int c = 0; c < m_fields.size(); ++c) {
            const QVariant &v = row.at(c);
            // The leading byte tells NULL (0) from a value (1), so an empty text stays different
            // from NULL.
            if (!v.isValid()) {
                out << quint8(0);
            } else if (m_fields[c].type == FieldType::Bytes) {
                out << quint8(1) << v.toByteArray();
            } else {
                out << quint8(1) << v.toString();
            }
        }
    // The stream keeps its first error, so one check before the commit covers all the writes.
    if (out.status() != QDataStream::Ok)
        throw Error(CannotCreateFileText(path, QStringLiteral("write failed")));
    f.commit();
}

void ClientDataset::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, nf = 0, nr = 0;
    quint16 version = 0;
    in >> magic >> version >> nf;
    // The limit on nf keeps a senseless field count from driving the loop below.
    if (magic != kMagic || version != kVersion || nf > 10000)
        throw Error(QStringLiteral("\"%1\" is not a dataset file").arg(path));
    QList<FieldDef> defs;
    for (quint32 i = 0; i < nf; ++i) {
        FieldDef d;
        quint8 t = 0;
        in >> d.name >> t;
        // Types are stored by number, so the order of FieldType is part of the file format, and a
        // type numbered above Bytes is refused here.
        if (t > quint8(FieldType::Bytes))
            throw Error(QStringLiteral("\"%1\" is not a dataset file").arg(path));
        d.type = FieldType(t);
        defs.append(d);
    }
    in >> nr;
    QList<QList<QVariant>> rows;
    // A failed read leaves present at 0, which looks like NULL; the status test stops the loop
    // from adding such rows up to the stored count.
    for (quint32 r = 0; r < nr && in.status() == QDataStream::Ok; ++r) {
        QList<QVariant> row;
        row.reserve(nf);
        for (quint32 c = 0; c < nf; ++c) {
            quint8 present = 0;
            in >> present;
            if (!present) {
                row.append(QVariant());
            } else if (defs[c].type == FieldType::Bytes) {
                QByteArray b;
                in >> b;
                row.append(b);
            } else {
                QString s;
                in >> s;
                row.append(s);
            }
        }
        rows.append(std::move(row));
    }
    if (in.status() != QDataStream::Ok)
        throw Error(QStringLiteral("\"%1\" is damaged").arg(path));
    // The members change only once the file was read whole, so a load that throws leaves the old
    // contents in place.
    m_fields = defs;
    m_rows = std::move(rows);
    m_active = true;
    first();
}

void ClientDataset::first()
{
    m_row = 0;
    m_eof = m_rows.isEmpty();
}

void ClientDataset::next()
{
    // At the last row only the end flag is set and the row stays: over 3 rows the cursor goes 0,
    // 1, 2, then eof with row 2 still current.
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

void ClientDataset::setRecNo(int row)
{
    // Counts from 0 and clamps: with 3 rows, 9 becomes 2 and -1 becomes 0. It also lifts the end
    // flag if there are rows.
    m_row = qBound(0, row, qMax(0, int(m_rows.size()) - 1));
    m_eof = m_rows.isEmpty();
}

Field ClientDataset::field(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, m_row, c);
}

bool ClientDataset::isNull(int row, int col) const
{
    // A position outside the table counts as NULL; text() and bytes() ask here first, so they
    // return empty values for it.
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_fields.size())
        return true;
    return !m_rows[row][col].isValid();
}

QString ClientDataset::text(int row, int col) const
{
    if (isNull(row, col))
        return {};
    const QVariant &v = m_rows[row][col];
    if (m_fields[col].type == FieldType::Bytes)
        return QStringLiteral("\\x") + QString::fromLatin1(v.toByteArray().toHex());
    // Bytes are given as hex after a "\x" prefix: the two bytes 1 and 171 read "\x01ab".
    return v.toString();
}

QByteArray ClientDataset::bytes(int row, int col) const
{
    if (isNull(row, col))
        return {};
    const QVariant &v = m_rows[row][col];
    if (m_fields[col].type == FieldType::Bytes)
        return v.toByteArray();
    return v.toString().toUtf8();
}

} // namespace plat
