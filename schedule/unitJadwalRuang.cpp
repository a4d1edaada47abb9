/*
 * Opens the meeting-room dialog from a schedule list. The constructor wires the grid's
 * double-click and key signals to the two handlers. A double-click on a meeting cell checks the
 * row, packs the selection with MeetingOpening and shows the dialog modally; the callback handed
 * over rereads the current row.
 */
#include "schedule/unitJadwalRuang.h"

#include "core/helpers.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "schedule/unitJadwalPertemuan.h"

#include <memory>

TfrmJadwalRuang *frmJadwalRuang = nullptr;

TfrmJadwalRuang::TfrmJadwalRuang(QWidget *parent) : TScheduleList(parent), m_instance(frmJadwalRuang, this)
{
    setObjectName(QStringLiteral("frmJadwalRuang"));
    setWindowTitle(QStringLiteral("Ubah Ruang Pertemuan Perkuliahan"));
    SetupScheduleList(this, QStringLiteral("  Klik ganda pada kolom Kode Matakuliah untuk Menambah/Merubah - Tekan Del "
                                           "Untuk Menghapus"));
    Bind(*this, {.countsOnBrowse = false});
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int col, int row) { GridDblClickCell(row, col); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmJadwalRuang::GridDblClickCell(int row, int col)
{
    if (row < 1 || col != ScheduleCol::Pertemuan)
        return;
    // A row with a joint id is refused with a message before its own id is checked.
    if (!Grid->cell(ScheduleCol::GabunganId, row).isEmpty()) {
        ShowMessageBox(QStringLiteral("JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT"), 0);
        return;
    }
    if (!RowHasId(row))
        return;
    std::unique_ptr<TfrmJadwalPertemuan> dialog(new TfrmJadwalPertemuan(MeetingOpening()));
    dialog->FormCreate();
    CentreOnDesktop(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

EditorOpening TfrmJadwalRuang::MeetingOpening()
{
    const ScheduleSelection s = Selection();
    // The lambda looks up the current row when it runs, not when the opening is built. It holds a
    // plain this, so the list must outlive the dialog.
    return {s.jadwalId, s.progdiId, [this] { RefreshRow(Grid->currentRow()); }};
}

void TfrmJadwalRuang::GridKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        DeleteCurrentSchedule();
}
