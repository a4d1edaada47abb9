#pragma once
// The class choices of the KRS and grade windows: FillColumnCombo5 with the class (1) and
// credits (3) columns centred.

#include "core/helpers.h"  // SqlParams

namespace plat {
class ColumnComboBox;
}

void FillClassChoiceCombo5(plat::ColumnComboBox *box, const QString &sql, SqlParams params = {});
