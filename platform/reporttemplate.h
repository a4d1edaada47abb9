#pragma once
// The report template: our own small XML format (report/README.md describes it for the people
// who write templates). Everything is measured in millimetres, fonts in points.

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QMarginsF>
#include <QRectF>
#include <QString>

namespace plat {

enum class BandType {
    ReportTitle, PageHeader, ColumnHeader, MasterData, GroupHeader, GroupFooter, MasterFooter,
    PageFooter, Summary
};

enum FrameSide : quint8 { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };

// How a text object looks; shared by the prepared pages, so it is kept apart from the object.
struct ReportTextStyle {
    QFont font;                // with the pinned family (see ReportFontFamily)
    QString family;            // the family as the template names it ("Arial")
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    quint8 frame = 0;          // FrameSide bits
    double frameWidth = 0.2;   // mm
    bool wordWrap = false;
};

// One piece of a text object's text: literal text or a bracketed expression.
struct ReportSegment {
    enum class Kind : quint8 { Literal, Name, DataField, Sum, Count, Page, TotalPages, Date, Line };
    Kind kind = Kind::Literal;
    QString text;   // the literal, or the variable / field name
};

struct ReportObject {
    enum class Kind : quint8 { Text, Picture, Line };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;               // within the band; a line runs from topLeft() to bottomRight()
    bool visible = true;
    // text
    QList<ReportSegment> segments;
    int style = -1;            // index into ReportTemplate::styles
    bool stretch = false;      // grows downwards to hold its wrapped text (and its band with it)
    QString format;            // number format of the expressions' values: "#,##0", "0.00" ...
    // picture
    QString pictureField;      // bytes of this field, row by row
    QString sharedPicture;     // a picture the program supplies by name ("header")
    QImage image;              // from the template's file or set at run time
    bool keepAspect = true;
    // line
    double lineWidth = 0.2;    // mm
};

struct ReportBand {
    BandType type = BandType::MasterData;
    QString name;
    double height = 0;         // mm
    QString groupField;        // group header / footer: the field whose change starts a group
    bool newPage = false;      // group header: every group after the first starts a page
    QList<ReportObject> objects;
};

struct ReportPageDef {
    QSizeF size{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    QList<ReportBand> bands;
};

// The family a template's font name prints with: the families templates name (Arial, Times New
// Roman, Courier New; Arial when none is named) map to installed families of the same widths, so
// a print lays out alike on every machine whatever else is installed. Other names pass as they
// are. A mapped family that is not installed is said once on standard error.
QString ReportFontFamily(const QString &templateFamily);

struct ReportTemplate {
    QList<ReportPageDef> pages;
    QList<ReportTextStyle> styles;

    // Reads a template; picture files are found relative to baseDir. Throws plat::Error naming
    // the line of the first fault.
    static ReportTemplate parse(const QByteArray &xml, const QString &baseDir,
                                const QString &sourceName = {});
};

// The paper sizes a template or the page setup may name, in millimetres (portrait).
QList<QPair<QString, QSizeF>> reportPaperSizes();

// The text's pieces: "[expr]" parts become expressions, the rest stays literal.
QList<ReportSegment> parseReportText(const QString &text);

} // namespace plat
