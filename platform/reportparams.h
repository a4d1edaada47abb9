#pragma once
// The named-parameter face of the report engine, for the card and receipt prints (".rep"
// templates): the template is loaded anew for every card, parameters are set by name, and
// the card goes to the preview window or straight to the printer.
//
//   plat::ParamReport card;
//   card.setFileName(gReportDir + "rptCetakKTM.rep");   // loaded anew
//   card.setTopMargin(0);
//   card.setParam("NIM", nim);  ...
//   card.execute(false, false);                         // no preview, no print dialog

#include "platform/dataset.h"
#include "platform/report.h"

namespace plat {

class ParamReport {
public:
    // Loads the template anew; a missing file leaves an empty report that prints nothing.
    bool setFileName(const QString &path);
    QString fileName() const { return m_report.fileName(); }

    void setParam(const QString &name, const QString &value) { m_report.setVariable(name, value); }
    QString param(const QString &name) const { return m_report.variable(name).toString(); }

    void setTopMargin(double mm);
    void setMargins(const QMarginsF &mm) { m_report.setMargins(mm); }
    // The template's data: a snapshot file of the client dataset.
    void setDataFile(const QString &path);

    // Shows the card in the preview window (modal), or prints it as a job of its own, after
    // the print dialog when asked. False when nothing was printed.
    bool execute(bool preview, bool printDialog);

    Report &report() { return m_report; }

private:
    Report m_report;
    ClientDataset m_data;
};

} // namespace plat
