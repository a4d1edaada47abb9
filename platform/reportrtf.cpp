/*
 * Turns a prepared report into RTF text in one of two forms. Both start from reportRtf, which
 * builds a writer for the document; its constructor scans the pages for fonts, margins and
 * horizontal scale, and run() then writes the header and the pages into one buffer. The plain form
 * gives a paragraph per text row with tab stops, so the text stays easy to edit. The other form
 * puts texts and pictures in frames at page coordinates and adds the lines as drawing objects.
 * Report measures are in millimetres and go through twips() on their way out.
 */
#include "platform/reportrtf.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr double kRtfScaleX = 1.3;   // the plain export's positions across
constexpr double kRtfScaleY = 1.0;   // ... and down
constexpr double kTwipsPerMm = 1440 / 25.4;

// Rounds to the nearest twip: 210 mm is 11905.5 and gives 11906.
int twips(double mm)
{
    return int(std::lround(mm * kTwipsPerMm));
}

} // namespace

QByteArray rtfEscapedText(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            // The trailing space ends the control word and is not shown; without it a following
            // letter would be read as part of the word.
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\r') {
            // Dropped, so that a CR LF pair gives one line break.
            continue;
        } else if (u < 0x20) {
            // A control character as raw byte would end up in the word processor's text.
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // One \uN per UTF-16 unit: a character beyond the Basic Multilingual Plane goes as its
            // two halves, as word processors write it.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

namespace {

// Keeps a reference to the document, which must outlive the writer.
class RtfWriter {
public:
    RtfWriter(const PreparedReport &doc, RtfExport kind) : m_doc(doc), m_kind(kind)
    {
        // A font's index in this list is its \f number in the output, so the list must be complete
        // before any text is written.
        for (const ReportTextStyle &st : doc.styles)
            if (!m_fonts.contains(fontKey(st)))
                m_fonts.append(fontKey(st));
        // The header's \deff0 needs a font 0 even when the document has no styles.
        if (m_fonts.isEmpty())
            m_fonts.append({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        m_origin = 1e9;
        m_top = 1e9;
        for (const ReportPage &page : doc.pages)
            for (const ReportItem &it : page.items)
                if (it.kind == ReportObject::Kind::Text) {
                    m_origin = std::min(m_origin, it.rect.left());
                    m_top = std::min(m_top, it.rect.top());
                }
        // Without any text both margins become 10 mm.
        if (m_origin == 1e9)
            m_origin = m_top = 10;
        // Stretched across, but never past the right margin: a piece at a stop beyond it goes
        // to a line of its own or off the page in a word processor.
        double right = 0;
        for (const ReportPage &page : doc.pages)
            for (const ReportItem &it : page.items)
                if (it.kind == ReportObject::Kind::Text)
                    right = std::max(right, it.rect.right() - m_origin);
        // The left margin is used on the right too. On a 210 mm page with the origin at 20, 170 mm
        // remain; texts reaching 150 mm from the origin get the scale 170 / 150 = 1.13, those
        // reaching 100 mm the full 1.3. Texts wider than the room are squeezed below 1.
        const double width = (doc.pages.isEmpty() ? 210 : doc.pages.first().size.width()) - 2 * m_origin;
        m_scaleX = right > 0 && width > 0 ? std::min(kRtfScaleX, width / right) : kRtfScaleX;
    }

    QByteArray run()
    {
        m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // The family the template names, and the one the program prints with as its alternative,
        // for a machine that has not the first.
        for (int i = 0; i < m_fonts.size(); ++i) {
            const auto &[named, pinned] = m_fonts.at(i);
            m_out += "{\\f" + QByteArray::number(i) + "\\fnil " + rtfEscapedText(named);
            if (pinned != named)
                m_out += "{\\*\\falt " + rtfEscapedText(pinned) + '}';
            m_out += ";}";
        }
        m_out += "}\n";
        // The first page's size goes for the whole document; an empty one gets A4.
        const QSizeF size = m_doc.pages.isEmpty() ? QSizeF(210, 297) : m_doc.pages.first().size;
        // Frames are positioned from the paper's edge, so the extended form needs no margins.
        const double margin = m_kind == RtfExport::Plain ? m_origin : 0;
        m_out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh"
            + QByteArray::number(twips(size.height())) + "\\margl" + QByteArray::number(twips(margin))
            + "\\margr" + QByteArray::number(twips(margin)) + "\\margt"
            + QByteArray::number(twips(m_kind == RtfExport::Plain ? m_top : 0)) + "\\margb0";
        if (size.width() > size.height())
            m_out += "\\landscape";
        m_out += '\n';
        for (int i = 0; i < m_doc.pages.size(); ++i) {
            if (m_kind == RtfExport::Plain) {
                // Here the break comes before a page; extendedPage writes its own after one.
                if (i > 0)
                    m_out += "\\page\n";
                plainPage(i);
            } else {
                extendedPage(i, i + 1 < m_doc.pages.size());
            }
        }
        m_out += "}\n";
        return m_out;
    }

private:
    // \fs counts half points, so 10.5 pt gives \fs21. The minimum of 2 also catches a font sized
    // in pixels, whose point size Qt reports as -1. Callers write the result inside a group, which
    // keeps bold or italic from reaching the next piece.
    QByteArray fontOf(int style) const
    {
        const ReportTextStyle &st = m_doc.styles.at(style);
        QByteArray f = "\\f" + QByteArray::number(m_fonts.indexOf(fontKey(st))) + "\\fs"
            + QByteArray::number(std::max(2, int(std::lround(st.font.pointSizeF() * 2))));
        if (st.font.bold())
            f += "\\b";
        if (st.font.italic())
            f += "\\i";
        if (st.font.underline())
            f += "\\ul";
        return f + ' ';
    }

    // One paragraph per text row; the row's pieces at tab stops where they start (right-aligned
    // and centred pieces at stops of that kind), a piece of several lines line by line.
    void plainPage(int page)
    {
        double lastBottom = m_doc.pages.at(page).items.isEmpty() ? 0 : m_top;
        bool first = true;
        for (const QList<const ReportItem *> &row : reportTextRows(m_doc, page)) {
            double top = 1e9, bottom = 0;
            int lines = 1;
            for (const ReportItem *it : row) {
                top = std::min(top, it->rect.top());
                bottom = std::max(bottom, it->rect.bottom());
                lines = std::max(lines, int(it->text.count(u'\n')) + 1);
            }
            // Space before is the gap to the previous row, or to m_top for the first row of a
            // later page: 8 mm gives \sb454. Overlapping rows would give a negative gap, hence the
            // zero.
            QByteArray para = "{\\pard\\plain";
            if (!first || page > 0)
                para += "\\sb" + QByteArray::number(std::max(0, twips((top - lastBottom) * kRtfScaleY)));
            // A negative \sl means an exact line height, whatever the font wants. A row 12 mm high
            // with three lines gets 4 mm each, \sl-227.
            para += "\\sl-" + QByteArray::number(std::max(1, twips((bottom - top) * kRtfScaleY / lines)));
            QList<QPair<int, QByteArray>> stops;
            QList<int> stopOf;
            for (const ReportItem *it : row) {
                const Qt::Alignment align = m_doc.styles.at(it->style).align;
                double at = it->rect.left();
                QByteArray kind;
                if (align & Qt::AlignRight) {
                    at = it->rect.right();
                    kind = "\\tqr";
                } else if (align & Qt::AlignHCenter) {
                    at = it->rect.center().x();
                    kind = "\\tqc";
                }
                // A left-aligned piece 50 mm from the origin at scale 1.3 lands at 65 mm, twip
                // 3685.
                const int pos = twips((at - m_origin) * m_scaleX);
                stopOf.append(pos);
                // A left-aligned piece at the origin starts where the paragraph does and needs no
                // stop.
                if (pos > 0 || !kind.isEmpty())
                    stops.append({pos, kind});
            }
            // Stops are written in ascending order, while stopOf keeps the order of the row for
            // the loop below.
            std::sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &s : stops)
                para += s.second + "\\tx" + QByteArray::number(s.first);
            para += ' ';
            for (int k = 0; k < lines; ++k) {
                if (k > 0)
                    para += "\\line ";
                for (int i = 0; i < row.size(); ++i) {
                    const ReportItem *it = row.at(i);
                    // Gives an empty string when this piece has fewer lines than the row. Its tab
                    // is still written, so the pieces after it keep their columns.
                    const QString t = it->text.section(u'\n', k, k).trimmed();
                    if (i > 0 || stopOf.at(i) > 0 || !(m_doc.styles.at(it->style).align & Qt::AlignLeft))
                        para += "\\tab ";
                    if (!t.isEmpty())
                        para += '{' + fontOf(it->style) + rtfEscapedText(t) + '}';
                }
            }
            m_out += para + "\\par}\n";
            lastBottom = bottom;
            first = false;
        }
    }

    // Places a paragraph absolutely on the page. The negative \absh fixes the height instead of
    // letting it grow with the text, and the minimum of 1 avoids zero, which would mean automatic
    // size.
    QByteArray frameOf(const QRectF &r) const
    {
        return "\\pvpg\\phpg\\posx" + QByteArray::number(twips(r.left())) + "\\posy"
            + QByteArray::number(twips(r.top())) + "\\absw" + QByteArray::number(std::max(1, twips(r.width())))
            + "\\absh-" + QByteArray::number(std::max(1, twips(r.height()))) + "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0";
    }

    // Texts in frames where the page has them, in reading order; then the pictures; the lines as
    // drawing objects of the page's last paragraph, which also ends the page: a page break in a
    // framed paragraph is lost, and the next page's frames would land on this one.
    void extendedPage(int page, bool breakAfter)
    {
        for (const QList<const ReportItem *> &row : reportTextRows(m_doc, page))
            for (const ReportItem *it : row) {
                const ReportTextStyle &st = m_doc.styles.at(it->style);
                QByteArray para = "{\\pard\\plain" + frameOf(it->rect);
                // RTF allows border widths up to 75 twips, about 1.3 mm: 0.5 mm gives 28, 2 mm is
                // cut to 75.
                const QByteArray width = "\\brdrs\\brdrw" + QByteArray::number(std::clamp(twips(st.frameWidth), 1, 75));
                if (st.frame & FrameTop) para += "\\brdrt" + width;
                if (st.frame & FrameLeft) para += "\\brdrl" + width;
                if (st.frame & FrameBottom) para += "\\brdrb" + width;
                if (st.frame & FrameRight) para += "\\brdrr" + width;
                para += st.align & Qt::AlignRight ? "\\qr" : st.align & Qt::AlignHCenter ? "\\qc" : "\\ql";
                m_out += para + fontOf(it->style) + rtfEscapedText(it->text) + "\\par}\n";
            }
        // Collected here because the drawing objects have to sit in the page's closing paragraph.
        QByteArray lines;
        for (const ReportItem &it : m_doc.pages.at(page).items) {
            if (it.kind == ReportObject::Kind::Picture && !it.image.isNull() && !it.rect.isEmpty()) {
                QRectF target = it.rect;
                if (it.keepAspect) {
                    // A 400 x 200 pixel image in a 60 x 60 mm box becomes 60 x 30 mm, centred, so
                    // its frame starts 15 mm below the box's top.
                    const QSizeF fitted = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                    target = QRectF(QPointF(), fitted);
                    target.moveCenter(it.rect.center());
                }
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                it.image.save(&buf, "PNG");
                m_out += "{\\pard\\plain" + frameOf(target) + "{\\pict\\pngblip\\picw"
                    + QByteArray::number(it.image.width()) + "\\pich" + QByteArray::number(it.image.height())
                    + "\\picwgoal" + QByteArray::number(twips(target.width())) + "\\pichgoal"
                    + QByteArray::number(twips(target.height())) + '\n';
                // Hex digits are broken into lines of 128; RTF readers ignore line breaks inside
                // picture data.
                const QByteArray hex = png.toHex();
                for (qsizetype i = 0; i < hex.size(); i += 128)
                    m_out += hex.mid(i, 128) + '\n';
                m_out += "}\\par}\n";
            } else if (it.kind == ReportObject::Kind::Line) {
                // The rectangle of a rising line has a negative height. From (10,50) to (60,20)
                // the normalized box starts at (10,20), and the end points relative to it are
                // (0,30) and (50,0), which keeps the slant.
                const QRectF r = it.rect.normalized();
                const QPointF a = it.rect.topLeft() - r.topLeft(), b = it.rect.bottomRight() - r.topLeft();
                lines += "{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx" + QByteArray::number(twips(a.x()))
                    + "\\dppty" + QByteArray::number(twips(a.y())) + "\\dpptx" + QByteArray::number(twips(b.x()))
                    + "\\dppty" + QByteArray::number(twips(b.y())) + "\\dpx" + QByteArray::number(twips(r.left()))
                    + "\\dpy" + QByteArray::number(twips(r.top())) + "\\dpxsize" + QByteArray::number(twips(r.width()))
                    + "\\dpysize" + QByteArray::number(twips(r.height())) + "\\dplinew"
                    + QByteArray::number(std::max(1, twips(it.lineWidth))) + "\\dplinesolid}\n";
            }
        }
        // Written even without lines, since it carries the page break; the one-point font keeps it
        // from taking visible room.
        m_out += "{\\pard\\plain\\fs2 " + lines + (breakAfter ? "\\page" : "") + "\\par}\n";
    }

    // Shared by the constructor and fontOf, so the lookup finds what was registered. With no
    // family named both halves are equal, and run() then leaves out the alternative.
    static QPair<QString, QString> fontKey(const ReportTextStyle &st)
    {
        return {st.family.isEmpty() ? st.font.family() : st.family, st.font.family()};
    }

    const PreparedReport &m_doc;
    RtfExport m_kind;
    QList<QPair<QString, QString>> m_fonts;   // the template's family, the pinned one
    double m_origin;   // the leftmost text: the plain export's left margin
    double m_top;      // the topmost text: its top margin
    double m_scaleX;   // the plain export's positions across
    QByteArray m_out;
};

} // namespace

QString rtfFileFilter(RtfExport kind)
{
    return kind == RtfExport::Plain ? QStringLiteral("Rich Text (*.rtf)")
                                    : QStringLiteral("Rich Text dengan bingkai dan gambar (*.rtf)");
}

QByteArray reportRtf(const PreparedReport &doc, RtfExport kind)
{
    return RtfWriter(doc, kind).run();
}

void writeReportRtf(const PreparedReport &doc, const QString &path, RtfExport kind)
{
    writeWholeFile(path, reportRtf(doc, kind));
}

} // namespace plat
