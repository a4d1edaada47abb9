// A grid's texts written out as separated text or a workbook.

#include "platform/stringgrid.h"

#include "platform/stringgridmodel.h"

namespace plat {

// Texts come straight from the model, so a tick-box cell exports its stored text. Hidden columns
// are dropped from every row alike, which keeps the lines equally long.
QList<QStringList> StringGrid::exportRows(bool skipHidden) const
{
    QList<QStringList> out;
    out.reserve(m_model->rows);
    for (int r = 0; r < m_model->rows; ++r) {
        // Title rows are exempt, so the first m_fixedRows lines are still the titles, as
        // exportXlsx relies on when it passes that count.
        if (skipHidden && r >= m_fixedRows && m_rowHeights[size_t(r)] == 0)
            continue;
        QStringList line;
        for (int c = 0; c < m_model->cols; ++c)
            if (!skipHidden || !m_cols[size_t(c)].hidden)
                line << m_model->text(c, r);
        out << line;
    }
    return out;
}

void StringGrid::exportText(const QString &path, const TextExportOptions &options) const
{
    writeSeparatedText(path, exportRows(options.skipHidden), options);
}

void StringGrid::exportXlsx(const QString &path, bool skipHidden, const QString &sheetName) const
{
    writeXlsx(path, exportRows(skipHidden), sheetName, m_fixedRows);
}

} // namespace plat
