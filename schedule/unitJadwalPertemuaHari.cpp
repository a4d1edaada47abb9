/*
 * Lists the weekly meetings of one schedule and lets the user add or delete them. FormCreate has
 * to run after the constructor, because it takes the schedule id from the scope into m_jadwalId,
 * on which loading and adding depend. Adding goes through a server function and then reads the
 * list again, while deleting runs a statement on the row's hidden id and takes that row out of the
 * grid without a new query. Closing the dialog tells the opener through the scope's callback.
 */
#include "schedule/unitJadwalPertemuaHari.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "schedule/schedulelist.h"

TfrmJadwalPertemuanHari *frmJadwalPertemuanHari = nullptr;

namespace {
// By the day's name as text, then the start: Jumat comes before Senin.
const QString kLoad = QStringLiteral(
    "select *, chari(f_hari) from v_jadwalpertemuan where f_jadwal_id = :jadwal_id  order by chari  asc, f_jammulai ");
// The day is sent as the combo index plus one: the first entry goes out as 1, the third as 3.
const QString kAdd = QStringLiteral("select fn_prosesjadwalpertemuan_hari(:jadwal_id, :jammulai, :jamselesai, :hari)");
const QString kDelete = QStringLiteral("delete from tbl_jadwalpertemuan where f_jadwalpertemuan_id= :id");
// Column positions in Grid: they must follow the order of the titles in InitMeetingGrid, since
// loading and deletion address cells by them.
constexpr int kNo = 0, kId = 1, kRuang = 2, kMulai = 3, kSelesai = 4, kHari = 5;
const QLatin1String kNothingTyped(":");  // an empty "HH:MM" mask
} // namespace

TfrmJadwalPertemuanHari::TfrmJadwalPertemuanHari(ScheduleDetailScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmJadwalPertemuanHari, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalPertemuanHari"));
    Grid->setBanding(false);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    for (QWidget *field : {static_cast<QWidget *>(edtJamMulai), static_cast<QWidget *>(edtJamSelesai),
                           static_cast<QWidget *>(cmbHari)})
        EnterMovesOn(field);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmJadwalPertemuanHari::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmJadwalPertemuanHari::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmJadwalPertemuanHari::FormCreate()
{
    m_jadwalId = m_scope.selection.jadwalId;
    if (m_jadwalId.isEmpty())
        m_jadwalId = QStringLiteral("0");  // no schedule chosen: an empty list, and the server refuses adding
    PageControl1->setCurrentIndex(0);
    InitMeetingGrid();
    FillWeekdays(cmbHari);
    cmbHari->setCurrentIndex(0);
    LoadMeetingGrid();
}

void TfrmJadwalPertemuanHari::InitMeetingGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("Pertemuan Ke"), QStringLiteral("ID PERTEMUAN"), QStringLiteral("Ruang"),
                    QStringLiteral("Jam Mulai "), QStringLiteral("Jam Selesai"), QStringLiteral("Hari")});
    Grid->setFixedCols(0);
    Grid->setRowHeight(0, 25);
    Grid->setColWidth(kId, 0);
}

void TfrmJadwalPertemuanHari::LoadMeetingGrid()
{
    InitMeetingGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kLoad, {{QStringLiteral("jadwal_id"), m_jadwalId}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{kId, "f_jadwalpertemuan_id"},
                            {kRuang, "f_koderuang"},
                            {kMulai, DateColumn(QStringLiteral("f_jammulai"), QStringLiteral("HH:mm"))},
                            {kSelesai, DateColumn(QStringLiteral("f_jamselesai"), QStringLiteral("HH:mm"))},
                            {kHari, "hari"}});
    }
    plat::GridUpdate update(Grid);
    NumberDataRows(Grid);
    Grid->autoSizeColumns(10);
    // Set again after autoSizeColumns, which works out widths anew, so that the id stays hidden
    // yet readable for GridKeyDown.
    Grid->setColWidth(kId, 0);
}

void TfrmJadwalPertemuanHari::btnSimpanClick()
{
    // An untouched time field still yields the colon of its mask, so a test for empty text would
    // miss it. A half-typed time such as 08: passes here and is left to the server function.
    if (edtJamMulai->text().trimmed() == kNothingTyped) {
        ShowMessageBox(QStringLiteral("Jam Mulai Pertemuan Harus Diisi"), 0);
        edtJamMulai->setFocus();
        return;
    }
    if (edtJamSelesai->text().trimmed() == kNothingTyped) {
        ShowMessageBox(QStringLiteral("Jam Selesai Pertemuan Harus Diisi"), 0);
        edtJamSelesai->setFocus();
        return;
    }
    // A refused meeting simply does not appear in the list; the edits keep their times.
    CallServerFunction(kAdd, {{QStringLiteral("jadwal_id"), m_jadwalId},
                              {QStringLiteral("jammulai"), edtJamMulai->text()},
                              {QStringLiteral("jamselesai"), edtJamSelesai->text()},
                              {QStringLiteral("hari"), cmbHari->currentIndex() + 1}});
    LoadMeetingGrid();
}

void TfrmJadwalPertemuanHari::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const int row = Grid->currentRow();
    // Row 0 holds the titles, so with one fixed row a current row of 0 or less has no meeting to
    // delete.
    if (row < Grid->fixedRows())
        return;
    // The room test comes before the question, so a meeting with a room is turned down without
    // asking for confirmation.
    if (!Grid->cell(kRuang, row).isEmpty()) {
        ShowMessageBox(QStringLiteral("Jadwal Yang sudah memiliki Ruang Tidak Dapat DiHapus"), 0);
        return;
    }
    const QString id = Grid->cell(kId, row).trimmed();
    if (id.isEmpty() ||
        !plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Anda Yakin Pertemuan ini Akan DiHapus ?")))
        return;
    ExecuteStatement(kDelete, {{QStringLiteral("id"), id}});
    Grid->removeRows(row);
    Grid->setFocus();
    // Numbers close up after the removal: with the second of three meetings gone, the former third
    // becomes 2.
    NumberDataRows(Grid);
}

void TfrmJadwalPertemuanHari::FormCloseQuery()
{
    if (m_scope.closed)
        m_scope.closed();
}

void TfrmJadwalPertemuanHari::done(int result)
{
    // QDialog brings accept, reject and the window's close button here, so one override covers
    // them. The opener's callback runs before QDialog::done hides the dialog.
    plat::runGuarded([this] { FormCloseQuery(); });
    QDialog::done(result);
}
