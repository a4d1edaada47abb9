/*
 * Sets up the room list of one faculty on top of TRefBrowse: the constructor adds the faculty
 * filter and hands over columns and statements, and a choice in the filter reloads the grid
 * through cmbFakultasClick and LoadRooms.
 */
#include "schedule/ruanglist.h"

#include "core/fillers.h"
#include "core/helpers.h"

namespace {
const QString kFaculties =
    QStringLiteral("select f_fakultas_id,   f_namafakultas    from tbl_fakultas order by f_urutanfakultas");
// Rooms are read from a view but deleted from the table. The placeholders :fakultas_id and :id are
// named again in filterParam and deleteParam below, so they have to be renamed together.
const QString kList = QStringLiteral("select * from v_ruang where f_fakultas_id = :fakultas_id order by f_koderuang");
const QString kDelete = QStringLiteral("delete from tbl_ruang where f_ruang_id = :id");

plat::GridField::Format activeFlag()
{
    // Trimmed first, so that blanks around the stored flag do not reach FlagToYN.
    return [](const plat::RowSource &src, int row) {
        return FlagToYN(src.text(row, src.fieldIndex(QStringLiteral("f_aktif"))).trimmed());
    };
}
} // namespace

void FillFacultyChoice(plat::ColumnComboBox *box) { FillColumnCombo2W(box, kFaculties, 0, 200); }

TRuangList::TRuangList(QWidget *parent) : TRefBrowse(parent)
{
    cmbFakultas = AddFilter(QStringLiteral("Fakultas"), QStringLiteral("cmbFakultas"), &TRuangList::cmbFakultasClick);
    Configure({.keyTitle = QStringLiteral("ID Ruang"),
               .keyField = QStringLiteral("f_ruang_id"),
               .columns = {{QStringLiteral("Kode Ruang"), "f_koderuang"},
                           {QStringLiteral("Kap Kuliah"), "f_kapasitas"},
                           {QStringLiteral("Kap UTS"), "f_kapasitasuts"},
                           {QStringLiteral("Kap UAS"), "f_kapasitasuas"},
                           {QStringLiteral("Letak"), "f_namasingkat"},
                           {QStringLiteral("Status Aktif"), activeFlag()}},
               .audit = false,
               .leftAligned = {2, 6},
               .listSql = kList,
               .filterParam = QStringLiteral("fakultas_id"),
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id"),
               .cellVertical = Qt::AlignVCenter});
}

void TRuangList::FillFilter() { FillFacultyChoice(cmbFakultas); }
