/*
 * Turns a report template, a row source and variables into finished pages of positioned items,
 * which the preview, the printer and the exports then share. Report holds the inputs; prepare
 * gives them to a Layout and keeps what it returns. Layout first evaluates a band's texts to learn
 * its height, breaks the page if the band does not fit, and then puts the items down. Rows drive
 * the middle part, opening and closing groups as field values change, and the total page count is
 * filled in after the last page.
 */
#include "platform/report.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/exactsum.h"
#include "platform/reportpreview.h"
#include "platform/rowsource.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <unordered_map>

namespace plat {

namespace {

// Stands for the page count until the last page is known.
constexpr char16_t kTotalPagesMark = 0xE000;
constexpr double kTextPaddingMm = 0.5;   // the same inner gap the painter leaves
constexpr double kMeasureDpi = 600;

// Built on first use and shared by the reports of the whole process, so a picture registered once
// serves later reports too.
QHash<QString, QImage> &sharedPictures()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

// "#,##0.00": thousands separated by ",", two decimals after ".".
struct NumberFormat {
    bool active = false;
    bool thousands = false;
    int decimals = 0;

    explicit NumberFormat(const QString &f)
    {
        if (f.isEmpty())
            return;
        active = true;
        thousands = f.contains(u',');
        const int dot = f.indexOf(u'.');
        // "#,##0.00" has 8 characters with the dot at index 5, which gives 2 decimals.
        decimals = dot < 0 ? 0 : int(f.size()) - dot - 1;
    }

    // The same format as a spreadsheet writes it.
    QString spreadsheetFormat() const
    {
        if (!active)
            return {};
        // Rebuilt from the parsed parts, so "#,#.00" also comes out as "#,##0.00".
        QString f = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
            f += u'.' + QString(decimals, u'0');
        return f;
    }
};

// Judges the stored type, not the content: a string holding "12" is no number here.
bool isNumberVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    // Reads the C locale's form: "1234.5" is a number, "1.234,5" and an empty text are not.
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

struct Scope {
    int from = 0;
    int to = 0;   // rows [from, to)
};

// What a band is evaluated against: row supplies the field values, scope the rows that sums and
// counts cover. Row -1 means there is no current row, so fields read as empty cells.
struct Context {
    int row = -1;
    Scope scope;
};

// Builds one document. run moves the result out, so an object serves a single run. The template
// and the variables are held by reference and the rows by pointer, so they must outlive it.
class Layout {
public:
    Layout(const ReportTemplate &tpl, const RowSource *rows, const QHash<QString, QVariant> &vars,
           const QString &title)
        : m_tpl(tpl), m_rows(rows), m_vars(vars)
    {
        m_doc.title = title;
        m_doc.styles = tpl.styles;
        // This one-pixel image is the device the font metrics measure against, so line wrapping
        // follows its fixed resolution and not the screen's. 600 dots per inch is 23622 dots per
        // metre.
        m_measure = QImage(1, 1, QImage::Format_RGB32);
        m_measure.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        m_measure.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        m_metrics.resize(size_t(tpl.styles.size()));
        // Taken once, so the date stays the same when a layout runs past midnight.
        m_today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }

    PreparedReport run()
    {
        for (const ReportPageDef &pd : m_tpl.pages)
            runPage(pd);
        // Counted after the last page definition, so the total covers the whole report and not one
        // definition's pages.
        const QString total = QString::number(m_doc.pages.size());
        for (const auto &[page, item] : m_totals) {
            QString &t = m_doc.pages[page].items[item].text;
            t.replace(QChar(kTotalPagesMark), total);
        }
        return std::move(m_doc);
    }

private:
    // A text object's segments with their names already resolved to columns or variable values, so
    // that printing a row needs no further lookup by name.
    struct Compiled {
        struct Seg {
            ReportSegment::Kind kind;
            int col = -1;      // field
            QString text;      // literal, or the variable's value
            std::optional<double> number;   // a variable's value when it is a number
        };
        QList<Seg> segs;
        NumberFormat format{QString()};
        bool hasTotal = false;
        int pictureCol = -1;
        int sole = -1;         // the one expression of a text that holds nothing else
    };

    // One grouping level. Levels nest in the order in which their fields first appear among the
    // bands, and start and end bound the rows of the group now open.
    struct Group {
        int col = -1;
        const ReportBand *header = nullptr;
        const ReportBand *footer = nullptr;
        int start = 0;
        int end = 0;
    };

    int rowCount() const { return m_rows ? m_rows->rowCount() : 0; }

    QString cellText(int row, int col) const
    {
        return (m_rows && col >= 0 && row >= 0) ? m_rows->text(row, col) : QString();
    }

    // Resolves an object on first use and keeps the result under the object's address, which holds
    // because the template does not change during a layout. The returned reference stays valid
    // while further objects are added, as unordered_map does not move its elements.
    const Compiled &compiled(const ReportObject &o)
    {
        auto it = m_compiled.find(&o);
        if (it != m_compiled.end())
            return it->second;
        Compiled c;
        c.format = NumberFormat(o.format);
        for (const ReportSegment &s : o.segments) {
            Compiled::Seg seg{s.kind, -1, {}, std::nullopt};
            switch (s.kind) {
            case ReportSegment::Kind::Literal:
                seg.text = s.text;
                break;
            case ReportSegment::Kind::Name: {
                // A variable wins over a field of the same name. Report::setVariable stores names
                // in lower case, so the lookup lowers them too.
                const auto v = m_vars.constFind(s.text.toLower());
                if (v != m_vars.constEnd()) {
                    seg.kind = ReportSegment::Kind::Literal;
                    seg.text = formatted(c.format, v->toString());
                    // With a format, a variable holding the text "1500" counts as a number;
                    // without one its type must be numeric, so the text "0012" stays text.
                    if (c.format.active)
                        seg.number = numberIn(v->toString());
                    else if (isNumberVariant(*v))
                        seg.number = v->toDouble();
                } else {
                    // A name that is no variable is taken for a field; if it is no field either,
                    // it reads as an empty cell.
                    seg.kind = ReportSegment::Kind::DataField;
                    seg.col = m_rows ? m_rows->fieldIndex(s.text) : -1;
                }
                break;
            }
            case ReportSegment::Kind::DataField:
            case ReportSegment::Kind::Sum:
                seg.col = m_rows ? m_rows->fieldIndex(s.text) : -1;
                break;
            case ReportSegment::Kind::TotalPages:
                c.hasTotal = true;
                break;
            case ReportSegment::Kind::Line:
                if (!s.text.isEmpty()) {
                    // The offset: a whole number the program set, else none.
                    bool ok = false;
                    const qint64 offset = m_vars.value(s.text.toLower()).toString().trimmed().toLongLong(&ok);
                    // With an offset of 40 the first line prints as 41; an unset variable or one
                    // holding "abc" gives 0.
                    seg.number = ok ? double(offset) : 0.0;
                }
                break;
            default:
                break;
            }
            c.segs.append(seg);
        }
        // A text that is one expression (blanks around it aside) may show a number.
        for (int i = 0; i < o.segments.size(); ++i) {
            // This looks at the template's kinds, not the compiled ones: a variable has become a
            // Literal in segs but still counts as an expression here. Both lists have one entry
            // per segment, so the index fits either.
            const ReportSegment &s = o.segments.at(i);
            if (s.kind == ReportSegment::Kind::Literal && s.text.trimmed().isEmpty())
                continue;
            // A second expression, or visible literal text beside the first, means the text shows
            // more than a number.
            if (c.sole >= 0 || s.kind == ReportSegment::Kind::Literal) {
                c.sole = -1;
                break;
            }
            c.sole = i;
        }
        if (!o.pictureField.isEmpty() && m_rows)
            c.pictureCol = m_rows->fieldIndex(o.pictureField);
        return m_compiled.emplace(&o, std::move(c)).first->second;
    }

    static QString formatted(const NumberFormat &f, const QString &value)
    {
        if (!f.active)
            return value;
        ExactSum v;   // one value, kept exact like a sum
        // A value ExactSum refuses is returned as it stands, whereas sum throws for one.
        return v.add(value.trimmed()) ? v.text(f.decimals, f.thousands) : value;
    }

    ExactSum sum(int col, Scope s)
    {
        if (col < 0 || !m_rows)
            return {};
        // One memo is kept per column. A running sum asks for rows [0, 1), [0, 2), [0, 3) in turn,
        // and each request adds just the new row. A different start or a shorter range starts over
        // from zero.
        auto &memo = m_sums[col];
        if (memo.from != s.from || memo.to > s.to) {
            memo = {s.from, s.from, {}};
        }
        for (int r = memo.to; r < s.to; ++r) {
            const QString t = m_rows->text(r, col).trimmed();
            // Empty cells add nothing, so they do not raise the error below.
            if (t.isEmpty())
                continue;
            if (!memo.sum.add(t))
                throw Error(QStringLiteral("The report sums the field \"%1\", which holds \"%2\": not a number")
                                .arg(m_rows->fieldName(col), t));
        }
        memo.to = s.to;
        return memo.sum;
    }

    // The number a text shows when it shows one number and nothing else: a variable that is
    // a number, a formatted value, a field of a number type, a sum or a count. A text field
    // that only looks like a number (a NIM, "0012") shows none.
    std::optional<double> numberOf(const Compiled &c, const Context &ctx)
    {
        if (c.sole < 0)
            return std::nullopt;
        const Compiled::Seg &seg = c.segs.at(c.sole);
        switch (seg.kind) {
        case ReportSegment::Kind::Literal:
            return seg.number;
        case ReportSegment::Kind::Name:
        case ReportSegment::Kind::DataField: {
            if (!m_rows || seg.col < 0 || ctx.row < 0 || m_rows->isNull(ctx.row, seg.col))
                return std::nullopt;
            const FieldType type = m_rows->fieldType(seg.col);
            if (!c.format.active && type != FieldType::Integer && type != FieldType::Float)
                return std::nullopt;
            return numberIn(m_rows->text(ctx.row, seg.col));
        }
        case ReportSegment::Kind::Sum:
            return sum(seg.col, ctx.scope).toDouble();
        case ReportSegment::Kind::Count:
            return std::max(0, ctx.scope.to - ctx.scope.from);
        case ReportSegment::Kind::Line:
            return m_line + seg.number.value_or(0);
        case ReportSegment::Kind::Page:
            // The page being filled is already in the list, so the list's size is its number,
            // counted from 1.
            return double(m_doc.pages.size());
        default:
            return std::nullopt;
        }
    }

    QString evaluate(const ReportObject &o, const Context &ctx)
    {
        const Compiled &c = compiled(o);
        // A plain literal or a lone variable had its text settled in compiled, so there is nothing
        // to assemble.
        if (c.segs.size() == 1 && c.segs.first().kind == ReportSegment::Kind::Literal)
            return c.segs.first().text;
        QString out;
        for (const Compiled::Seg &seg : c.segs) {
            switch (seg.kind) {
            case ReportSegment::Kind::Literal:
                out += seg.text;
                break;
            case ReportSegment::Kind::Name:
            case ReportSegment::Kind::DataField:
                out += formatted(c.format, cellText(ctx.row, seg.col));
                break;
            case ReportSegment::Kind::Sum: {
                const ExactSum v = sum(seg.col, ctx.scope);
                out += c.format.active ? v.text(c.format.decimals, c.format.thousands) : v.plain();
                break;
            }
            case ReportSegment::Kind::Count:
                out += QString::number(std::max(0, ctx.scope.to - ctx.scope.from));
                break;
            case ReportSegment::Kind::Page:
                out += QString::number(m_doc.pages.size());
                break;
            case ReportSegment::Kind::TotalPages:
                // The mark holds the place until run knows the total.
                out += QChar(kTotalPagesMark);
                break;
            case ReportSegment::Kind::Date:
                out += m_today;
                break;
            case ReportSegment::Kind::Line:
                out += QString::number(m_line + qint64(seg.number.value_or(0)));
                break;
            }
        }
        return out;
    }

    double textHeight(const ReportObject &o, const QString &text)
    {
        // Metrics are created when a style is first measured and then reused.
        auto &fm = m_metrics[size_t(o.style)];
        if (!fm)
            fm.emplace(m_tpl.styles.at(o.style).font, &m_measure);
        const double px = kMeasureDpi / 25.4;
        // The gap comes off both sides before mm become dots, at 600 / 25.4 or about 23.6 per mm:
        // a 50 mm frame wraps at about 1157 dots.
        const double w = std::max(1.0, (o.rect.width() - 2 * kTextPaddingMm) * px);
        // The huge height leaves the width as the sole limit, so the result is the full height of
        // the wrapped text.
        const QRectF r = fm->boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap | Qt::AlignLeft, text);
        return r.height() / px + kTextPaddingMm;   // a little air above the frame
    }

    // Evaluates the band's texts into m_texts and returns its height, stretched to its texts.
    double evaluateBand(const ReportBand &band, const Context &ctx)
    {
        // Slots line up with band.objects. A slot of a hidden or non-text object may still hold
        // another band's text, which put does not read.
        m_texts.resize(band.objects.size());
        m_numbers.assign(size_t(band.objects.size()), std::nullopt);
        double h = band.height;
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects.at(i);
            if (!o.visible || o.kind != ReportObject::Kind::Text)
                continue;
            QString &t = m_texts[i];
            t = evaluate(o, ctx);
            // A text that prints blank carries no number, whatever its segments would yield.
            if (!t.trimmed().isEmpty())
                m_numbers[size_t(i)] = numberOf(compiled(o), ctx);
            if (t.contains(u'\r'))   // lines joined by CR LF break like lines joined by LF
                t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            // A frame 2 mm from the top whose text needs 12 mm raises a 6 mm band to 14 mm.
            if (o.stretch && !t.isEmpty())
                h = std::max(h, o.rect.top() + std::max(o.rect.height(), textHeight(o, t)));
        }
        return h;
    }

    // Adds the band to the last page, using the texts and numbers evaluateBand left behind. The
    // same band must therefore have been evaluated last, and height is the stretched height that
    // call returned.
    void put(const ReportBand &band, const Context &ctx, double top, double height)
    {
        ReportPage &page = m_doc.pages.last();
        const QPointF at(m_pd->margins.left(), top);
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects.at(i);
            if (!o.visible)
                continue;
            ReportItem item;
            item.kind = o.kind;
            item.band = band.type;
            item.rect = o.rect.translated(at);
            switch (o.kind) {
            case ReportObject::Kind::Text:
                item.text = m_texts.at(i);
                item.style = o.style;
                item.number = m_numbers.at(size_t(i));
                if (item.number)
                    item.numberFormat = compiled(o).format.spreadsheetFormat();
                // A stretched band takes along every text that reaches its bottom edge, so the
                // frames of a list's line stay one height.
                if (o.stretch || o.rect.bottom() >= band.height - 0.01)
                    item.rect.setHeight(std::max(o.rect.height(), height - o.rect.top()));
                // Noted before the item is appended, when the list's size is the index the item is
                // about to get.
                if (compiled(o).hasTotal)
                    m_totals.push_back({int(m_doc.pages.size()) - 1, int(page.items.size())});
                break;
            case ReportObject::Kind::Picture:
                item.keepAspect = o.keepAspect;
                item.image = pictureOf(o, ctx);
                break;
            case ReportObject::Kind::Line:
                item.lineWidth = o.lineWidth;
                break;
            }
            page.items.append(std::move(item));
        }
    }

    // The object's own image comes first, then the shared picture, then the field. A shared name
    // that is not registered gives an empty picture without trying the field, and so do a NULL
    // cell and bytes Qt cannot read as an image.
    QImage pictureOf(const ReportObject &o, const Context &ctx)
    {
        if (!o.image.isNull())
            return o.image;
        if (!o.sharedPicture.isEmpty())
            return sharedPictures().value(o.sharedPicture);
        const int col = compiled(o).pictureCol;
        // A column of 0 or more implies that m_rows is set, since compiled looks the field up on
        // that condition.
        if (col >= 0 && ctx.row >= 0 && !m_rows->isNull(ctx.row, col))
            return QImage::fromData(m_rows->bytes(ctx.row, col));
        return {};
    }

    // Places a band at the cursor, starting a page first when it does not fit. A band taller
    // than an empty page is placed anyway (and cut at the page's edge).
    void place(const ReportBand *band, const Context &ctx)
    {
        if (!band)
            return;
        double h = evaluateBand(*band, ctx);
        // The tolerance keeps rounding in the added heights from moving a band that just fits. On
        // a fresh page a break would gain no room, so the band is placed there.
        if (m_y + h > m_bottom + 1e-6 && !m_fresh) {
            newPage();
            // newPage overwrote m_texts with the footer's and headers' texts, and the page number
            // has moved on, so the band is evaluated again.
            h = evaluateBand(*band, ctx);
        }
        put(*band, ctx, m_y, h);
        m_y += h;
        m_fresh = false;
    }

    // Headers at the top of a page: never a page break of their own.
    void placeFixed(const ReportBand *band, const Context &ctx)
    {
        if (!band)
            return;
        const double h = evaluateBand(*band, ctx);
        put(*band, ctx, m_y, h);
        m_y += h;
    }

    Scope all() const { return {0, rowCount()}; }

    void startPage(bool first)
    {
        m_doc.pages.append(ReportPage{m_pd->size, {}});
        m_y = m_pd->margins.top();
        // Room for the footer is held back at its design height: a 297 mm page with a 10 mm margin
        // and an 8 mm footer ends its rows at 279 mm.
        m_bottom = m_pd->size.height() - m_pd->margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
        // No row has been placed on this page yet.
        m_pageRows = {-1, -1};
        m_fresh = true;
        if (first && m_title) {
            // The title goes above the page header. With row -1 its fields are empty, while its
            // sums and counts cover the whole row source.
            placeFixed(m_title, {-1, all()});
            m_fresh = false;
        }
        placeFixed(m_pageHeader, {-1, all()});
        // Column headings repeat on pages begun by rows, groups or the master footer, but not on
        // one begun by the summary, as runPage clears the flag first.
        if (m_dataRunning)
            placeFixed(m_columnHeader, {-1, all()});
    }

    void finishPage()
    {
        if (!m_pageFooter)
            return;
        // Sums and counts in the page footer cover the rows placed on this page; a page without
        // rows gets an empty range.
        const Scope s = m_pageRows.from < 0 ? Scope{0, 0} : Scope{m_pageRows.from, m_pageRows.to};
        const double h = evaluateBand(*m_pageFooter, {-1, s});
        // The position is measured from the bottom margin, wherever the rows ended.
        put(*m_pageFooter, {-1, s}, m_pd->size.height() - m_pd->margins.bottom() - m_pageFooter->height, h);
    }

    void newPage()
    {
        // The old page's footer must come first: startPage resets m_pageRows and makes the new
        // page the last one, which is where put writes.
        finishPage();
        startPage(false);
    }

    // Compares the outer levels as well, so an inner group ends when an outer value changes, even
    // if its own value repeats.
    bool sameGroup(int level, int a, int b) const
    {
        for (int g = 0; g <= level; ++g)
            if (cellText(a, m_groups[g].col) != cellText(b, m_groups[g].col))
                return false;
        return true;
    }

    void openGroup(int g, int row)
    {
        Group &grp = m_groups[g];
        grp.start = row;
        grp.end = row + 1;
        // Looks ahead to the group's end, so that the header can already show sums and counts for
        // the whole group.
        while (grp.end < rowCount() && sameGroup(g, row, grp.end))
            ++grp.end;
        if (!grp.header)
            return;
        const Context ctx{row, {grp.start, grp.end}};
        // The first group is exempt, so the report does not break straight after its title.
        if (grp.header->newPage && row > 0 && !m_fresh) {
            newPage();
        } else if (!m_fresh && m_data) {
            // A header stays with the first line of its group.
            const double need = evaluateBand(*grp.header, ctx) + evaluateBand(*m_data, {row, {0, row + 1}});
            // With 12 mm left, an 8 mm header and a 6 mm line go to the next page together.
            if (m_y + need > m_bottom + 1e-6)
                newPage();
        }
        // Measuring the data band overwrote the header's texts; place evaluates them anew.
        place(grp.header, ctx);
    }

    void closeGroup(int g, int end)
    {
        // Fields in the footer show the group's last row, end - 1, and its sums cover the rows
        // from the group's start up to there.
        place(m_groups[g].footer, {end - 1, {m_groups[g].start, end}});
    }

    void runRows()
    {
        const int n = rowCount();
        const int levels = int(m_groups.size());
        for (int r = 0; r < n; ++r) {
            int level = 0;
            if (r > 0) {
                // Ends up as the outermost level whose value changed; levels itself means that no
                // group ends here.
                level = levels;
                for (int g = 0; g < levels; ++g)
                    if (cellText(r, m_groups[g].col) != cellText(r - 1, m_groups[g].col)) {
                        level = g;
                        break;
                    }
                // Footers are placed from the innermost level outwards, and the new headers then
                // from the outermost inwards, so groups stay properly nested.
                for (int g = levels - 1; g >= level; --g)
                    closeGroup(g, r);
            }
            for (int g = level; g < levels; ++g)
                openGroup(g, r);
            m_line = r - (levels ? m_groups.back().start : 0) + 1;
            // A sum in the data band is a running total from the first row of the report, not of
            // the group.
            place(m_data, {r, {0, r + 1}});
            // Noted after placing: if place breaks the page, the finished page's footer must not
            // count row r.
            if (m_pageRows.from < 0 || m_pageRows.from > r)
                m_pageRows.from = r;
            m_pageRows.to = r + 1;
        }
        // The last groups have no following row to end them. Without rows no group was opened, so
        // none is closed.
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                closeGroup(g, n);
    }

    void runPage(const ReportPageDef &pd)
    {
        m_pd = &pd;
        // A band type this page definition lacks stays null and is skipped when placing; of two
        // bands of one type the later counts, group bands aside.
        m_title = m_pageHeader = m_columnHeader = m_data = m_masterFooter = m_pageFooter = m_summary = nullptr;
        m_groups.clear();
        // Gives a field's header and footer the same level. A field that is not found gets a level
        // of its own, whose value is empty for each row and so does not split the rows.
        auto groupFor = [this](const QString &field) -> Group & {
            const int col = m_rows ? m_rows->fieldIndex(field) : -1;
            for (Group &g : m_groups)
                if (g.col == col && col >= 0)
                    return g;
            m_groups.push_back(Group{col});
            return m_groups.back();
        };
        for (const ReportBand &b : pd.bands) {
            switch (b.type) {
            case BandType::ReportTitle: m_title = &b; break;
            case BandType::PageHeader: m_pageHeader = &b; break;
            case BandType::ColumnHeader: m_columnHeader = &b; break;
            case BandType::MasterData: m_data = &b; break;
            case BandType::GroupHeader: groupFor(b.groupField).header = &b; break;
            case BandType::GroupFooter: groupFor(b.groupField).footer = &b; break;
            case BandType::MasterFooter: m_masterFooter = &b; break;
            case BandType::PageFooter: m_pageFooter = &b; break;
            case BandType::Summary: m_summary = &b; break;
            }
        }
        m_sums.clear();
        m_dataRunning = m_data != nullptr;
        startPage(true);
        if (m_data) {
            // A row source without rows prints no data band, but the master footer and the summary
            // still appear.
            if (m_rows)
                runRows();
            else
                place(m_data, {-1, {0, 0}});   // variables only: the data band once
        }
        // Fields here and in the summary show the last row, or nothing when there is none, as the
        // row is then -1.
        place(m_masterFooter, {rowCount() - 1, all()});
        m_dataRunning = false;
        place(m_summary, {rowCount() - 1, all()});
        finishPage();
    }

    struct SumMemo {
        // Matches no real range, so the first request for a column starts a new sum.
        int from = -1;
        int to = -1;
        ExactSum sum;
    };

    const ReportTemplate &m_tpl;
    const RowSource *m_rows;
    const QHash<QString, QVariant> &m_vars;
    PreparedReport m_doc;
    QImage m_measure;
    std::vector<std::optional<QFontMetricsF>> m_metrics;
    std::unordered_map<const ReportObject *, Compiled> m_compiled;
    std::unordered_map<int, SumMemo> m_sums;
    // Page and item indices, not pointers, because both lists may still grow after an entry is
    // noted.
    std::vector<std::pair<int, int>> m_totals;
    // Belongs to the band evaluated last; evaluating another band overwrites it.
    QList<QString> m_texts;
    std::vector<std::optional<double>> m_numbers;   // beside m_texts
    QString m_today;

    const ReportPageDef *m_pd = nullptr;
    const ReportBand *m_title = nullptr, *m_pageHeader = nullptr, *m_columnHeader = nullptr,
                     *m_data = nullptr, *m_masterFooter = nullptr, *m_pageFooter = nullptr,
                     *m_summary = nullptr;
    std::vector<Group> m_groups;
    double m_y = 0;
    double m_bottom = 0;
    // True from the start of a page until a title or a placed band is on it; page and column
    // headers do not clear it.
    bool m_fresh = true;
    bool m_dataRunning = false;
    int m_line = 0;
    // The rows printed on the current page so far, as [from, to); -1 means none yet.
    Scope m_pageRows;
};

} // namespace

Report::Report(QObject *parent) : QObject(parent) {}

Report::~Report() = default;

// A missing file gives false and leaves the loaded template as it was; one that exists but cannot
// be opened throws.
bool Report::loadFromFile(const QString &path)
{
    changed();
    QFile f(path);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    const QFileInfo fi(path);
    loadFromData(f.readAll(), fi.absolutePath(), fi.fileName());
    // Replaces the bare file name that loadFromData stored with the path as given.
    m_fileName = path;
    return true;
}

void Report::loadFromData(const QByteArray &xml, const QString &baseDir, const QString &name)
{
    changed();
    // If parsing throws, the earlier template and file name stay.
    m_tpl = ReportTemplate::parse(xml, baseDir, name);
    m_fileName = name;
}

void Report::clear()
{
    changed();
    m_tpl = {};
    m_fileName.clear();
}

// Keeps the bare pointer without taking ownership. The rows are read in prepare, so they must
// still exist then.
void Report::setDataset(const RowSource *rows)
{
    changed();
    m_rows = rows;
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    changed();
    m_vars.insert(name.toLower(), value);
}

QVariant Report::variable(const QString &name) const
{
    return m_vars.value(name.toLower());
}

void Report::clearVariables()
{
    changed();
    m_vars.clear();
}

ReportBand *Report::findBand(const QString &name)
{
    for (ReportPageDef &pd : m_tpl.pages)
        for (ReportBand &b : pd.bands)
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return &b;
    return nullptr;
}

void Report::setBandHeight(const QString &band, double mm)
{
    // Looked up before anything changes, so an unknown name throws and leaves the report as it
    // was.
    ReportBand *b = findBand(band);
    if (!b)
        throw Error(QStringLiteral("The report \"%1\" has no band \"%2\"").arg(QFileInfo(m_fileName).fileName(), band));
    changed();
    b->height = std::max(0.0, mm);
}

double Report::bandHeight(const QString &band) const
{
    // The cast merely reuses findBand; nothing is written. An unknown band gives 0 here, while the
    // setter throws.
    ReportBand *b = const_cast<Report *>(this)->findBand(band);
    return b ? b->height : 0;
}

void Report::setPageSize(QSizeF mm)
{
    changed();
    // Changes the pages now loaded, so it belongs after loading: a new template brings its own
    // sizes.
    for (ReportPageDef &pd : m_tpl.pages)
        pd.size = mm;
}

QSizeF Report::pageSize() const
{
    // The first page stands for the report; without pages the size is invalid.
    return m_tpl.pages.isEmpty() ? QSizeF() : m_tpl.pages.first().size;
}

void Report::setMargins(const QMarginsF &mm)
{
    changed();
    for (ReportPageDef &pd : m_tpl.pages)
        pd.margins = mm;
}

QMarginsF Report::margins() const
{
    return m_tpl.pages.isEmpty() ? QMarginsF() : m_tpl.pages.first().margins;
}

// Applies f to each object of that name on every page, as names may repeat; an unknown name is
// passed over without an error.
template <class F>
void Report::forEachObject(const QString &name, F f)
{
    changed();
    for (ReportPageDef &pd : m_tpl.pages)
        for (ReportBand &b : pd.bands)
            for (ReportObject &o : b.objects)
                if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                    f(o);
}

void Report::setPicture(const QString &object, const QImage &image)
{
    // This image wins over a shared or field picture; a null image lets those show again.
    forEachObject(object, [&](ReportObject &o) { o.image = image; });
}

void Report::setObjectVisible(const QString &object, bool visible)
{
    forEachObject(object, [&](ReportObject &o) { o.visible = visible; });
}

void Report::setSharedPicture(const QString &name, const QImage &image)
{
    // Picture names are case-sensitive, unlike band and object names. A report prepared earlier
    // keeps the image it was laid out with.
    sharedPictures().insert(name, image);
}

std::shared_ptr<const PreparedReport> Report::prepare()
{
    // The layout runs when no result is held, and later calls reuse it. Callers share ownership,
    // so pages they hold stay valid after the report lets go of them.
    if (!m_prepared) {
        // Drops the folder and the last suffix: "bills/a.b.xml" gives the title "a.b".
        const QString title = QFileInfo(m_fileName).completeBaseName();
        m_prepared = std::make_shared<const PreparedReport>(Layout(m_tpl, m_rows, m_vars, title).run());
    }
    return m_prepared;
}

void Report::showPreview(ReportPreview *preview)
{
    preview->setReport(this);
}

void Report::showPreviewWindow(const ReportPreviewOptions &options, bool modal)
{
    // The preview belongs to the window it was opened from and stays above it.
    DialogOwner owner;
    auto *window = new ReportPreviewWindow(options, owner.window());
    window->preview()->setReport(this);
    if (modal) {
        dialogs().showModal(window);
        // The modal window is finished once showModal returns, so it is deleted here; the modeless
        // one outlives this call and deletes itself when closed.
        delete window;
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        owner.returnWhenClosed(window);
        window->show();
    }
}

void Report::showPreviewWindow(bool modal)
{
    showPreviewWindow(ReportPreviewOptions(), modal);
}

bool Report::print(bool withDialog)
{
    return printReport(*prepare(), withDialog);
}

// The exports work from the same prepared pages as printing, so a series of them needs one layout.
void Report::exportPdf(const QString &path) { writeReportPdf(*prepare(), path); }
void Report::exportText(const QString &path) { writeReportText(*prepare(), path); }
void Report::exportCsv(const QString &path) { writeReportCsv(*prepare(), path); }
void Report::exportXlsx(const QString &path) { writeReportXlsx(*prepare(), path); }
void Report::exportRtf(const QString &path, RtfExport kind) { writeReportRtf(*prepare(), path, kind); }
QStringList Report::exportJpeg(const QString &path) { return writeReportJpeg(*prepare(), path); }

} // namespace plat
