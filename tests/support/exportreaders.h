#pragma once
// Reading exported files back the way an independent program would: a workbook's first sheet
// (unzipped with the unzip tool), a PDF's text (pdftotext) and separated text (quoted fields,
// doubled quotes).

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
    QMap<int, double> columnWidths;  // of the first sheet's columns that set one, from 0 (A)
    XlsxCell cell(const QString &ref) const { return cells.value(ref); }
};

XlsxBook readXlsx(const QString &path);

// The text's non-empty lines, the gaps inside each as one blank.
QStringList textLines(const QString &text);
// A PDF's text lines as pdftotext lays them out; on failure one line that says so.
QStringList readPdfLines(const QString &path);

// Rows of fields of decoded text (a byte-order mark is the caller's to check and drop); a line
// ends with LF or CR LF, a quoted field may hold both.
QList<QStringList> readSeparatedText(const QString &text, QChar delimiter = u';');

// Rich text as a word processor reads it: the groups must balance; the text comes out with
// paragraphs and line breaks as "\n", tabs as "\t", page and section breaks as "\f"; the font table,
// pictures, drawing objects and other destinations are skipped but counted.
// One paragraph: where its text goes on which page (twips).
struct RtfParagraph {
    QString text;           // without the paragraph's own end
    int page = 0;           // from 0, counted by page and section breaks before it
    int spaceBefore = 0;    // \sb
    int lineHeight = 0;     // \sl, its size (exact when negative in the file)
    int lines = 1;          // \line breaks + 1
    int frameTop = -1;      // \posy of a paragraph placed on the page, else -1
    int frameHeight = 0;    // \absh, its size
    QList<int> tabStops;    // \tx, from the left margin
};

struct RtfDocument {
    QString error;          // unbalanced groups or no {\rtf1 ...}; empty when read whole
    QString text;
    int pictures = 0;       // \pict groups
    int drawings = 0;       // \do groups
    int frames = 0;         // paragraphs placed on the page (\posy)
    int borders = 0;        // paragraph border sides
    QList<RtfParagraph> paragraphs;
    int paperHeight = 0, topMargin = 0, bottomMargin = 0;   // \paperh, \margt, \margb
    int paperWidth = 0, leftMargin = 0, rightMargin = 0;    // \paperw, \margl, \margr
    QStringList fonts;      // the font table's names
    QStringList fontAlternatives;   // each font's alternative (\falt), empty when it has none
};

RtfDocument readRtf(const QByteArray &rtf);

} // namespace testsupport
