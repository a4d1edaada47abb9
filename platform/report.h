#pragma once
// The report engine: a template (our XML format), the report dataset and report variables go
// through one layout pass into prepared pages, which the preview, the printer and every export
// draw from.
//
//   plat::Report rpt;
//   rpt.loadFromFile(gReportDir + "rptDaftar.frf");   // a missing file: keeps what it held
//   rpt.setDataset(&RsReport);                        // the form's dataset, loaded from gCdsDir
//   rpt.setVariable("thakad", "2024/2025");
//   rpt.showPreview(frPreview1);                      // or print(false), exportPdf(path) ...

#include "platform/reportpages.h"
#include "platform/reportrtf.h"
#include "platform/reporttemplate.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <memory>

namespace plat {

class RowSource;
class ReportPreview;
struct ReportPreviewOptions;

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    // ---- template
    // A missing file is not reported: the report keeps the template it held and returns false.
    // A file that is no template throws plat::Error.
    bool loadFromFile(const QString &path);
    void loadFromData(const QByteArray &xml, const QString &baseDir = {}, const QString &name = {});
    void clear();                       // no template: nothing to print
    bool hasTemplate() const { return !m_tpl.pages.isEmpty(); }
    QString fileName() const { return m_fileName; }

    // ---- data
    // The rows of the data band; nullptr (or none set) prints a variables-only report, its
    // data band once. The dataset must outlive prepare().
    void setDataset(const RowSource *rows);
    // Plain values, shown as they are (numbers through a text object's format).
    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name) const;
    void clearVariables();

    // ---- run-time changes to the template as loaded
    // Throws plat::Error when no band of the template has that name.
    void setBandHeight(const QString &band, double mm);
    double bandHeight(const QString &band) const;
    // Heights the original layouts gave in screen pixels (96 per inch).
    static double pixelsToMm(double px) { return px * 25.4 / 96.0; }
    void setPageSize(QSizeF mm);        // every page of the template
    QSizeF pageSize() const;            // the first page's
    void setMargins(const QMarginsF &mm);
    QMarginsF margins() const;
    // Picture and visibility of objects by name (on every page of the template).
    void setPicture(const QString &object, const QImage &image);
    void setObjectVisible(const QString &object, bool visible);
    // Pictures the program supplies to every report by name, such as the header picture.
    static void setSharedPicture(const QString &name, const QImage &image);

    // ---- the layout pass and its outputs
    // Lays the pages out again when anything changed since the last pass.
    std::shared_ptr<const PreparedReport> prepare();
    int pageCount() { return int(prepare()->pages.size()); }

    void showPreview(ReportPreview *preview);          // a preview embedded in a form
    void showPreviewWindow(const ReportPreviewOptions &options, bool modal = true);
    void showPreviewWindow(bool modal = true);
    bool print(bool withDialog);                       // false: cancelled or nothing to print
    void exportPdf(const QString &path);
    void exportText(const QString &path);
    void exportCsv(const QString &path);
    void exportXlsx(const QString &path);
    void exportRtf(const QString &path, RtfExport kind);
    QStringList exportJpeg(const QString &path);

private:
    ReportBand *findBand(const QString &name);
    template <class F> void forEachObject(const QString &name, F f);
    void changed() { m_prepared.reset(); }

    ReportTemplate m_tpl;
    QString m_fileName;
    const RowSource *m_rows = nullptr;
    QHash<QString, QVariant> m_vars;    // keys lower-cased: names are matched without case
    std::shared_ptr<const PreparedReport> m_prepared;
};

} // namespace plat
