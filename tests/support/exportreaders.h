#pragma once
// Reading exported files back the way an independent program would: a workbook's first sheet
// (unzipped with the unzip tool) and separated text (quoted fields, doubled quotes).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

struct XlsxCell {
    enum class Kind { None, Number, Text, Formula };
    Kind kind = Kind::None;
    QString text;           // a text cell's text, or a number's value as written
    double number = 0;
    QString numberFormat;   // "General", "#,##0" ...
};

struct XlsxBook {
    QString error;          // what could not be read; empty when the whole book was read
    QStringList sheetNames;
    QMap<QString, XlsxCell> cells;   // of the first sheet, by reference ("A1")
    XlsxCell cell(const QString &ref) const { return cells.value(ref); }
};

XlsxBook readXlsx(const QString &path);

// Rows of fields of decoded text (a byte-order mark is the caller's to check and drop); a line
// ends with LF or CR LF, a quoted field may hold both.
QList<QStringList> readSeparatedText(const QString &text, QChar delimiter = u';');

// Rich text as a word processor reads it: the groups must balance; the text comes out with
// paragraphs and line breaks as "\n", tabs as "\t", page breaks as "\f"; the font table,
// pictures, drawing objects and other destinations are skipped but counted.
struct RtfDocument {
    QString error;          // unbalanced groups or no {\rtf1 ...}; empty when read whole
    QString text;
    int pictures = 0;       // \pict groups
    int drawings = 0;       // \do groups
    int frames = 0;         // paragraphs placed on the page (\posx)
    int borders = 0;        // paragraph border sides
    QStringList fonts;      // the font table's names
};

RtfDocument readRtf(const QByteArray &rtf);

} // namespace testsupport
