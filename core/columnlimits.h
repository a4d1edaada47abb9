#pragma once
// Input limits taken from the database itself: an edit takes no more characters than its
// column holds, and an edit of a number column only what that column accepts. The sizes of a
// table are read once per run from information_schema.

#include <QHash>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

struct ColumnLimit {
    QString type;        // information_schema data_type ("character varying", "integer" ...)
    int chars = 0;       // character columns: their size; 0 when unbounded
    int precision = 0;   // numeric(p, s); 0 when unbounded
    int scale = 0;
    bool isNumber() const;
};

// The columns of a table by name (lower case); empty when the server cannot be asked (the
// statement that follows reports that) or the table is unknown.
QHash<QString, ColumnLimit> TableColumns(const QString &table);
// The table an INSERT or UPDATE statement writes; empty when none is found.
QString TableOfStatement(const QString &sql);

// A text edit takes at most the column's size (or its own smaller limit); an edit bound to a
// number column takes digits (a sign, and the column's decimals after ".") only.
void LimitToColumn(QLineEdit *edit, const ColumnLimit &column);
void LimitToColumn(QPlainTextEdit *memo, const ColumnLimit &column);
void LimitToColumn(QSpinBox *spin, const ColumnLimit &column);
