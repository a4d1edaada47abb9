#pragma once
// The prepared pages of a report, made by one layout pass, and everything that turns them into
// output: painting (preview, paper, PDF, JPEG), plain text, separated text and spreadsheets.
// File outputs are written whole or not at all; a failure throws plat::Error.

#include "platform/gridexport.h"
#include "platform/reporttemplate.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QPrinter;

namespace plat {

struct ReportItem {
    ReportObject::Kind kind = ReportObject::Kind::Text;
    QRectF rect;     // mm from the page's top-left corner; a line runs topLeft() -> bottomRight()
    QString text;    // text items
    int style = -1;  // text items: index into PreparedReport::styles
    BandType band = BandType::MasterData;   // the band that placed it
    // A text that shows one number and nothing else (a formatted value, a sum, a field of a
    // number type): the number and the spreadsheet's format for what the text shows.
    std::optional<double> number;
    QString numberFormat;
    double lineWidth = 0.2;
    QImage image;    // picture items
    bool keepAspect = true;
};

struct ReportPage {
    QSizeF size;     // mm
    QList<ReportItem> items;
};

struct PreparedReport {
    QString title;   // the template's file name, for print jobs and PDF titles
    QList<ReportTextStyle> styles;
    QList<ReportPage> pages;
};

// Draws one page with its top-left corner at origin, pxPerMm device pixels per millimetre.
void paintReportPage(QPainter &painter, const PreparedReport &doc, int page, double pxPerMm,
                     QPointF origin = {});

// The text of one page (or all pages, separated by form feeds) laid out in character columns.
QString reportPageText(const PreparedReport &doc, int page);
QString reportText(const PreparedReport &doc);
// The page's texts in reading order: rows of texts whose tops meet, each row from left to right.
QList<QList<const ReportItem *>> reportTextRows(const PreparedReport &doc, int page);
// The texts as rows of cells. The column titles, the data, group and summary bands make the
// columns, one per distinct left edge across the whole report, and their lines have one cell
// per column; a title, page header or footer text goes into the column it starts in.
SheetRows reportCells(const PreparedReport &doc);
QList<QStringList> reportRows(const PreparedReport &doc);   // the cells' texts

void writeReportPdf(const PreparedReport &doc, const QString &path);
void writeReportText(const PreparedReport &doc, const QString &path);
// ";" separated, for a spreadsheet (see TextFileKind).
void writeReportCsv(const PreparedReport &doc, const QString &path);
// Numbers as number cells with the format they print with; other texts as texts.
void writeReportXlsx(const PreparedReport &doc, const QString &path);
// One picture per page: the path itself for one page, else "name_1.jpg", "name_2.jpg" ...
QStringList writeReportJpeg(const PreparedReport &doc, const QString &path, int dpi = 150);

// The save command's formats: the file types for the save dialog, the one it starts with (the
// workbook), and writing: a name with the extension of one of the types is saved as that type
// under that name ("rekap.pdf" is a PDF whatever type is chosen); any other name is saved as the
// chosen type and gets its extension ("rekap" saved as Excel is "rekap.xlsx"), or as PDF with
// ".pdf" without a chosen type. Returns the file(s) written.
QString reportFileFilter();
QString reportDefaultFileFilter();
QString reportPdfFileFilter();
QStringList writeReportFile(const PreparedReport &doc, const QString &path, const QString &chosenFilter = {});
// The file writeReportFile writes to (a JPEG save of several pages numbers it per page).
QString reportFileTarget(const QString &path, const QString &chosenFilter = {});
// The save command: the save dialog, starting on the given type, then the file; a file that the
// type's added extension names is replaced only when the person says so. Returns the file(s)
// written, none when the person cancelled.
QStringList saveReportAs(const PreparedReport &doc, const QString &startFilter);

// Printing on paper: the one platform effect of reports, replaced in tests.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // Sends the pages to the printer, already set up (by the print dialog or as the default).
    virtual void print(const PreparedReport &doc, QPrinter &printer) = 0;
    // Whether the workstation has a printer at all (without one Qt's print dialog offers only a
    // PDF file, in English).
    virtual bool installed() const { return true; }
};

// What a print that cannot start says: no printer set up (an empty name), or this one refused.
QString NoPrinterSentence(const QString &printerName);
// What a print asks when the workstation has no printer: whether to save the pages as PDF.
QString NoPrinterQuestion();
// The same, once, for a batch of documents (see reportbatch.h).
QString NoPrinterBatchQuestion(int documents);

ReportPrinter &reportPrinter();
// Installs a printer (tests); nullptr restores the one that prints on paper.
void setReportPrinter(ReportPrinter *printer);

// A printer set to the report's first page size with the job named after the report.
void setupPrinterFor(QPrinter &printer, const PreparedReport &doc);
// Prints the pages: after the print dialog (false when it was cancelled) or on the default
// printer straight away. Without a printer installed it asks NoPrinterQuestion and saves the
// pages through the save dialog, opened on PDF (false when the person declined or cancelled).
bool printReport(const PreparedReport &doc, bool withDialog);

} // namespace plat
