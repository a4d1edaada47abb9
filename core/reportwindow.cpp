/*
 * Builds the header band and preview of a report window and carries a statement's rows through a
 * snapshot file into the report. A derived window adds its choices, and its Browse handler calls
 * PrepareReport, sets variables and ends with ShowReport. PrepareReport first saves the rows
 * through the shared data-module query, then reads them back into the window's own dataset. The
 * file name links the two halves, which also record their names in gCdsFile and gReportFile.
 */
#include "core/reportwindow.h"

#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

TReportWindow::TReportWindow(QWidget *parent) : QWidget(parent)
{
    // Closing destroys the window, so it must be created with new, and pointers to it are invalid
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // This call fills in Image1 and m_panelLayout, which the lines below already use.
    Panel1 = MakeHeaderPanel(this, Image1, m_panelLayout);
    QWidget *front = Image1->parentWidget();
    // The stretch must stay directly before btnBrowse, since AddChoice finds its insertion point
    // by counting back from that button.
    m_panelLayout->addStretch(1);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), front);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setDefault(true);
    btnBrowse->setAutoDefault(true);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), front);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    m_panelLayout->addWidget(btnBrowse);
    m_panelLayout->addWidget(btnKeluar);

    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    frPreview1 = new plat::ReportPreview(this);
    frPreview1->setObjectName(QStringLiteral("frPreview1"));
    frPreview1->setOptions({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                       | plat::PreviewPageSetup | plat::PreviewExit,
                            .zoom = plat::ReportZoom::PageWidth});
    frPreview1->setToolbarVisible(false);  // until there is something to show

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(frPreview1, 1);

    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TReportWindow::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TReportWindow::btnKeluarClick);
    plat::connectGuarded(frPreview1, &plat::ReportPreview::closeRequested, this, &TReportWindow::btnKeluarClick);
}

TReportWindow::~TReportWindow() = default;

// Kept out of the constructor because a virtual FillChoices called there would not reach the
// derived window's override.
void TReportWindow::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillChoices();
}

namespace {
constexpr int kChoicesPerRow = 4;
}

// The first four choices share the row of the buttons. The fifth opens a new row, as m_choices is
// then 5 and (5 - 1) % 4 is 0; the sixth to eighth join it, and the ninth opens another.
void TReportWindow::AddChoice(const QString &caption, QWidget *control)
{
    QWidget *front = Image1->parentWidget();
    if (m_choices++ >= kChoicesPerRow) {
        if (!m_choiceRow || (m_choices - 1) % kChoicesPerRow == 0) {
            m_choiceRow = new QHBoxLayout;
            m_choiceRow->setContentsMargins(8, 0, 8, 5);
            m_choiceRow->addStretch(1);
            // For a nested layout, parent() is the enclosing layout. That must be a box layout, or
            // the cast yields null.
            qobject_cast<QBoxLayout *>(m_panelLayout->parent())->addLayout(m_choiceRow);
        }
        // A fresh row holds just the stretch, so the caption goes in at 0 and the control at 1,
        // with the stretch still last.
        const int at = m_choiceRow->count() - 1;  // before the stretch
        if (!caption.isEmpty())
            m_choiceRow->insertWidget(at, MakePanelLabel(caption, front));
        control->setParent(front);
        m_choiceRow->insertWidget(m_choiceRow->count() - 1, control);
        return;
    }
    const int at = m_panelLayout->indexOf(btnBrowse) - 1;  // before the stretch
    if (!caption.isEmpty())
        m_panelLayout->insertWidget(at, MakePanelLabel(caption, front));
    control->setParent(front);
    // The position is worked out again because a caption has moved btnBrowse one place on. With
    // the button first at 2, the caption goes in at 1 and the control at 2.
    m_panelLayout->insertWidget(m_panelLayout->indexOf(btnBrowse) - 1, control);
}

void PrepareSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                           const QString &cdsFile, const QString &sql, SqlParams params)
{
    PrepareSnapshotReport(report, dataset, reportFile, cdsFile, sql, SqlParamList(params));
}

void PrepareSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                           const QString &cdsFile, const QString &sql, const SqlParamList &params)
{
    // Saving comes first, as the load reads the file written here.
    SaveStatementSnapshot(cdsFile, sql, params);
    LoadSnapshotReport(report, dataset, reportFile, cdsFile);
}

void SaveStatementSnapshot(const QString &cdsFile, const QString &sql, const SqlParamList &params)
{
    gCdsFile = cdsFile;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    q->setSql(sql);
    for (const auto &[name, value] : params)
        q->param(name).setValue(value);
    // The query is not opened in this function; SaveSnapshot gets just a file name, so the
    // statement and its parameters must already be set on the data module's query.
    DM->SaveSnapshot(gCdsFile);
}

void LoadSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                        const QString &cdsFile)
{
    gReportFile = reportFile;
    dataset->close();
    // Uses the argument, not gCdsFile, so a list can print its earlier snapshot after another form
    // has changed the global. The names are simply joined, so gCdsDir must end in a separator.
    dataset->loadFromFile(gCdsDir + cdsFile);
    // Drops the values of the previous print, which is why callers set variables after this
    // function and not before.
    report->clearVariables();
    report->loadFromFile(gReportDir + gReportFile);
    report->setDataset(dataset);
}

void TReportWindow::PrepareReport(const QString &reportFile, const QString &cdsFile, const QString &sql,
                                  SqlParams params)
{
    PrepareSnapshotReport(frReport1, RsReport, reportFile, cdsFile, sql, std::move(params));
}

void TReportWindow::PrepareReport(const QString &reportFile, const QString &cdsFile, const QString &sql,
                                  const SqlParamList &params)
{
    PrepareSnapshotReport(frReport1, RsReport, reportFile, cdsFile, sql, params);
}

QString TReportWindow::PrintedAtText()
{
    return QStringLiteral("Tgl Cetak ") + fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow());
}

void TReportWindow::ShowReport()
{
    frReport1->showPreview(frPreview1);
    // Set on each showing, so a zoom chosen for the previous report does not carry over.
    frPreview1->setZoom(plat::ReportZoom::PageWidth);
    frPreview1->setToolbarVisible(true);
}
