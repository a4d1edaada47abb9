#pragma once
// Writing rows of texts to files: separated text and spreadsheet workbooks. A file is written
// whole or not at all; a failure throws plat::Error.

#include <QList>
#include <QStringConverter>
#include <QStringList>

namespace plat {

struct TextExportOptions {
    QChar delimiter = u';';
    bool skipHidden = false;  // grids: leave out hidden columns and rows
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
};

// One field of a separated-text line: quoted (inner quotes doubled) when it holds the
// delimiter, a quote or a line break; a CR LF inside becomes LF.
QString separatedTextField(const QString &text, QChar delimiter);

// One line per row, fields joined by the delimiter, every line ended by CR LF.
void writeSeparatedText(const QString &path, const QList<QStringList> &rows,
                        const TextExportOptions &options = {});

// One worksheet from cell A1; the first titleRows rows bold. A text that is a plain number
// becomes a number; a leading apostrophe keeps a text as text (the apostrophe is dropped).
void writeXlsx(const QString &path, const QList<QStringList> &rows, const QString &sheetName = {},
               int titleRows = 1);

} // namespace plat
