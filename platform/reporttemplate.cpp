/*
 * Reads an XML report template into a ReportTemplate in one forward pass. The descent mirrors the
 * nesting: the page reader calls the band reader, which calls one reader per kind of object, all
 * moving the same stream cursor. A reader takes its attributes while the cursor is on its start
 * tag, then leaves it on the matching end tag, so the caller's loop can go on with the next
 * sibling. The first fault throws, so no half-read template comes back. Text content is cut into
 * literal and bracketed pieces by functions outside the parser.
 */
#include "platform/reporttemplate.h"

#include "platform/dberror.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {

const QHash<QString, BandType> &bandTypes()
{
    static const QHash<QString, BandType> types = {
        {"reportTitle", BandType::ReportTitle}, {"pageHeader", BandType::PageHeader},
        {"columnHeader", BandType::ColumnHeader}, {"masterData", BandType::MasterData},
        {"groupHeader", BandType::GroupHeader}, {"groupFooter", BandType::GroupFooter},
        {"masterFooter", BandType::MasterFooter}, {"pageFooter", BandType::PageFooter},
        {"summary", BandType::Summary}};
    return types;
}

class Parser {
public:
    Parser(const QByteArray &xml, const QString &baseDir, const QString &source)
        : m_xml(xml), m_baseDir(baseDir), m_source(source) {}

    ReportTemplate run()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            fail(QStringLiteral("the document is not a <report>"));
        checkAttributes({});
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"page")
                fail(QStringLiteral("<%1> inside <report>; only <page> belongs there").arg(m_xml.name()));
            m_tpl.pages.append(readPage());
        }
        // readNextStartElement() returns false for broken XML just as for an end tag, so the loops
        // here and in the nested readers simply stop on it. This check tells the two apart;
        // without it a cut-off file could pass as a shorter template.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return std::move(m_tpl);
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Report template \"%1\", line %2: %3")
                        .arg(m_source, QString::number(m_xml.lineNumber()), what));
    }

    void checkAttributes(const QSet<QString> &allowed)
    {
        for (const QXmlStreamAttribute &a : m_xml.attributes())
            if (!allowed.contains(a.name().toString()))
                fail(QStringLiteral("<%1> has no attribute \"%2\"").arg(m_xml.name(), a.name()));
    }

    // The fallback stands in for an absent attribute, not an empty one: align="" arrives as empty
    // text and is refused by readText(), while number() and flag() treat empty as absent.
    QString attr(const QString &name, const QString &fallback = {}) const
    {
        const auto attrs = m_xml.attributes();
        return attrs.hasAttribute(name) ? attrs.value(name).toString() : fallback;
    }

    double number(const QString &name, double fallback) const
    {
        const QString s = attr(name);
        if (s.isEmpty())
            return fallback;
        bool ok = false;
        const double v = s.toDouble(&ok);
        // The sign is not judged here: callers that need a value above 0, such as the font size
        // and the page size, check it afterwards.
        if (!ok || v < -10000 || v > 10000)
            fail(QStringLiteral("\"%1\" is not a number of millimetres or points: %2").arg(name, s));
        return v;
    }

    bool flag(const QString &name, bool fallback) const
    {
        const QString s = attr(name).toLower();
        if (s.isEmpty())
            return fallback;
        if (s == u"true" || s == u"yes" || s == u"1")
            return true;
        if (s == u"false" || s == u"no" || s == u"0")
            return false;
        fail(QStringLiteral("\"%1\" must be true or false, not \"%2\"").arg(name, s));
    }

    ReportPageDef readPage()
    {
        checkAttributes({"size", "orientation", "width", "height", "left", "top", "right", "bottom"});
        ReportPageDef page;
        const QString size = attr("size");
        if (!size.isEmpty()) {
            const auto papers = reportPaperSizes();
            const auto it = std::find_if(papers.begin(), papers.end(), [&](const auto &p) {
                return p.first.compare(size, Qt::CaseInsensitive) == 0;
            });
            if (it == papers.end())
                fail(QStringLiteral("unknown paper size \"%1\"").arg(size));
            page.size = it->second;
        }
        // The named paper, or the default 210 x 297, fills in what width and height leave out, and
        // the turn comes after. So size="A5" width="100" orientation="landscape" gives 100 x 210,
        // then 210 x 100.
        page.size = QSizeF(number("width", page.size.width()), number("height", page.size.height()));
        const QString orientation = attr("orientation", "portrait");
        if (orientation == u"landscape")
            page.size.transpose();
        else if (orientation != u"portrait")
            fail(QStringLiteral("orientation is portrait or landscape, not \"%1\"").arg(orientation));
        if (page.size.width() <= 0 || page.size.height() <= 0)
            fail(QStringLiteral("the page has no size"));
        page.margins = QMarginsF(number("left", 10), number("top", 10), number("right", 10),
                                 number("bottom", 10));
        QSet<QString> seen;  // one band of each kind, one group header and footer per field
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"band")
                fail(QStringLiteral("<%1> inside <page>; only <band> belongs there").arg(m_xml.name()));
            // Must be built before readBand(), which moves the cursor off this start tag and so
            // loses its attributes. Group headers on "City" and "city" both give
            // "groupHeader/city" and so clash; a band without a field has just its type and the
            // slash.
            const QString kind = attr("type") + u'/' + attr("field").toLower();
            ReportBand band = readBand();
            if (seen.contains(kind))
                fail(QStringLiteral("a second %1 band on one page").arg(kind.section(u'/', 0, 0)));
            seen.insert(kind);
            page.bands.append(std::move(band));
        }
        return page;
    }

    ReportBand readBand()
    {
        checkAttributes({"type", "name", "height", "field", "newPage"});
        ReportBand band;
        const QString type = attr("type");
        // Checked before value(), which would answer an unknown key with the enum's zero,
        // ReportTitle.
        if (!bandTypes().contains(type))
            fail(QStringLiteral("unknown band type \"%1\"").arg(type));
        band.type = bandTypes().value(type);
        band.name = attr("name");
        band.height = number("height", 0);
        band.groupField = attr("field");
        band.newPage = flag("newPage", false);
        const bool grouping = band.type == BandType::GroupHeader || band.type == BandType::GroupFooter;
        if (grouping && band.groupField.isEmpty())
            fail(QStringLiteral("a group band needs the field it groups on"));
        if (!grouping && !band.groupField.isEmpty())
            fail(QStringLiteral("only group bands take a field"));
        // The band's own attributes have to be read by now. Each reader called here must leave the
        // cursor on its object's end tag, or the loop would lose its place among the band's
        // children.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text")
                band.objects.append(readText());
            else if (m_xml.name() == u"picture")
                band.objects.append(readPicture());
            else if (m_xml.name() == u"line")
                band.objects.append(readLine());
            else
                fail(QStringLiteral("<%1> inside <band>; text, picture and line belong there").arg(m_xml.name()));
        }
        return band;
    }

    // A text or picture: a named box, with the attributes of its kind besides.
    ReportObject boxed(ReportObject::Kind kind, QSet<QString> allowed)
    {
        allowed += {"name", "x", "y", "w", "h", "visible"};
        checkAttributes(allowed);
        ReportObject o;
        o.kind = kind;
        o.name = attr("name");
        o.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
        o.visible = flag("visible", true);
        return o;
    }

    ReportObject readText()
    {
        ReportObject o = boxed(ReportObject::Kind::Text,
                               {"font", "size", "bold", "italic", "underline", "align", "valign", "frame",
                                "frameWidth", "wrap", "stretch", "format"});
        o.stretch = flag("stretch", false);
        o.format = attr("format");

        ReportTextStyle st;
        st.family = attr("font", "Arial");
        st.font = QFont(ReportFontFamily(st.family));
        const double pt = number("size", 10);
        if (pt <= 0)
            fail(QStringLiteral("a font needs a size above 0"));
        st.font.setPointSizeF(pt);
        st.font.setBold(flag("bold", false));
        st.font.setItalic(flag("italic", false));
        st.font.setUnderline(flag("underline", false));
        // Stretching grows the box to its wrapped text, so it forces wrapping even with
        // wrap="false".
        st.wordWrap = flag("wrap", false) || o.stretch;
        st.frameWidth = number("frameWidth", 0.2);

        const QString align = attr("align", "left");
        Qt::Alignment h;
        if (align == u"left") h = Qt::AlignLeft;
        else if (align == u"center") h = Qt::AlignHCenter;
        else if (align == u"right") h = Qt::AlignRight;
        else if (align == u"justify") h = Qt::AlignJustify;
        else fail(QStringLiteral("align is left, center, right or justify, not \"%1\"").arg(align));
        const QString valign = attr("valign", "top");
        Qt::Alignment v;
        if (valign == u"top") v = Qt::AlignTop;
        else if (valign == u"middle") v = Qt::AlignVCenter;
        else if (valign == u"bottom") v = Qt::AlignBottom;
        else fail(QStringLiteral("valign is top, middle or bottom, not \"%1\"").arg(valign));
        st.align = h | v;

        // Sides add up as bits: "left top" gives 1 | 2 = 3, "all" gives 15. "none" adds nothing
        // and clears nothing, so "left none" is still 1.
        for (const QString &side : attr("frame").split(u' ', Qt::SkipEmptyParts)) {
            if (side == u"all") st.frame |= FrameLeft | FrameTop | FrameRight | FrameBottom;
            else if (side == u"left") st.frame |= FrameLeft;
            else if (side == u"top") st.frame |= FrameTop;
            else if (side == u"right") st.frame |= FrameRight;
            else if (side == u"bottom") st.frame |= FrameBottom;
            else if (side != u"none")
                fail(QStringLiteral("frame sides are all, none, left, top, right, bottom; not \"%1\"").arg(side));
        }

        // The index is taken before the append, so it is that of the new entry. Styles are
        // numbered across all pages and not merged: the first text of the template has 0, the next
        // 1, even when they look the same.
        o.style = int(m_tpl.styles.size());
        m_tpl.styles.append(st);
        // Comes after the attributes have been read, because it moves the cursor to the end tag. A
        // child element inside the text raises a reader error, which the check below turns into
        // the exception.
        o.segments = parseReportText(m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return o;
    }

    ReportObject readPicture()
    {
        ReportObject o = boxed(ReportObject::Kind::Picture, {"file", "field", "shared", "keepAspect"});
        o.keepAspect = flag("keepAspect", true);
        o.pictureField = attr("field");
        o.sharedPicture = attr("shared");
        const QString file = attr("file");
        if (!file.isEmpty())
            o.image = QImage(QDir(m_baseDir).filePath(file));  // a missing picture prints nothing
        // Without this the band's loop would meet this picture's end tag and take it for the end
        // of the band.
        m_xml.skipCurrentElement();
        return o;
    }

    ReportObject readLine()
    {
        checkAttributes({"name", "x1", "y1", "x2", "y2", "width", "visible"});
        ReportObject o;
        o.kind = ReportObject::Kind::Line;
        o.name = attr("name");
        // Kept unnormalised, since the corners carry the direction: from (50, 0) to (10, 20) gives
        // width -40 and height 20, and topLeft() is still (50, 0).
        o.rect = QRectF(QPointF(number("x1", 0), number("y1", 0)), QPointF(number("x2", 0), number("y2", 0)));
        o.visible = flag("visible", true);
        o.lineWidth = number("width", 0.2);
        m_xml.skipCurrentElement();
        return o;
    }

    QXmlStreamReader m_xml;
    QString m_baseDir;
    QString m_source;
    ReportTemplate m_tpl;
};

ReportSegment expression(const QString &inner)
{
    // Keywords are matched on the upper-case copy, but names are cut from e, so a field keeps the
    // case it was written in.
    const QString e = inner.trimmed();
    const QString up = e.toUpper();
    ReportSegment s;
    if (up == u"PAGE#") {
        s.kind = ReportSegment::Kind::Page;
    } else if (up == u"TOTALPAGES") {
        s.kind = ReportSegment::Kind::TotalPages;
    } else if (up == u"DATE") {
        s.kind = ReportSegment::Kind::Date;
    } else if (up == u"LINE#") {
        s.kind = ReportSegment::Kind::Line;
    } else if (up.startsWith(u"LINE#") && up.mid(5).trimmed().startsWith(u'+')) {
        // [LINE#+offset]: numbering that starts after the value of a variable
        s.kind = ReportSegment::Kind::Line;
        // "LINE# + Start" is cut to "+ Start", then to "Start". Plain LINE# leaves the text empty,
        // which tells the two forms apart.
        s.text = e.mid(5).trimmed().mid(1).trimmed();
    } else if (up == u"COUNT" || (up.startsWith(u"COUNT(") && up.endsWith(u')'))) {
        // What stands in the parentheses is dropped: COUNT(x) gives the same segment as COUNT.
        s.kind = ReportSegment::Kind::Count;
    } else if (up.startsWith(u"SUM(") && up.endsWith(u')')) {
        s.kind = ReportSegment::Kind::Sum;
        // The 5 takes off "SUM(" and the closing parenthesis: "Sum(Qty)" has 8 characters, so 3
        // are taken from position 4, "Qty".
        s.text = e.mid(4, e.size() - 5).trimmed();
    } else if (up.startsWith(u"DATA.")) {
        s.kind = ReportSegment::Kind::DataField;
        s.text = e.mid(5).trimmed();
    } else {
        // Whatever matched nothing above lands here without an error: [] becomes a Name with empty
        // text, and [SUM(Qty] a Name of "SUM(Qty".
        s.kind = ReportSegment::Kind::Name;
        s.text = e;
    }
    return s;
}

} // namespace

QString ReportFontFamily(const QString &templateFamily)
{
    // Metric-compatible families (fonts-liberation2): asking fontconfig for "Arial" instead gives
    // whatever that machine's aliases say (DejaVu Sans here, Nimbus Sans there) and page breaks
    // move with it.
    static const QHash<QString, QString> pinned = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The lookup ignores case and outer spaces. A name not in the table yields an empty string,
    // which means it is passed through as written.
    const QString family = pinned.value(templateFamily.trimmed().toLower());
    if (family.isEmpty())
        return templateFamily;
    // The font database needs the GUI application; without one nothing is drawn anyway.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QFontDatabase::hasFamily(family)) {
        // Kept for the life of the process, because this function runs for every text object read.
        // The mapped name is returned even when its family is missing.
        static QSet<QString> told;
        if (!told.contains(family)) {
            told.insert(family);
            fprintf(stderr, "report fonts: \"%s\" (for %s) is not installed; prints will not match other "
                            "machines (install fonts-liberation2)\n",
                    qPrintable(family), qPrintable(templateFamily));
            fflush(stderr);
        }
    }
    return family;
}

QList<QPair<QString, QSizeF>> reportPaperSizes()
{
    return {{"A4", {210, 297}}, {"F4", {215, 330}}, {"A5", {148, 210}}, {"A3", {297, 420}},
            {"Letter", {215.9, 279.4}}, {"Legal", {215.9, 355.6}}};
}

QList<ReportSegment> parseReportText(const QString &text)
{
    QList<ReportSegment> out;
    QString literal;
    int i = 0;
    // "Page [PAGE#] of [TOTALPAGES]" gives Literal "Page ", Page, Literal " of ", TotalPages.
    // Empty text gives an empty list.
    while (i < text.size()) {
        const int open = text.indexOf(u'[', i);
        // The first "]" after the "[" closes it; brackets do not nest. "[a[b]c]" gives the
        // expression "a[b" and the literal "c]".
        const int close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        // Covers both no "[" left and one that is never closed: the rest, the stray bracket
        // included, stays literal.
        if (close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty())
            out.append({ReportSegment::Kind::Literal, literal});
        literal.clear();
        out.append(expression(text.mid(open + 1, close - open - 1)));
        i = close + 1;
    }
    if (!literal.isEmpty())
        out.append({ReportSegment::Kind::Literal, literal});
    return out;
}

ReportTemplate ReportTemplate::parse(const QByteArray &xml, const QString &baseDir, const QString &sourceName)
{
    return Parser(xml, baseDir, sourceName).run();
}

} // namespace plat
