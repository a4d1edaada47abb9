#pragma once
// The report window: a header band with the report's choices, "&Browse" (the default button)
// and "&Keluar", and the report preview embedded below it. Printing follows the snapshot road:
// the statement's rows are saved as the snapshot file, the form's report dataset loads that
// file, the template is loaded, variables are set by name and the preview shows the pages.
// A report window states its choices and what "&Browse" prints; the rest lives here once.

#include "core/forminstance.h"
#include "core/helpers.h"  // SqlParams
#include "platform/dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QFrame;
namespace plat {
class Report;
class ReportPreview;
}

// The snapshot road up to the loaded template, for any form with a report and its dataset:
// sets gReportFile and gCdsFile, saves the statement's rows as the snapshot, loads it into
// `dataset`, and loads the template into `report` with no variables set.
void PrepareSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                           const QString &cdsFile, const QString &sql, SqlParams params = {});
// The same with parameters gathered at run time (a filter adds its own).
using SqlParamList = std::vector<std::pair<QString, QVariant>>;  // as core/periodchoices.h
void PrepareSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                           const QString &cdsFile, const QString &sql, const SqlParamList &params);
// The road's two halves, for a list that saves its rows when it loads and prints them later:
// sets gCdsFile and saves the statement's rows as the snapshot; sets gReportFile, loads the
// snapshot into `dataset` and the template into `report` with no variables set.
void SaveStatementSnapshot(const QString &cdsFile, const QString &sql, const SqlParamList &params);
void LoadSnapshotReport(plat::Report *report, plat::ClientDataset *dataset, const QString &reportFile,
                        const QString &cdsFile);

class TReportWindow : public QWidget {
    Q_OBJECT
public:
    ~TReportWindow() override;

    QFrame *Panel1;
    QLabel *Image1;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::ReportPreview *frPreview1;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    virtual void FormCreate();          // the header picture, then the choices' items
    virtual void btnBrowseClick() = 0;  // what the report prints
    void btnKeluarClick() { close(); }

protected:
    explicit TReportWindow(QWidget *parent = nullptr);

    // A choice in the header band, before "&Browse": its caption (none when empty) and control.
    void AddChoice(const QString &caption, QWidget *control);
    // Fills the choices at FormCreate.
    virtual void FillChoices() {}

    // The snapshot road up to the loaded template: sets gReportFile and gCdsFile, runs `sql`
    // on the data module's query into the snapshot file, loads it into RsReport and loads the
    // template. Variables are set after this, then ShowReport.
    void PrepareReport(const QString &reportFile, const QString &cdsFile, const QString &sql, SqlParams params = {});
    void PrepareReport(const QString &reportFile, const QString &cdsFile, const QString &sql,
                       const SqlParamList &params);
    // "Tgl Cetak " and the server's time as "DD MMM YYYY HH:mm".
    static QString PrintedAtText();
    // The pages in the embedded preview, fitted to the page width, with its toolbar.
    void ShowReport();

private:
    QHBoxLayout *m_panelLayout;
    // Choices past the first few go to rows of their own under the buttons' row, so the band
    // stays within an office screen's width.
    QHBoxLayout *m_choiceRow = nullptr;
    int m_choices = 0;
};
