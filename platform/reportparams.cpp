/*
 * Drives one Report for parameter prints: setFileName drops the previous template, variables and
 * dataset, so parameters and data have to be set after it and before execute.
 */
#include "platform/reportparams.h"

namespace plat {

bool ParamReport::setFileName(const QString &path)
{
    m_report.clear();
    m_report.clearVariables();
    m_report.setDataset(nullptr);
    return !path.isEmpty() && m_report.loadFromFile(path);
}

void ParamReport::setTopMargin(double mm)
{
    // Read, changed and written back, so the other three margins stay.
    QMarginsF m = m_report.margins();
    m.setTop(mm);
    m_report.setMargins(m);
}

void ParamReport::setDataFile(const QString &path)
{
    m_data.loadFromFile(path);
    m_report.setDataset(&m_data);
}

bool ParamReport::execute(bool preview, bool printDialog)
{
    if (preview) {
        m_report.showPreviewWindow(true);
        return false;
    }
    return m_report.print(printDialog);
}

} // namespace plat
