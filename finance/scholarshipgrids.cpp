/*
 * Supplies cell formatters, captions and list settings for the scholarship windows. The formatters
 * return callbacks that look their field up again for each cell they format, through one reader
 * that throws on an unknown name.
 */
#include "finance/scholarshipgrids.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "platform/dberror.h"
#include "platform/stringgrid.h"

namespace scholarship_grids {
const QString kDonors =
    QStringLiteral("select f_donorbeasiswa_id , f_namadonor  from tbl_donorbeasiswa  order by f_namadonor");

QString fieldText(const plat::RowSource &src, int row, const QString &field)
{
    const int col = src.fieldIndex(field);
    if (col < 0)
        throw plat::Error(QStringLiteral("Field '%1' not found").arg(field));
    return src.text(row, col);
}
} // namespace scholarship_grids

plat::GridField::Format ThousandsColumn(const QString &field)
{
    // The field name is captured by value because the callback outlives this call.
    return [field](const plat::RowSource &src, int row) {
        return FormatThousands(scholarship_grids::fieldText(src, row, field));
    };
}

plat::GridField::Format UpToTwoDecimalsColumn(const QString &field)
{
    return [field](const plat::RowSource &src, int row) {
        return UpToTwoDecimalsText(scholarship_grids::fieldText(src, row, field));
    };
}

QLabel *PanelCaption(const TRefBrowse *browse, const QString &text)
{
    // Made without a parent, so the caller has to place it in a layout or otherwise own it. The
    // palette is copied once and does not follow later changes.
    auto *label = new QLabel(text);
    label->setPalette(browse->lblKeterangan->palette());
    return label;
}

void AlignAmountsRight(plat::StringGrid *grid, std::initializer_list<int> columns)
{
    for (int col : columns)
        grid->setColumnAlignment(col, Qt::AlignRight);
}

void FillScholarshipDonors(plat::ColumnComboBox *box) { FillColumnCombo2W(box, scholarship_grids::kDonors, 0, 200); }
