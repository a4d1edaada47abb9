#include "platform/reportpages.h"

#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/dialogs.h"
#include "platform/gridexport.h"
#include "platform/reportrtf.h"
#include "platform/safefile.h"
#include "platform/serverwait.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPrinterInfo>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>


namespace plat {

namespace {

constexpr double kTextPaddingMm = 0.5;   // between a text and its frame
constexpr double kCharWidthMm = 2.0;     // one character column of the text exports
constexpr double kRowToleranceMm = 0.5;  // texts whose tops differ less share a text row
constexpr int kPdfDpi = 600;

Error cannotWrite(const QString &path)
{
    return Error(CannotCreateFileText(path));
}

QPageLayout pageLayoutFor(QSizeF mm)
{
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void drawPicture(QPainter &p, const QRectF &r, const ReportItem &item)
{
    if (item.image.isNull() || r.isEmpty())
        return;
    QRectF target = r;
    if (item.keepAspect) {
        const QSizeF fitted = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(), fitted);
        target.moveCenter(r.center());
    }
    p.drawImage(target, item.image);
}

// Black rulings of one stretch of a page, drawn as few strokes as give the same pixels: per pen
// width, horizontal and vertical segments on one line that touch or overlap become one (with
// square caps their union covers exactly what the pieces covered); other lines stay as they are.
class RulingBatch {
public:
    void add(double width, QPointF a, QPointF b)
    {
        Pen &pen = penFor(width);
        if (a.y() == b.y() && a.x() != b.x())
            pen.horizontal.append(Span{a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
        else if (a.x() == b.x() && a.y() != b.y())
            pen.vertical.append(Span{a.x(), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
        else
            pen.other.append(QLineF(a, b));
    }

    void draw(QPainter &p)
    {
        for (Pen &pen : m_pens) {
            QList<QLineF> lines = std::move(pen.other);
            merge(pen.horizontal, lines, false);
            merge(pen.vertical, lines, true);
            if (lines.isEmpty())
                continue;
            p.setPen(QPen(Qt::black, pen.width));
            p.drawLines(lines);
        }
        m_pens.clear();
    }

private:
    struct Span {
        double at;     // y of a horizontal line, x of a vertical one
        double from;
        double to;
    };
    struct Pen {
        double width;
        QList<Span> horizontal;
        QList<Span> vertical;
        QList<QLineF> other;
    };

    Pen &penFor(double width)
    {
        for (Pen &pen : m_pens)
            if (pen.width == width)
                return pen;
        m_pens.append(Pen{width, {}, {}, {}});
        return m_pens.last();
    }

    static void merge(QList<Span> &spans, QList<QLineF> &out, bool vertical)
    {
        // Edges computed along different roads (a row's bottom, the next row's top) may differ
        // in the last bits: far below a device pixel, they still count as one line.
        constexpr double same = 1e-6;
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.at < b.at; });
        for (auto line = spans.begin(); line != spans.end();) {
            auto end = line + 1;
            while (end != spans.end() && end->at - (end - 1)->at <= same)
                ++end;
            std::sort(line, end, [](const Span &a, const Span &b) { return a.from < b.from; });
            for (auto i = line; i != end;) {
                Span run = *i++;
                while (i != end && i->from <= run.to + same)
                    run.to = std::max(run.to, (i++)->to);
                out.append(vertical ? QLineF(line->at, run.from, line->at, run.to)
                                    : QLineF(run.from, line->at, run.to, line->at));
            }
            line = end;
        }
        spans.clear();
    }

    QList<Pen> m_pens;
};

// ---- text exports

struct TextPiece {
    double left;
    double right;
    Qt::Alignment align;
    QString text;
    const ReportItem *item;
};

// The page's texts in reading order: rows by their tops, pieces by their left edges.
QList<QList<TextPiece>> textRowsOf(const PreparedReport &doc, const ReportPage &page)
{
    struct Placed {
        double top;
        TextPiece piece;
    };
    QList<Placed> placed;
    for (const ReportItem &it : page.items)
        if (it.kind == ReportObject::Kind::Text && !it.text.trimmed().isEmpty())
            placed.append(Placed{it.rect.top(), TextPiece{it.rect.left(), it.rect.right(),
                                                          doc.styles.at(it.style).align, it.text, &it}});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.top < b.top;
    });
    QList<QList<TextPiece>> rows;
    double rowTop = -1e9;
    for (const Placed &p : placed) {
        if (rows.isEmpty() || p.top - rowTop > kRowToleranceMm) {
            rows.append(QList<TextPiece>());
            rowTop = p.top;
        }
        rows.last().append(p.piece);
    }
    for (auto &row : rows)
        std::stable_sort(row.begin(), row.end(), [](const TextPiece &a, const TextPiece &b) {
            return a.left < b.left;
        });
    return rows;
}

double leftmostText(const PreparedReport &doc)
{
    double left = 1e9;
    for (const ReportPage &page : doc.pages)
        for (const ReportItem &it : page.items)
            if (it.kind == ReportObject::Kind::Text)
                left = std::min(left, it.rect.left());
    return left == 1e9 ? 0 : left;
}

QString pageText(const PreparedReport &doc, const ReportPage &page, double origin)
{
    QString out;
    for (const QList<TextPiece> &row : textRowsOf(doc, page)) {
        int lines = 1;
        for (const TextPiece &p : row)
            lines = std::max(lines, int(p.text.count(u'\n')) + 1);
        for (int k = 0; k < lines; ++k) {
            QString line;
            for (const TextPiece &p : row) {
                const QString t = p.text.section(u'\n', k, k).trimmed();
                if (t.isEmpty())
                    continue;
                int start;
                if (p.align & Qt::AlignRight)
                    start = int(std::lround((p.right - kTextPaddingMm - origin) / kCharWidthMm)) - int(t.size());
                else if (p.align & Qt::AlignHCenter)
                    start = int(std::lround(((p.left + p.right) / 2 - origin) / kCharWidthMm - t.size() / 2.0));
                else
                    start = int(std::lround((p.left - origin) / kCharWidthMm));
                start = std::max(start, line.isEmpty() ? 0 : int(line.size()) + 1);
                line += QString(start - line.size(), u' ') + t;
            }
            out += line + u'\n';
        }
    }
    return out;
}

} // namespace

void paintReportPage(QPainter &p, const PreparedReport &doc, int pageIndex, double s, QPointF origin)
{
    const ReportPage &page = doc.pages.at(pageIndex);
    // Fonts are sized in points for the device; at a zoomed scale they follow the zoom.
    const double fontFactor = s * 25.4 / p.device()->logicalDpiY();
    std::vector<std::optional<QFont>> fonts(size_t(doc.styles.size()));
    int currentStyle = -1;
    const double pad = kTextPaddingMm * s;
    auto map = [&](const QRectF &r) {
        return QRectF(origin.x() + r.x() * s, origin.y() + r.y() * s, r.width() * s, r.height() * s);
    };

    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPen textPen(Qt::black);
    // Everything but pictures is black, so the order of rulings and texts between two pictures
    // changes no pixel: the rulings go first, merged per pen width, then the texts under one pen.
    // A page's table drawn cell by cell was about a thousand strokes and pen changes.
    RulingBatch rulings;
    QList<const ReportItem *> texts;
    auto flush = [&] {
        rulings.draw(p);
        if (texts.isEmpty())
            return;
        p.setPen(textPen);
        for (const ReportItem *it : std::as_const(texts)) {
            const ReportTextStyle &st = doc.styles.at(it->style);
            if (currentStyle != it->style) {
                auto &f = fonts[size_t(it->style)];
                if (!f) {
                    f = st.font;
                    if (std::abs(fontFactor - 1.0) > 1e-6)
                        f->setPointSizeF(st.font.pointSizeF() * fontFactor);
                }
                p.setFont(*f);
                currentStyle = it->style;
            }
            const int flags = int(st.align) | (st.wordWrap ? Qt::TextWordWrap : 0);
            p.drawText(map(it->rect).adjusted(pad, 0, -pad, 0), flags, it->text);
        }
        texts.clear();
    };
    for (const ReportItem &it : page.items) {
        const QRectF r = map(it.rect);
        switch (it.kind) {
        case ReportObject::Kind::Text: {
            const ReportTextStyle &st = doc.styles.at(it.style);
            if (st.frame) {
                const double w = std::max(st.frameWidth * s, 1.0);
                if (st.frame & FrameLeft) rulings.add(w, r.topLeft(), r.bottomLeft());
                if (st.frame & FrameTop) rulings.add(w, r.topLeft(), r.topRight());
                if (st.frame & FrameRight) rulings.add(w, r.topRight(), r.bottomRight());
                if (st.frame & FrameBottom) rulings.add(w, r.bottomLeft(), r.bottomRight());
            }
            if (!it.text.isEmpty())
                texts.append(&it);
            break;
        }
        case ReportObject::Kind::Picture:
            // A picture covers what was drawn before it and is covered by what follows.
            flush();
            drawPicture(p, r, it);
            break;
        case ReportObject::Kind::Line:
            rulings.add(std::max(it.lineWidth * s, 1.0), r.topLeft(), r.bottomRight());
            break;
        }
    }
    flush();
    p.restore();
}

QString reportPageText(const PreparedReport &doc, int page)
{
    return pageText(doc, doc.pages.at(page), leftmostText(doc));
}

QString reportText(const PreparedReport &doc)
{
    const double origin = leftmostText(doc);
    QString out;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            out += u'\f';
        out += pageText(doc, doc.pages.at(i), origin);
    }
    return out;
}

QList<QList<const ReportItem *>> reportTextRows(const PreparedReport &doc, int page)
{
    QList<QList<const ReportItem *>> rows;
    for (const QList<TextPiece> &row : textRowsOf(doc, doc.pages.at(page))) {
        rows.append(QList<const ReportItem *>());
        for (const TextPiece &p : row)
            rows.last().append(p.item);
    }
    return rows;
}

SheetRows reportCells(const PreparedReport &doc)
{
    // Page headers and footers repeat on every page and the title stands once above the list:
    // they are no columns of it.
    auto makesColumns = [](const ReportItem &it) {
        return it.band != BandType::ReportTitle && it.band != BandType::PageHeader
            && it.band != BandType::PageFooter;
    };
    // The columns start where the table's headings and its rows' cells start. A text of another
    // band (a group line, a total, the sign-off under the table) goes into the column it starts
    // in: placed across a cell, it would split off a column that stays empty in the table.
    auto startsColumn = [](const ReportItem &it) {
        return it.band == BandType::ColumnHeader || it.band == BandType::MasterData;
    };
    auto key = [](double left) { return qint64(std::lround(left / kRowToleranceMm)); };
    QMap<qint64, int> columns;
    // A report without such texts: the edges of the texts between title and page footer, and
    // without those every text's.
    for (int pass = 0; pass < 3 && columns.isEmpty(); ++pass)
        for (const ReportPage &page : doc.pages)
            for (const ReportItem &it : page.items)
                if (it.kind == ReportObject::Kind::Text && !it.text.trimmed().isEmpty()
                    && (pass == 2 || (pass == 1 ? makesColumns(it) : startsColumn(it))))
                    columns.insert(key(it.rect.left()), 0);
    int n = 0;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        it.value() = n++;
    // The column whose left edge is the nearest at or before the text's.
    auto columnOf = [&](double left) {
        const auto next = columns.upperBound(key(left));
        return next == columns.begin() ? 0 : std::prev(next).value();
    };

    SheetRows rows;
    for (const ReportPage &page : doc.pages)
        for (const QList<TextPiece> &row : textRowsOf(doc, page)) {
            QList<SheetCell> cells;
            bool listLine = false;
            for (const TextPiece &p : row) {
                listLine = listLine || makesColumns(*p.item);
                const int c = columnOf(p.left);
                while (cells.size() <= c)
                    cells.append(SheetCell());
                SheetCell &cell = cells[c];
                const QString t = p.text.trimmed();
                // The list's own cells size the columns: a title line above them would widen
                // one column over the whole sheet.
                const bool sizes = makesColumns(*p.item);
                if (cell.text.isEmpty()) {
                    cell = SheetCell{t, p.item->number, p.item->numberFormat, sizes};
                } else {
                    cell = SheetCell{cell.text + u' ' + t, std::nullopt, QString(), cell.sizesColumn || sizes};
                }
            }
            if (listLine)
                while (cells.size() < n)
                    cells.append(SheetCell());
            rows.append(std::move(cells));
        }
    return rows;
}

QList<QStringList> reportRows(const PreparedReport &doc)
{
    QList<QStringList> rows;
    for (const QList<SheetCell> &cells : reportCells(doc)) {
        QStringList texts;
        texts.reserve(cells.size());
        for (const SheetCell &cell : cells)
            texts.append(cell.text);
        rows.append(std::move(texts));
    }
    return rows;
}

void writeReportPdf(const PreparedReport &doc, const QString &path)
{
    SafeFile file(path);
    {
        QPdfWriter pdf(file.device());
        pdf.setResolution(kPdfDpi);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("ruvolinta"));
        QSizeF size = doc.pages.isEmpty() ? QSizeF(210, 297) : doc.pages.first().size;
        pdf.setPageLayout(pageLayoutFor(size));
        QPainter p;
        if (!p.begin(&pdf))
            throw cannotWrite(path);
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) {
                if (doc.pages.at(i).size != size) {
                    size = doc.pages.at(i).size;
                    pdf.setPageLayout(pageLayoutFor(size));
                }
                pdf.newPage();
            }
            paintReportPage(p, doc, i, kPdfDpi / 25.4);
        }
        p.end();
    }
    file.commit();
}

void writeReportText(const PreparedReport &doc, const QString &path)
{
    QString text = reportText(doc);
    text.replace(u'\n', QStringLiteral("\r\n"));
    writeWholeFile(path, text.toUtf8());
}

void writeReportCsv(const PreparedReport &doc, const QString &path)
{
    writeSeparatedText(path, reportRows(doc));
}

void writeReportXlsx(const PreparedReport &doc, const QString &path)
{
    writeXlsx(path, reportCells(doc), QFileInfo(doc.title).completeBaseName(), 0);
}

QStringList writeReportJpeg(const PreparedReport &doc, const QString &path, int dpi)
{
    const QFileInfo fi(path);
    QStringList written;
    // Every page checked on the disk, and closed, before any takes its name: a save that fails
    // leaves the folder as it was, however many pages it has.
    SafeFileSet pages(fi.path());
    const double s = dpi / 25.4;
    for (int i = 0; i < doc.pages.size(); ++i) {
        const QString name = doc.pages.size() == 1
            ? fi.fileName()
            : QStringLiteral("%1_%2.%3").arg(fi.completeBaseName()).arg(i + 1).arg(fi.suffix());
        const QSizeF mm = doc.pages.at(i).size;
        QImage img(int(std::ceil(mm.width() * s)), int(std::ceil(mm.height() * s)), QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            paintReportPage(p, doc, i, s);
        }
        // Encoded in memory first: the picture library only warns when its device fails.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(90);
        if (!writer.write(img))
            throw Error(CannotCreateFileText(fi.dir().filePath(name), writer.errorString()));
        written.append(pages.add(name, jpeg));
    }
    pages.commit();
    return written;
}

namespace {

enum class SaveFormat { Pdf, Text, Csv, Xlsx, Jpeg, RtfPlain, RtfExtended };

struct SaveType {
    SaveFormat format;
    QString filter;       // as the save dialog lists it
    QStringList suffixes; // the first is the one a name without it gets
};

const QList<SaveType> &saveTypes()
{
    static const QList<SaveType> types{
        {SaveFormat::Xlsx, QStringLiteral("Excel (*.xlsx)"), {QStringLiteral("xlsx")}},
        {SaveFormat::Pdf, QStringLiteral("PDF (*.pdf)"), {QStringLiteral("pdf")}},
        {SaveFormat::Text, QStringLiteral("Teks (*.txt)"), {QStringLiteral("txt")}},
        {SaveFormat::Csv, QStringLiteral("CSV (*.csv)"), {QStringLiteral("csv")}},
        {SaveFormat::Jpeg, QStringLiteral("JPEG (*.jpg)"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {SaveFormat::RtfPlain, rtfFileFilter(RtfExport::Plain), {QStringLiteral("rtf")}},
        {SaveFormat::RtfExtended, rtfFileFilter(RtfExport::Extended), {QStringLiteral("rtf")}},
    };
    return types;
}

} // namespace

QString reportFileFilter()
{
    QStringList filters;
    for (const SaveType &t : saveTypes())
        filters.append(t.filter);
    return filters.join(QStringLiteral(";;"));
}

QString reportDefaultFileFilter()
{
    return saveTypes().first().filter;
}

QString reportPdfFileFilter()
{
    return saveTypes().at(1).filter;
}

namespace {

// The type a save writes and the file it writes to.
std::pair<const SaveType *, QString> saveTarget(const QString &path, const QString &chosenFilter)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    const SaveType *chosen = nullptr;
    for (const SaveType &t : saveTypes())
        if (t.filter == chosenFilter)
            chosen = &t;
    // A typed extension of an offered type is what the person asked for, whatever type the
    // dialog still shows; the chosen type only tells apart the types that share it (RTF).
    if (chosen && chosen->suffixes.contains(ext))
        return {chosen, path};
    for (const SaveType &t : saveTypes())
        if (t.suffixes.contains(ext))
            return {&t, path};
    // Otherwise the chosen type decides and the name gets its extension, so the file's name
    // never promises another format.
    if (chosen)
        return {chosen, path + QLatin1Char('.') + chosen->suffixes.first()};
    return {&saveTypes().at(1), path + QStringLiteral(".pdf")};   // no type chosen, no known extension
}

} // namespace

QString reportFileTarget(const QString &path, const QString &chosenFilter)
{
    return saveTarget(path, chosenFilter).second;
}

QStringList writeReportFile(const PreparedReport &doc, const QString &path, const QString &chosenFilter)
{
    const auto [type, target] = saveTarget(path, chosenFilter);
    switch (type->format) {
    case SaveFormat::Pdf: writeReportPdf(doc, target); break;
    case SaveFormat::Text: writeReportText(doc, target); break;
    case SaveFormat::Csv: writeReportCsv(doc, target); break;
    case SaveFormat::Xlsx: writeReportXlsx(doc, target); break;
    case SaveFormat::Jpeg: return writeReportJpeg(doc, target);
    case SaveFormat::RtfPlain: writeReportRtf(doc, target, RtfExport::Plain); break;
    case SaveFormat::RtfExtended: writeReportRtf(doc, target, RtfExport::Extended); break;
    }
    return {target};
}

QStringList saveReportAs(const PreparedReport &doc, const QString &startFilter)
{
    if (doc.pages.isEmpty())
        return {};
    QString filter = startFilter;
    const QString path = dialogs().saveFileName(QStringLiteral("Simpan Laporan"), QString(), reportFileFilter(), &filter);
    if (path.isEmpty())
        return {};
    // The save dialog asked about the name as typed; the extension the file type adds may name a
    // file that is already there.
    const QString target = reportFileTarget(path, filter);
    if (target != path && !confirmReplace(QStringLiteral("Simpan Laporan"), {target}))
        return {};
    return writeReportFile(doc, path, filter);
}

// ---- paper

namespace {

class PaperPrinter : public ReportPrinter {
public:
    void print(const PreparedReport &doc, QPrinter &printer) override
    {
        int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
        int to = printer.toPage() > 0 ? std::min(printer.toPage(), int(doc.pages.size())) : int(doc.pages.size());
        QPainter p;
        if (!p.begin(&printer))
            throw Error(NoPrinterSentence(printer.printerName()));
        QSizeF size = doc.pages.at(from).size;
        // A print of a thousand pages is a long job: its page shows, and "Batal" ends it after
        // the page in work, the pages sent so far printed.
        LongJob job(to - from, QStringLiteral("halaman"), QStringLiteral("sudah dikirim ke printer"));
        for (int i = from; i < to; ++i) {
            if (!job.next())
                break;
            if (i > from) {
                if (doc.pages.at(i).size != size) {
                    size = doc.pages.at(i).size;
                    printer.setPageLayout(pageLayoutFor(size));
                }
                printer.newPage();
            }
            paintReportPage(p, doc, i, printer.resolution() / 25.4);
        }
        p.end();
        job.sayIfStopped();
    }
    bool installed() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
};

ReportPrinter *g_printer = nullptr;

} // namespace

namespace {
const QString kNoPrinter = QStringLiteral("Belum ada printer yang terpasang di workstation ini. ");
}

QString NoPrinterSentence(const QString &printerName)
{
    const QString save = QStringLiteral("Pratinjau laporan dapat menyimpannya sebagai PDF untuk dicetak nanti.");
    if (printerName.isEmpty())
        return kNoPrinter + save;
    return QStringLiteral("Printer \"%1\" tidak dapat dipakai untuk mencetak. Periksa printernya; ").arg(printerName)
        + save.left(1).toLower() + save.mid(1);
}

QString NoPrinterQuestion()
{
    return kNoPrinter + QStringLiteral("Simpan dokumen sebagai PDF untuk dicetak nanti?");
}

QString NoPrinterBatchQuestion(int documents)
{
    return kNoPrinter
        + QStringLiteral("Simpan %1 dokumen sebagai PDF, satu file per dokumen, di satu folder untuk dicetak nanti?")
              .arg(documents);
}

ReportPrinter &reportPrinter()
{
    static PaperPrinter paper;
    return g_printer ? *g_printer : paper;
}

void setReportPrinter(ReportPrinter *printer) { g_printer = printer; }

void setupPrinterFor(QPrinter &printer, const PreparedReport &doc)
{
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    if (!doc.pages.isEmpty())
        printer.setPageLayout(pageLayoutFor(doc.pages.first().size));
}

bool printReport(const PreparedReport &doc, bool withDialog)
{
    if (doc.pages.isEmpty())
        return false;
    // Without a printer Qt's print dialog would offer only a PDF file, in English; every print,
    // previewed or not, offers the same here, through the program's own save dialog.
    if (!reportPrinter().installed())
        return dialogs().question(QStringLiteral("Cetak"), NoPrinterQuestion())
            && !saveReportAs(doc, reportPdfFileFilter()).isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    setupPrinterFor(printer, doc);
    if (withDialog && !dialogs().printDialog(&printer))
        return false;
    reportPrinter().print(doc, printer);
    return true;
}

} // namespace plat
