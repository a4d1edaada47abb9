/*
 * Shows prepared pages on screen and offers to print, save, search and re-lay them out. The pages
 * travel from Report::prepare() through showPages() into the page view, whose relayout() turns
 * millimetres into pixel positions; painting, scrolling and the page number all work from those
 * positions. The view reports back through currentPageChanged and zoomChanged, and the preview
 * answers by refreshing its page box and zoom box. Page setup goes the other way: the dialog's
 * values are written into the Report, which is then prepared again.
 */
#include "platform/reportpreview.h"

#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr int kGap = 12;   // pixels around and between pages
// Has to stay in ascending order: zoomIn() takes the first step above the present zoom, zoomOut()
// the first below it from the end.
const QList<int> kZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

// ---- page view

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Pages are painted from the scroll bar's value, so each move repaints the viewport. The
    // signal goes out on every move, whether or not the page has changed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        viewport()->update();
        Q_EMIT currentPageChanged(currentPage());
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// The document is taken over first because relayout() measures it. The signal is sent by hand
// since a scroll bar already at 0 reports no change, and listeners would keep the old document's
// page.
void ReportPageView::setPages(std::shared_ptr<const PreparedReport> doc)
{
    m_doc = std::move(doc);
    relayout();
    verticalScrollBar()->setValue(0);
    Q_EMIT currentPageChanged(currentPage());
}

int ReportPageView::topPage() const
{
    if (m_tops.isEmpty())
        return -1;
    // The page whose top edge the view shows at its top; a view scrolled to its start is on page 1
    // whatever the page sizes (a window not yet at its final size lays pages out tiny).
    const double y = verticalScrollBar()->value() + kGap;
    // upper_bound gives the first page that starts beyond y, so the one before it holds y: with
    // tops 12, 618 and 1224 and y = 700 it points at index 2 and the answer is 1.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return std::max(0, int(it - m_tops.begin()) - 1);
}

// The page is read before relayout() replaces the positions it is worked out from, then brought
// back to the top at the new scale. The percentage is held to 10..800; in the two fitting modes
// relayout() overwrites it with the fitted value.
void ReportPageView::setZoom(ReportZoom mode, double percent)
{
    const int page = currentPage();
    m_mode = mode;
    m_percent = std::clamp(percent, 10.0, 800.0);
    relayout();
    showPage(page);
}

// The one scale used by layout, painting and marks. 100 percent means the screen's logical
// resolution: at 96 dpi that is 96 / 25.4 = 3.78 pixels per mm, so a page 210 mm wide takes about
// 794 pixels. Without pages there is nothing to fit, and the percentage is used in all modes.
double ReportPageView::pxPerMm() const
{
    const double screen = logicalDpiX() / 25.4;
    if (m_mode == ReportZoom::Percent || !m_doc || m_doc->pages.isEmpty())
        return screen * m_percent / 100.0;
    // Widest width and tallest height, possibly from different pages, so that one scale fits them
    // all.
    QSizeF largest;
    for (const ReportPage &p : m_doc->pages)
        largest = largest.expandedTo(p.size);
    // At least one pixel, so a view smaller than its gaps still gives a positive scale.
    const double w = std::max(1, viewport()->width() - 2 * kGap) / largest.width();
    const double h = std::max(1, viewport()->height() - 2 * kGap) / largest.height();
    return m_mode == ReportZoom::PageWidth ? w : std::min(w, h);
}

// Recomputes everything that depends on the scale; needed after a change of document, zoom or view
// size. Two pages 297 mm high at 2 pixels per mm start at 12 and 618 and end, gap included, at
// 1224, so a view 800 pixels high scrolls from 0 to 424.
void ReportPageView::relayout()
{
    const double s = pxPerMm();
    // A fitted scale is turned back into a percentage, so m_percent tells the real size in every
    // mode.
    if (m_mode != ReportZoom::Percent)
        m_percent = s / (logicalDpiX() / 25.4) * 100.0;
    m_tops.clear();
    m_width = 0;
    double y = kGap;
    if (m_doc)
        for (const ReportPage &p : m_doc->pages) {
            m_tops.append(y);
            y += p.size.height() * s + kGap;
            m_width = std::max(m_width, p.size.width() * s);
        }
    // Only after m_tops is complete: a smaller range can move the scroll value, and that at once
    // asks for currentPage().
    verticalScrollBar()->setRange(0, std::max(0, int(y) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, int(m_width) + 2 * kGap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
    Q_EMIT zoomChanged();
}

// Unlike topPage(), this changes over before the next page reaches the top. In a view 800 pixels
// high with pages at 12 and 618, scroll value 400 gives y = 600 and the first page, 420 gives y =
// 620 and the second. Returns -1 without pages.
int ReportPageView::currentPage() const
{
    if (m_tops.isEmpty())
        return -1;
    // The page that holds the middle of the view's upper half.
    const double y = verticalScrollBar()->value() + viewport()->height() / 4.0;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return std::max(0, int(it - m_tops.begin()) - 1);
}

// Any page number will do, since it is clamped here; the Page Up and Page Down keys rely on that
// at either end. The scroll bar may stop at its end before the page reaches the top, so the signal
// carries currentPage() and not the page asked for.
void ReportPageView::showPage(int page)
{
    if (m_tops.isEmpty())
        return;
    page = std::clamp(page, 0, int(m_tops.size()) - 1);
    verticalScrollBar()->setValue(int(m_tops.at(page)) - kGap);
    Q_EMIT currentPageChanged(currentPage());
}

// Marks a rectangle, in mm from the page's corner, as the search hit. Page -1 matches no page and
// so removes the mark. The view scrolls only when the rectangle is not wholly visible from top to
// bottom.
void ReportPageView::setMark(int page, const QRectF &mm)
{
    m_markPage = page;
    m_mark = mm;
    if (page >= 0 && page < m_tops.size()) {
        // The hit's line into the view, a little below its top edge.
        const double s = pxPerMm();
        const int y = int(m_tops.at(page) + mm.top() * s);
        if (y < verticalScrollBar()->value() || y + mm.height() * s > verticalScrollBar()->value() + viewport()->height())
            verticalScrollBar()->setValue(y - viewport()->height() / 4);
        Q_EMIT currentPageChanged(currentPage());
    }
    viewport()->update();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    if (!m_doc)
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = pxPerMm();
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // Centres the widest page, but never closer than the gap before scrolling: a view of 800 and a
    // width of 420 give 190, a width of 1000 gives 12 and the scroll bar does the rest.
    const double left = std::max(double(kGap), (viewport()->width() - m_width) / 2.0) - horizontalScrollBar()->value();
    // Starts with the last page that begins at or above the view's top edge, as its lower part may
    // still show; the loop ends at the first page below the view. Long reports thus paint only
    // what is near the view.
    auto first = std::upper_bound(m_tops.begin(), m_tops.end(), double(top));
    for (int i = std::max(0, int(first - m_tops.begin()) - 1); i < m_tops.size(); ++i) {
        if (m_tops.at(i) > bottom)
            break;
        const QSizeF size = m_doc->pages.at(i).size * s;
        // A page narrower than the widest one is centred within that width.
        const QRectF page(left + (m_width - size.width()) / 2.0, m_tops.at(i) - top, size.width(), size.height());
        p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));
        p.fillRect(page, Qt::white);
        // Items that reach over the page's edge are cut off there. The clip is dropped at the end
        // of the loop, or the next page's shadow and paper would not appear.
        p.setClipRect(page);
        paintReportPage(p, *m_doc, i, s, page.topLeft());
        if (i == m_markPage) {
            // Painted after the page's contents and half transparent, so the found text stays
            // readable under it.
            const QRectF mark(page.topLeft() + m_mark.topLeft() * s, m_mark.size() * s);
            p.fillRect(mark.adjusted(-2, -1, 2, 1), QColor(255, 220, 0, 110));
        }
        p.setClipping(false);
    }
}

void ReportPageView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // Read before relayout(), while the positions still belong to the old scale. In the fitting
    // modes the scale changes with the view, so the old scroll value would land elsewhere and the
    // page is shown anew; a fixed percentage keeps its scroll value.
    const int page = topPage();
    relayout();
    if (m_mode != ReportZoom::Percent)
        showPage(page);
}

void ReportPageView::keyPressEvent(QKeyEvent *e)
{
    // Page keys move by whole report pages, not by the height of the view. With no pages End asks
    // for page -1, which showPage() ignores.
    switch (e->key()) {
    case Qt::Key_PageDown: showPage(currentPage() + 1); break;
    case Qt::Key_PageUp: showPage(currentPage() - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(int(m_tops.size()) - 1); break;
    case Qt::Key_Down: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    default: QAbstractScrollArea::keyPressEvent(e);
    }
}

// ---- preview

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPreview"));
    m_bar = new QToolBar(this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_view = new ReportPageView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_view, 1);

    QStyle *st = style();
    // Makes a tool bar action and files it in a group; the groups are what setOptions() shows or
    // hides and updatePageControls() enables.
    auto add = [this](QList<QAction *> &group, const QString &text, const QString &tip, auto handler,
                      const QIcon &icon = {}) {
        QAction *a = m_bar->addAction(icon, text);
        a->setToolTip(tip);
        connectGuarded(a, &QAction::triggered, this, handler);
        group.append(a);
        return a;
    };
    add(m_zoomActions, QStringLiteral("Satu Halaman"), QStringLiteral("Seluruh halaman"),
        &ReportPreview::wholePageClick);
    add(m_zoomActions, QStringLiteral("Lebar Halaman"), QStringLiteral("Selebar halaman"),
        &ReportPreview::pageWidthClick);
    m_zoom = new QComboBox(this);
    m_zoom->setEditable(true);
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    for (int z : kZoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    m_zoomActions.append(m_bar->addWidget(m_zoom));
    // Runs for a chosen entry as well as for typed text and Enter. "120%" and "120" both give 120;
    // text that is no number, or zero or less, is replaced by the zoom in use.
    connectGuarded(m_zoom, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        const double z = QString(text).remove(u'%').trimmed().toDouble(&ok);
        if (ok && z > 0)
            setZoom(ReportZoom::Percent, z);
        else
            updateZoomCombo();
    });
    m_zoomActions.append(m_bar->addSeparator());

    // A local group, as no option hides the page navigation.
    QList<QAction *> nav;
    add(nav, {}, QStringLiteral("Halaman pertama"), &ReportPreview::firstPageClick, st->standardIcon(QStyle::SP_MediaSkipBackward));
    add(nav, {}, QStringLiteral("Halaman sebelumnya"), &ReportPreview::priorPageClick, st->standardIcon(QStyle::SP_MediaSeekBackward));
    m_page = new QSpinBox(this);
    m_page->setRange(0, 0);
    // A typed number counts only when it is finished, so typing 12 does not jump to page 1 first.
    m_page->setKeyboardTracking(false);
    m_bar->addWidget(m_page);
    m_pageCount = new QLabel(this);
    m_bar->addWidget(m_pageCount);
    connectGuarded(m_page, &QSpinBox::valueChanged, this, [this](int v) {
        // A number that is already the current page must not scroll that page back to its top.
        if (v - 1 != currentPage())
            setCurrentPage(v - 1);
    });
    add(nav, {}, QStringLiteral("Halaman berikutnya"), &ReportPreview::nextPageClick, st->standardIcon(QStyle::SP_MediaSeekForward));
    add(nav, {}, QStringLiteral("Halaman terakhir"), &ReportPreview::lastPageClick, st->standardIcon(QStyle::SP_MediaSkipForward));
    m_bar->addSeparator();

    add(m_printActions, QStringLiteral("Cetak"), QStringLiteral("Cetak ke printer"), &ReportPreview::printClick,
        QIcon::fromTheme(QStringLiteral("document-print")));
    add(m_setupActions, QStringLiteral("Atur Halaman"), QStringLiteral("Ukuran kertas dan margin"),
        &ReportPreview::pageSetupClick);
    add(m_saveActions, QStringLiteral("Simpan"), QStringLiteral("Simpan ke Excel, PDF, teks, CSV, JPEG atau RTF"),
        &ReportPreview::saveClick, st->standardIcon(QStyle::SP_DialogSaveButton));
    QAction *find = add(m_findActions, QStringLiteral("Cari"), QStringLiteral("Cari teks di halaman (Ctrl+F)"),
                        &ReportPreview::findClick, QIcon::fromTheme(QStringLiteral("edit-find")));
    // Ctrl+F wherever the focus is in this preview, not in the rest of its window.
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut's context is the widgets that hold the action. The bar alone would not cover
    // the pages, so the preview holds it too.
    addAction(find);
    add(m_helpActions, QStringLiteral("Bantuan"), QStringLiteral("Tombol dan tombol keyboard pratinjau"),
        &ReportPreview::helpClick, st->standardIcon(QStyle::SP_DialogHelpButton));
    m_exitActions.append(m_bar->addSeparator());
    add(m_exitActions, QStringLiteral("Tutup"), QStringLiteral("Tutup pratinjau"), &ReportPreview::exitClick,
        st->standardIcon(QStyle::SP_DialogCloseButton));

    // A tool bar's buttons take no focus, and these are the only road to saving, printing and
    // closing: Tab walks the bar from left to right, then the pages; Space presses a button.
    QWidget *prior = nullptr;
    // Has to come after the last addition to the bar, since it walks what the bar holds at this
    // moment.
    for (QAction *a : m_bar->actions()) {
        QWidget *w = m_bar->widgetForAction(a);
        if (qobject_cast<QToolButton *>(w))
            w->setFocusPolicy(Qt::TabFocus);
        else if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;   // separators, the page count
        if (prior)
            setTabOrder(prior, w);
        prior = w;
    }
    setTabOrder(prior, m_view);

    connect(m_view, &ReportPageView::currentPageChanged, this, [this] { updatePageControls(); });
    connect(m_view, &ReportPageView::zoomChanged, this, [this] { updateZoomCombo(); });
    // The controls must exist by now: setting the zoom already sends signals that write into them.
    setOptions(ReportPreviewOptions());
    updatePageControls();
}

// Each bit of the button mask rules one group of actions; page navigation stays whatever the mask
// says.
void ReportPreview::setOptions(const ReportPreviewOptions &options)
{
    auto show = [](const QList<QAction *> &actions, bool on) {
        for (QAction *a : actions)
            a->setVisible(on);
    };
    show(m_zoomActions, options.buttons & PreviewZoom);
    show(m_saveActions, options.buttons & PreviewSave);
    show(m_printActions, options.buttons & PreviewPrint);
    show(m_setupActions, options.buttons & PreviewPageSetup);
    show(m_exitActions, options.buttons & PreviewExit);
    show(m_findActions, options.buttons & PreviewFind);
    show(m_helpActions, options.buttons & PreviewHelp);
    setZoom(options.zoom, options.percent);
}

// The report is remembered so that page setup can change it and prepare it again; null leaves an
// empty preview with page setup disabled.
void ReportPreview::setReport(Report *report)
{
    m_report = report;
    showPages(report ? report->prepare() : nullptr);
}

// The last hit is a pair of indexes into the old document, so it is forgotten together with its
// mark. m_report is left alone, which pageSetupClick() relies on when it passes in newly prepared
// pages.
void ReportPreview::showPages(std::shared_ptr<const PreparedReport> doc)
{
    m_doc = std::move(doc);
    m_foundPage = m_foundItem = -1;
    m_view->setMark(-1, {});
    m_view->setPages(m_doc);
    updatePageControls();
}

void ReportPreview::setToolbarVisible(bool visible)
{
    m_bar->setVisible(visible);
}

void ReportPreview::setZoom(ReportZoom mode, double percent)
{
    m_view->setZoom(mode, percent);
    updateZoomCombo();
}

// The half percent makes the step follow the rounded number on display: a fitted 99.7 shows as
// 100%, and the next step is 125, not 100. Above the last step nothing happens.
void ReportPreview::zoomIn()
{
    const double z = zoomPercent();
    for (int step : kZoomSteps)
        if (step > z + 0.5)
            return setZoom(ReportZoom::Percent, step);
}

// The mirror of zoomIn(): 100.3 goes to 75 and not to 100, and a typed 500 goes to 400.
void ReportPreview::zoomOut()
{
    const double z = zoomPercent();
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < z - 0.5)
            return setZoom(ReportZoom::Percent, *it);
}

void ReportPreview::updateZoomCombo()
{
    // Changes only the text; textActivated is for the person's own choices, so this does not set
    // the zoom again.
    m_zoom->setEditText(QStringLiteral("%1%").arg(std::lround(zoomPercent())));
}

void ReportPreview::updatePageControls()
{
    const int n = pageCount();
    // Setting range and value would otherwise report a page change and scroll the view while it is
    // only being described.
    const QSignalBlocker block(m_page);
    m_page->setRange(n ? 1 : 0, n);
    m_page->setValue(n ? currentPage() + 1 : 0);
    m_pageCount->setText(QStringLiteral(" / %1 ").arg(n));
    const bool any = n > 0;
    for (const auto *group : {&m_printActions, &m_saveActions, &m_findActions})
        for (QAction *a : *group)
            a->setEnabled(any);
    // Depends on the report and not on the pages, so a report that came out empty can still be
    // given another paper.
    for (QAction *a : m_setupActions)
        a->setEnabled(m_report != nullptr);
}

void ReportPreview::printClick()
{
    if (pageCount() == 0)
        return;
    printReport(*m_doc, true);
}

void ReportPreview::saveClick()
{
    if (pageCount() == 0)
        return;
    saveReportAs(*m_doc, reportDefaultFileFilter());
}

void ReportPreview::findClick()
{
    if (pageCount() == 0)
        return;
    const std::optional<QString> asked = dialogs().inputText(QStringLiteral("Cari"), QStringLiteral("Teks yang dicari:"),
                                                             m_findText, false);
    if (!asked || asked->trimmed().isEmpty())
        return;
    // Compared before m_findText takes the new text. The same text again goes on from the last
    // hit.
    if (*asked != m_findText)
        m_foundPage = m_foundItem = -1;   // a new text: from the first page
    m_findText = *asked;
    // Every text item once, in page order, starting after the last hit and going round.
    QList<QPair<int, int>> order;
    for (int p = 0; p < m_doc->pages.size(); ++p)
        for (int i = 0; i < m_doc->pages.at(p).items.size(); ++i)
            if (m_doc->pages.at(p).items.at(i).kind == ReportObject::Kind::Text)
                order.append({p, i});
    // Without a last hit this is -1, so the search starts at (-1 + 1) = 0. With the hit at 2 of 5
    // items the order is 3, 4, 0, 1, 2: the old hit comes last and is found again if it is the
    // only one. An empty list never enters the loop, so there is no division by zero.
    const qsizetype last = order.indexOf(QPair<int, int>(m_foundPage, m_foundItem));
    for (qsizetype k = 1; k <= order.size(); ++k) {
        const auto [p, i] = order.at((last + k) % order.size());
        const ReportItem &it = m_doc->pages.at(p).items.at(i);
        if (it.text.contains(m_findText, Qt::CaseInsensitive)) {
            m_foundPage = p;
            m_foundItem = i;
            m_view->setMark(p, it.rect);
            updatePageControls();
            return;
        }
    }
    // Removes the old mark too, which would otherwise pass for a hit of the text that was not
    // found.
    m_foundPage = m_foundItem = -1;
    m_view->setMark(-1, {});
    dialogs().message(QStringLiteral("Cari"), QStringLiteral("Teks \"%1\" tidak ditemukan.").arg(m_findText),
                      MessageIcon::Information);
}

void ReportPreview::helpClick()
{
    QStringList lines{QStringLiteral("Tombol pratinjau:")};
    // Explains a group only while its buttons are visible, so the help matches the options in
    // force.
    auto line = [&](const QList<QAction *> &group, const QString &text) {
        if (!group.isEmpty() && group.first()->isVisible())
            lines << text;
    };
    line(m_zoomActions, QStringLiteral("- Satu Halaman / Lebar Halaman / persen: ukuran tampilan"));
    lines << QStringLiteral("- panah dan nomor: halaman pertama, sebelumnya, berikutnya, terakhir");
    line(m_printActions, QStringLiteral("- Cetak: ke printer, melalui dialog cetak"));
    line(m_setupActions, QStringLiteral("- Atur Halaman: kertas, orientasi dan margin"));
    line(m_saveActions, QStringLiteral("- Simpan: jenis file menentukan format (Excel, PDF, teks, CSV, JPEG, RTF)"));
    line(m_findActions, QStringLiteral("- Cari (Ctrl+F): teks berikutnya yang sama ditandai kuning"));
    line(m_exitActions, QStringLiteral("- Tutup: menutup pratinjau"));
    lines << QString() << QStringLiteral("Tombol keyboard di halaman:")
          << QStringLiteral("- Page Up / Page Down: halaman sebelumnya / berikutnya")
          << QStringLiteral("- Home / End: halaman pertama / terakhir")
          << QStringLiteral("- panah atas / bawah: menggulir");
    dialogs().message(QStringLiteral("Bantuan Pratinjau"), lines.join(u'\n'), MessageIcon::Information);
}

void ReportPreview::pageSetupClick()
{
    if (!m_report)
        return;
    ReportPageSetupDialog dlg(m_report->pageSize(), m_report->margins(), this);
    if (dialogs().showModal(&dlg) != QDialog::Accepted)
        return;
    m_report->setPageSize(dlg.pageSize());
    m_report->setMargins(dlg.margins());
    // Remembered because showPages() goes back to the first page.
    const int page = currentPage();
    showPages(m_report->prepare());
    setCurrentPage(page);
}

// ---- window

ReportPreviewWindow::ReportPreviewWindow(const ReportPreviewOptions &options, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_preview = new ReportPreview(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->setOptions(options);
    connect(m_preview, &ReportPreview::closeRequested, this, &QDialog::reject);
    // The size the window takes when the person restores it from maximized.
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
}

// ---- page setup

ReportPageSetupDialog::ReportPageSetupDialog(QSizeF pageMm, const QMarginsF &marginsMm, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPageSetup"));
    setWindowTitle(QStringLiteral("Atur Halaman"));
    // Fields hold tenths of a millimetre, so a finer value is rounded, and one above the maximum
    // is cut to it.
    auto spin = [this](double max) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(0, max);
        s->setDecimals(1);
        s->setSuffix(QStringLiteral(" mm"));
        return s;
    };
    m_paper = new QComboBox(this);
    for (const auto &[name, size] : reportPaperSizes())
        m_paper->addItem(QStringLiteral("%1 (%2 x %3 mm)").arg(name).arg(size.width()).arg(size.height()),
                         QVariant::fromValue(size));
    // Must stay the last entry and carry an empty size: paperChanged() knows it by the empty size,
    // setCustomSize() and setLandscape() by its place.
    m_paper->addItem(QStringLiteral("Custom"), QVariant::fromValue(QSizeF()));
    m_orientation = new QComboBox(this);
    m_orientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    m_width = spin(2000);
    m_height = spin(2000);
    m_left = spin(500);
    m_top = spin(500);
    m_right = spin(500);
    m_bottom = spin(500);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kertas"), m_paper);
    form->addRow(QStringLiteral("Orientasi"), m_orientation);
    form->addRow(QStringLiteral("Lebar"), m_width);
    form->addRow(QStringLiteral("Tinggi"), m_height);
    form->addRow(QStringLiteral("Margin kiri"), m_left);
    form->addRow(QStringLiteral("Margin atas"), m_top);
    form->addRow(QStringLiteral("Margin kanan"), m_right);
    form->addRow(QStringLiteral("Margin bawah"), m_bottom);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The fields are filled before the signals are connected, so opening the dialog does not count
    // as choosing a paper.
    setCustomSize(pageMm);
    setMargins(marginsMm);
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] { paperChanged(); });
    connect(m_orientation, &QComboBox::currentIndexChanged, this, [this] { paperChanged(); });
}

// A listed paper fills in and locks width and height, turned for landscape: 210 x 297 becomes 297
// x 210. Custom unlocks the fields and leaves their values, also when only the orientation
// changes.
void ReportPageSetupDialog::paperChanged()
{
    const QSizeF size = m_paper->currentData().value<QSizeF>();
    const bool custom = size.isEmpty();
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    if (custom)
        return;
    const bool landscape = m_orientation->currentIndex() == 1;
    m_width->setValue(landscape ? size.height() : size.width());
    m_height->setValue(landscape ? size.width() : size.height());
}

void ReportPageSetupDialog::setPaper(const QString &name)
{
    // Only the first word of an entry is compared, so "a4" finds an entry "A4 (210 x 297 mm)". An
    // unknown name keeps the present choice.
    for (int i = 0; i < m_paper->count(); ++i)
        if (m_paper->itemText(i).section(u' ', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            m_paper->setCurrentIndex(i);
    // Called directly because choosing the entry that is already current sends no signal.
    paperChanged();
}

// Finds the listed paper for a size in either direction: 297 x 210 is turned to 210 x 297 for the
// comparison and shown as that paper in landscape. A size that is not listed stays on Custom, and
// a square one counts as portrait.
void ReportPageSetupDialog::setCustomSize(QSizeF mm)
{
    // Otherwise each choice below would run paperChanged() and overwrite the fields.
    const QSignalBlocker b1(m_paper), b2(m_orientation);
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    m_paper->setCurrentIndex(m_paper->count() - 1);
    for (int i = 0; i < m_paper->count() - 1; ++i)
        if (m_paper->itemData(i).value<QSizeF>() == portrait)
            m_paper->setCurrentIndex(i);
    m_orientation->setCurrentIndex(landscape ? 1 : 0);
    m_width->setValue(mm.width());
    m_height->setValue(mm.height());
    const bool custom = m_paper->currentIndex() == m_paper->count() - 1;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
}

void ReportPageSetupDialog::setLandscape(bool landscape)
{
    // Without this a repeated call would swap a custom size back again.
    if ((m_orientation->currentIndex() == 1) == landscape)
        return;
    m_orientation->setCurrentIndex(landscape ? 1 : 0);
    // A listed paper has already been turned by paperChanged(), which leaves custom sizes alone.
    if (m_paper->currentIndex() == m_paper->count() - 1) {   // custom: swap by hand
        const double w = m_width->value();
        m_width->setValue(m_height->value());
        m_height->setValue(w);
    }
}

void ReportPageSetupDialog::setMargins(const QMarginsF &mm)
{
    m_left->setValue(mm.left());
    m_top->setValue(mm.top());
    m_right->setValue(mm.right());
    m_bottom->setValue(mm.bottom());
}

QSizeF ReportPageSetupDialog::pageSize() const
{
    // Read from the fields, which hold the size for listed papers too, already turned for
    // landscape.
    return QSizeF(m_width->value(), m_height->value());
}

QMarginsF ReportPageSetupDialog::margins() const
{
    return QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value());
}

} // namespace plat
