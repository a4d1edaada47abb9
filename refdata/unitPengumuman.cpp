/*
 * Lists the announcements of one user group and deletes ticked ones in bulk. The group box
 * supplies the id that filters the list, and choosing another group reloads it. Bulk deletion
 * takes both its marks and its keys from the grid: column 2 holds the ticks and column 1 the
 * f_serial of the row, so the layout given to Configure and the positions used by btnHapusClick
 * belong together.
 */
#include "refdata/unitPengumuman.h"

#include "core/fillers.h"
#include "platform/dialogs.h"
#include "refdata/unitPengumuman1.h"

TfrmPengumuman *frmPengumuman = nullptr;

namespace {
const QString kNoticeGroups = QStringLiteral("select * from tbl_otoritas where f_otoritas_id <> 0 order by f_otoritas_id");
const QString kNoticeList = QStringLiteral("select * from tbl_pengumuman where f_otoritas_id = :id order by f_tanggalinput");
const QString kNoticeDelete = QStringLiteral("delete from tbl_pengumuman where f_serial = :id");
const QString kConfirmTicked = QStringLiteral("Anda Yakin Ingin Menghapus Semua Record Yang Dipilih  ?");
// The configured columns start at grid position 2, after the number and the key: ticks 2, entry
// date 3, expiry 4, text 5. Putting a column before Hapus would move the ticks away from this
// constant.
constexpr int kTickCol = 2;
} // namespace

TfrmPengumuman::TfrmPengumuman(QWidget *parent) : TRefBrowse(parent), m_instance(frmPengumuman, this)
{
    setObjectName(QStringLiteral("frmPengumuman"));
    setWindowTitle(QStringLiteral("Setup Pengumuman"));
    cmbOtoritas = AddFilter(QStringLiteral("otoritas"), QStringLiteral("cmbOtoritas"), &TfrmPengumuman::cmbOtoritasClick);
    btnHapus = AddButton(QStringLiteral("btnHapus"), QStringLiteral("&Hapus"), &TfrmPengumuman::btnHapusClick);
    Configure({.numberTitle = QString(),
               .keyTitle = QStringLiteral("ID"),
               .keyField = QStringLiteral("f_serial"),
               .columns = {{QStringLiteral("Hapus"), [](const plat::RowSource &, int) { return QString(); }},
                           {QStringLiteral("Tanggal Entri"), DateColumn(QStringLiteral("f_tanggalinput"), QStringLiteral("DD MMM YYYY"))},
                           {QStringLiteral("Tanggal Expired"), DateColumn(QStringLiteral("f_tanggalexpired"), QStringLiteral("DD MMM YYYY"))},
                           {QStringLiteral("Isi Pengumuman"), "f_pengumuman"}},
               .audit = false,
               .leftAligned = {5},
               .listSql = kNoticeList,
               .filterParam = QStringLiteral("id"),
               .deleteSql = kNoticeDelete,
               .deleteParam = QStringLiteral("id"),
               .cellVertical = Qt::AlignTop,
               .rowPadding = 20,
               .tickColumn = kTickCol});
}

void TfrmPengumuman::FillFilter() { FillColumnCombo2(cmbOtoritas, kNoticeGroups); }

TRefEdit *TfrmPengumuman::NewDialog() { return new TfrmPengumuman1(Opening()); }

void TfrmPengumuman::btnHapusClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirmTicked))
        return;
    // Starts below the heading rows; a row with a blank key is passed over, so no delete is sent
    // without a serial.
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        const QString key = Grid->cell(1, row).trimmed();
        if (Grid->isChecked(kTickCol, row) && !key.isEmpty())
            DeleteKey(key);
    }
    // Reloaded after the loop, which still needs the ticks and keys in the grid.
    LoadGrid();
}
