#pragma once
// The report preview: embedded in a form (ReportPreview) or in a window of its own
// (ReportPreviewWindow). It shows the prepared pages and offers zoom, page navigation, print,
// page setup, save in the report's export formats, find in the pages' texts and a short help.

#include "platform/reportpages.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolBar;

namespace plat {

class Report;

enum class ReportZoom { WholePage, PageWidth, Percent };

enum ReportPreviewButton {
    PreviewZoom = 1, PreviewSave = 2, PreviewPrint = 4, PreviewPageSetup = 8, PreviewExit = 16,
    PreviewFind = 32, PreviewHelp = 64,
    PreviewAllButtons = 127
};

struct ReportPreviewOptions {
    int buttons = PreviewAllButtons;   // ReportPreviewButton bits; page navigation is always there
    ReportZoom zoom = ReportZoom::WholePage;
    double percent = 100;              // with ReportZoom::Percent
};

// The pages one under another on a grey ground; only the pages in view are drawn.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setPages(std::shared_ptr<const PreparedReport> doc);
    void setZoom(ReportZoom mode, double percent);
    ReportZoom zoomMode() const { return m_mode; }
    double zoomPercent() const { return m_percent; }
    int currentPage() const;
    int topPage() const;  // the page at the top of the view
    void showPage(int page);
    // Marks a text on a page (a find's hit) and brings it into view; page -1 clears the mark.
    void setMark(int page, const QRectF &mm);
    int markedPage() const { return m_markPage; }

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    double pxPerMm() const;
    void relayout();

    std::shared_ptr<const PreparedReport> m_doc;
    ReportZoom m_mode = ReportZoom::WholePage;
    double m_percent = 100;
    QList<double> m_tops;   // each page's top in pixels
    double m_width = 0;     // the widest page in pixels
    int m_markPage = -1;
    QRectF m_mark;          // mm on m_markPage
};

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    void setOptions(const ReportPreviewOptions &options);
    // Lays the report out (when it changed) and shows its pages; print, page setup and save
    // act on it from then on.
    void setReport(Report *report);
    std::shared_ptr<const PreparedReport> pages() const { return m_doc; }
    void setToolbarVisible(bool visible);

    void setZoom(ReportZoom mode, double percent = 100);
    ReportZoom zoomMode() const { return m_view->zoomMode(); }
    double zoomPercent() const { return m_view->zoomPercent(); }
    int pageCount() const { return m_doc ? int(m_doc->pages.size()) : 0; }
    int currentPage() const { return m_view->currentPage(); }   // from 0
    void setCurrentPage(int page) { m_view->showPage(page); }

    // The toolbar's commands.
    void zoomIn();
    void zoomOut();
    void wholePageClick() { setZoom(ReportZoom::WholePage); }
    void pageWidthClick() { setZoom(ReportZoom::PageWidth); }
    void firstPageClick() { setCurrentPage(0); }
    void priorPageClick() { setCurrentPage(currentPage() - 1); }
    void nextPageClick() { setCurrentPage(currentPage() + 1); }
    void lastPageClick() { setCurrentPage(pageCount() - 1); }
    void printClick();       // through the print dialog
    void saveClick();        // asks a file name and type (the workbook first); the type picks the format
    void pageSetupClick();   // paper, orientation and margins, then lays the report out again
    // Asks for a text and shows its next hit in the pages' texts after the last one (from the
    // start again after the last page); says so when the pages do not hold it.
    void findClick();
    void helpClick();        // a short page of the buttons and keys
    void exitClick() { Q_EMIT closeRequested(); }
    // The last hit of find: page (from 0) and text item, or -1.
    int foundPage() const { return m_foundPage; }
    int foundItem() const { return m_foundItem; }

Q_SIGNALS:
    void closeRequested();

private:
    void showPages(std::shared_ptr<const PreparedReport> doc);
    void updatePageControls();
    void updateZoomCombo();

    QPointer<Report> m_report;
    std::shared_ptr<const PreparedReport> m_doc;
    QToolBar *m_bar;
    ReportPageView *m_view;
    QComboBox *m_zoom;
    QSpinBox *m_page;
    QLabel *m_pageCount;
    QList<QAction *> m_zoomActions, m_saveActions, m_printActions, m_setupActions, m_exitActions, m_findActions,
        m_helpActions;
    QString m_findText;
    int m_foundPage = -1, m_foundItem = -1;
};

// The preview in a window of its own; closes on the preview's exit command.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(const ReportPreviewOptions &options = {}, QWidget *parent = nullptr);
    ReportPreview *preview() const { return m_preview; }

private:
    ReportPreview *m_preview;
};

// Paper size, orientation and margins of a report (object name "ReportPageSetup").
class ReportPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    ReportPageSetupDialog(QSizeF pageMm, const QMarginsF &marginsMm, QWidget *parent = nullptr);
    QSizeF pageSize() const;
    QMarginsF margins() const;
    // For a test or a caller that knows what it wants.
    void setPaper(const QString &name);          // "A4", "F4", ... or "Custom"
    void setCustomSize(QSizeF mm);
    void setLandscape(bool landscape);
    void setMargins(const QMarginsF &mm);

private:
    void paperChanged();

    QComboBox *m_paper;
    QComboBox *m_orientation;
    QDoubleSpinBox *m_width, *m_height, *m_left, *m_top, *m_right, *m_bottom;
};

} // namespace plat
