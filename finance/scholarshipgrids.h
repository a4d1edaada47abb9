#pragma once
// What the three scholarship lists share: their amount and minimum cells, a caption for the
// controls of their header panel, the alignment of their amount columns, and the donor choice
// of the fund list and its editor.

#include "core/refbrowse.h"

#include <initializer_list>

// A whole amount with thousands separators: 1,500,000.
plat::GridField::Format ThousandsColumn(const QString &field);
// A column through UpToTwoDecimalsText (core/helpers.h).
plat::GridField::Format UpToTwoDecimalsColumn(const QString &field);
// A caption in the header panel's text colour, for a control the list adds to its panel.
QLabel *PanelCaption(const TRefBrowse *browse, const QString &text);
// Amounts read from the right: these data columns right-aligned (after each grid reset).
void AlignAmountsRight(plat::StringGrid *grid, std::initializer_list<int> columns);
// The donors of the scholarship lists: hidden key, name 200 pixels wide.
void FillScholarshipDonors(plat::ColumnComboBox *box);
