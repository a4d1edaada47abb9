/*
 * Turns a dataset into rows of text, adding up the numeric columns while the data rows are copied.
 * The field types are read once beforehand, so one flag per column decides both the adding and the
 * total cell.
 */
#include "finance/snapshotworkbook.h"

#include "platform/dataset.h"

QList<QStringList> SnapshotSheetWithSums(const plat::ClientDataset &rows)
{
    QList<QStringList> sheet;
    QStringList names;
    for (int c = 0; c < rows.fieldCount(); ++c)
        names << rows.fieldName(c);
    sheet << names;
    QList<qint64> sums(rows.fieldCount(), 0);
    QList<bool> numeric;
    for (int c = 0; c < rows.fieldCount(); ++c)
        numeric << (rows.fieldType(c) == plat::FieldType::Integer || rows.fieldType(c) == plat::FieldType::Float);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QString text = rows.text(r, c);
            line << text;
            if (numeric[c])
                sums[c] += text.toLongLong();
        }
        sheet << line;
    }
    // Without data rows the sheet still has two lines: the names, and totals of 0 under numeric
    // columns with blanks elsewhere.
    QStringList total;
    for (int c = 0; c < rows.fieldCount(); ++c)
        total << (numeric[c] ? QString::number(sums[c]) : QString());
    sheet << total;
    return sheet;
}
