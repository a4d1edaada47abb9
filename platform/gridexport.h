#pragma once
// Writing rows of texts to files: separated text and spreadsheet workbooks. A file is written
// whole or not at all (with the mode the process gives any new file); a failure throws
// plat::Error and leaves nothing behind.

#include "platform/safefile.h"

#include <QByteArray>
#include <QList>
#include <QStringConverter>
#include <QStringList>

#include <optional>

namespace plat {

// Who reads a separated-text file.
enum class TextFileKind {
    // A spreadsheet program: a UTF-8 file starts with a byte-order mark (so a double-click reads
    // the diacritics right), and a text a spreadsheet would run as a formula gets a leading
    // apostrophe.
    Spreadsheet,
    // A peer program that reads a fixed format (a bank's text file): the fields exactly as
    // given, no byte-order mark.
    Fixed,
};

struct TextExportOptions {
    QChar delimiter = u';';
    bool skipHidden = false;  // grids: leave out hidden columns and rows
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    TextFileKind kind = TextFileKind::Spreadsheet;
};

// True for a text a spreadsheet would take for a formula: it starts with "=", "+", "-", "@", a
// tab or a carriage return and is no number ("-5", "-1,250,000" and "+3.5" are numbers).
bool looksLikeFormula(const QString &text);

// One field of a separated-text line: quoted (inner quotes doubled) when it holds the
// delimiter, a quote or a line break; a CR LF inside becomes LF. For a spreadsheet a
// formula-like text is put behind an apostrophe first.
QString separatedTextField(const QString &text, QChar delimiter,
                           TextFileKind kind = TextFileKind::Spreadsheet);

// One line per row, fields joined by the delimiter, every line ended by CR LF.
void writeSeparatedText(const QString &path, const QList<QStringList> &rows,
                        const TextExportOptions &options = {});

// One cell of a workbook: its text, or a number (shown with numberFormat, "#,##0.00" ...,
// or the General format when empty); text holds what the number shows.
struct SheetCell {
    QString text;
    std::optional<double> number;
    QString numberFormat;
    bool sizesColumn = true;   // false: a text that may run over the next cells (a title line)
};
using SheetRows = QList<QList<SheetCell>>;

// One worksheet from cell A1; the first titleRows rows bold. The sheet name is made one a
// spreadsheet accepts (see xlsxSheetName); an empty one gives "Sheet1". A text is always a
// text cell, never run as a formula.
void writeXlsx(const QString &path, const SheetRows &rows, const QString &sheetName = {},
               int titleRows = 1);
// The same from plain texts: below the title rows a text that is a plain number becomes a
// number; a leading apostrophe keeps a text as text (the apostrophe is dropped).
void writeXlsx(const QString &path, const QList<QStringList> &rows, const QString &sheetName = {},
               int titleRows = 1);

// The name as a worksheet may carry it: "[]:*?/\" become "_", apostrophes at either end are
// dropped, at most 31 characters.
QString xlsxSheetName(const QString &name);

} // namespace plat
