#pragma once
// The two tariff lists print through one template, rptTarifKeuangan.frf: its UKT objects are
// named "UKT", the old-tariff ones "LAMA", and each print hides the other set. A list saves
// its rows as the print's snapshot when it loads, so the print shows the last load whatever
// the choices show now.

#include "core/periodchoices.h"

#include <QString>

class QPushButton;
namespace plat {
class ClientDataset;
class Report;
}

enum class TariffSet { Ukt, Lama };

// Runs the list statement into gCdsDir + cdsFile.
void SaveTariffSnapshot(const QString &cdsFile, const QString &sql, const SqlParamList &params);
// Loads the snapshot and the template, shows `set`, sets the variables and shows the preview;
// the button is disabled meanwhile. Nothing loaded yet: nothing to print.
void PrintTariffSnapshot(plat::Report *report, plat::ClientDataset *dataset, QPushButton *button,
                         const QString &cdsFile, TariffSet set, const SqlParamList &variables);
