/*
 * Writes a tariff list's result to a snapshot file and later prints from that file without asking
 * the server again. Both functions work on cdsFile, so a caller must pass the same name to each.
 */
#include "finance/tariffprint.h"

#include "core/forminstance.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QFile>
#include <QPushButton>

void SaveTariffSnapshot(const QString &cdsFile, const QString &sql, const SqlParamList &params)
{
    gCdsFile = cdsFile;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    // The query and the dataset are shared through DM, so what an earlier user left open is closed
    // before the SQL changes.
    DM->ZRs->close();
    q->setSql(sql);
    for (const auto &[name, value] : params)
        q->param(name).setValue(value);
    DM->SaveSnapshot(cdsFile);
}

void PrintTariffSnapshot(plat::Report *report, plat::ClientDataset *dataset, QPushButton *button,
                         const QString &cdsFile, TariffSet set, const SqlParamList &variables)
{
    if (!QFile::exists(gCdsDir + cdsFile))
        return;
    button->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{button};
    {
        plat::WaitCursor busy;
        gReportFile = QStringLiteral("rptTarifKeuangan.frf");
        dataset->close();
        dataset->loadFromFile(gCdsDir + cdsFile);
        // The caller's report object can be used for several prints; variables of the previous one
        // are dropped before the template is loaded.
        report->clearVariables();
        report->loadFromFile(gReportDir + gReportFile);
        report->setDataset(dataset);
        report->setObjectVisible(QStringLiteral("UKT"), set == TariffSet::Ukt);
        report->setObjectVisible(QStringLiteral("LAMA"), set == TariffSet::Lama);
        for (const auto &[name, value] : variables)
            report->setVariable(name, value);
        report->prepare();
    }
    report->showPreviewWindow();
}
