/*
 * Reads column types and sizes from the server's catalogue and turns them into limits on input
 * widgets. TableOfStatement gets a table name out of a write statement, TableColumns looks up that
 * table's columns, and the LimitToColumn overloads apply one column to one widget. Column
 * descriptions are cached for the whole process, so a table altered while the program runs keeps
 * its old limits.
 */
#include "core/columnlimits.h"

#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/query.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <limits>

namespace {

// TableColumns reads these fields by position, so their order must match its indexes. Tables
// outside the current schema are not found.
const QString kColumnsSql = QStringLiteral(
    "select column_name, data_type, character_maximum_length, numeric_precision, numeric_scale "
    "from information_schema.columns where table_schema = current_schema() and table_name = :table_name");

// Digits in the type's largest value: 32767 has five. The 0 for other types also tells isNumber
// and LimitToColumn that the type is no integer.
int integerDigits(const QString &type)
{
    if (type == QLatin1String("smallint"))
        return 5;
    if (type == QLatin1String("integer"))
        return 10;
    if (type == QLatin1String("bigint"))
        return 19;
    return 0;
}

} // namespace

bool ColumnLimit::isNumber() const { return integerDigits(type) > 0 || type == QLatin1String("numeric"); }

QHash<QString, ColumnLimit> TableColumns(const QString &table)
{
    static QHash<QString, QHash<QString, ColumnLimit>> cache;
    // PostgreSQL folds unquoted names to lower case, and the catalogue holds them that way.
    const QString key = table.toLower();
    if (key.isEmpty() || !DM)
        return {};
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QHash<QString, ColumnLimit> columns;
    try {
        // A query of its own: the shared ones may be in use, and closing it does not disconnect.
        plat::Query q(DM->ZDBConn);
        q.setSql(kColumnsSql);
        q.bind(QStringLiteral("table_name"), key);
        q.open();
        for (; !q.eof(); q.next()) {
            ColumnLimit c;
            c.type = q.field(1).asString();
            c.chars = int(q.field(2).asInteger());
            c.precision = int(q.field(3).asInteger());
            c.scale = int(q.field(4).asInteger());
            columns.insert(q.field(0).asString().toLower(), c);
        }
        q.close();
    } catch (const plat::DbError &) {
        return {};  // no limits this time; the save reports what the server says
    }
    // An empty answer is not kept, so the next call asks again.
    if (!columns.isEmpty())
        cache.insert(key, columns);
    return columns;
}

QString TableOfStatement(const QString &sql)
{
    // Only the start of the statement counts: "UPDATE tbl_kelas set ..." gives "tbl_kelas", a
    // select gives nothing.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:insert\s+into|update)\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void LimitToColumn(QLineEdit *edit, const ColumnLimit &column)
{
    // Only ever lowers the limit: for a column of 50, an edit at 100 drops to 50 and one at 10
    // stays.
    if (column.chars > 0 && column.chars < edit->maxLength())
        edit->setMaxLength(column.chars);
    // A validator the form has set itself wins, and a repeated call adds no second one.
    if (!column.isNumber() || edit->validator())
        return;
    QString pattern;
    if (const int digits = integerDigits(column.type)) {
        // Zero digits are allowed, so the edit can be emptied or hold a lone sign while typing.
        pattern = QStringLiteral("-?\\d{0,%1}").arg(digits);
    } else if (column.precision > 0) {
        // Precision counts all digits, so the decimals come off: numeric(8,2) allows six before
        // the point and two after.
        pattern = QStringLiteral("-?\\d{0,%1}").arg(column.precision - column.scale);
        if (column.scale > 0)
            pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(column.scale);
    } else {
        pattern = QStringLiteral("-?\\d*(\\.\\d*)?");
    }
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

void LimitToColumn(QPlainTextEdit *memo, const ColumnLimit &column)
{
    // The property marks a memo already connected; a second call would otherwise add another
    // handler.
    if (column.chars <= 0 || memo->property("columnLimit").isValid())
        return;
    const int limit = column.chars;
    memo->setProperty("columnLimit", limit);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const QString text = memo->toPlainText();
        if (text.size() <= limit)
            return;
        // The position is saved first because setPlainText puts the cursor back at the start. It
        // also emits textChanged again; that nested call returns at the size check, as the text
        // now fits.
        QTextCursor cursor = memo->textCursor();
        const int pos = qMin(cursor.position(), limit);
        memo->setPlainText(text.left(limit));
        cursor = memo->textCursor();
        cursor.setPosition(pos);
        memo->setTextCursor(cursor);
    });
}

void LimitToColumn(QSpinBox *spin, const ColumnLimit &column)
{
    int lo = std::numeric_limits<int>::min();
    int hi = std::numeric_limits<int>::max();
    if (column.type == QLatin1String("smallint")) {
        lo = -32768;
        // Fewer than ten whole digits keeps top within int: at most 1000000000. numeric(5,2) has
        // three, giving -999 to 999.
        hi = 32767;
    } else if (column.type == QLatin1String("numeric") && column.precision > 0
               && column.precision - column.scale < 10) {
        int top = 1;
        for (int i = 0; i < column.precision - column.scale; ++i)
            top *= 10;
        hi = top - 1;
        lo = -hi;
    } else {
        return;
    }
    // Intersects with the spin box's own range, so a narrower one set by the form stays.
    spin->setRange(qMax(spin->minimum(), lo), qMin(spin->maximum(), hi));
}
