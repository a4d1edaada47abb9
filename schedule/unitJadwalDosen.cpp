/*
 * Keeps the ordered lecturers of one schedule. The schedule id sits in the tag of btnTambah, from
 * where each query takes it through ScheduleId(); the grid holds the order numbers until the
 * dialog closes. Adding goes through the staff lookup, whose action is given this dialog's load
 * and save methods; deleting works on the database at once. Closing saves the order and then calls
 * back to the schedule window.
 */
#include "schedule/unitJadwalDosen.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/unitSearchPegawai.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

TfrmJadwalDosen *frmJadwalDosen = nullptr;

namespace {
// The attendance count is read in LoadLecturerGrid() under the function's own name, so giving it
// an alias here would break that column.
const QString kLoad = QStringLiteral(
    "SELECT *, fn_jumlahtatapmuka_dosen(cint(f_jadwal_id), f_dosen_id) FROM v_jadwaldosen WHERE f_jadwal_id = "
    ":jadwal_id order by f_urutandosen");
const QString kSaveOrder =
    QStringLiteral("update tbl_jadwaldosen set f_urutandosen = :urutan where f_jadwaldosen_id = :jadwaldosen_id");
const QString kDelete = QStringLiteral("delete from tbl_jadwaldosen where f_jadwaldosen_id = :id");
const QString kLecturerText = QStringLiteral("select fn_dosenjadwal(cint8(:jadwal_id))");
constexpr quint8 kStaffLookupCode = 9;
// Grid columns, in the order of the titles in InitLecturerGrid().
constexpr int kOrder = 0, kId = 1, kDosen = 2, kJurusan = 3, kPresensi = 4;
} // namespace

TfrmJadwalDosen::TfrmJadwalDosen(ScheduleDetailScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmJadwalDosen, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalDosen"));
    // Column 0 is the stored order, not a running number.
    GridDosen->setAutoNumber(false);
    GridDosen->setCellVerticalAlignment(Qt::AlignTop);
    GridDosen->setBanding(false);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmJadwalDosen::btnTambahClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmJadwalDosen::btnKeluarClick);
    plat::connectGuarded(GridDosen, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridDosenKeyDown(key); });
    // Registered under the same kind and code that btnTambahClick() opens; if they differed, the
    // chosen lecturer would not reach this action. The functions are passed as lambdas, so they
    // work on the dialog as it is when the lookup calls them.
    m_lookups.action(Lookup::Staff, kStaffLookupCode,
                     LecturerAssignment({.btnTambah = [this] { return static_cast<QWidget *>(btnTambah); },
                                         .LoadLecturerGrid = [this] { LoadLecturerGrid(); },
                                         .SaveLecturerOrder = [this] { SaveLecturerOrder(); }}));
}

// The tag has to be set before the grid is loaded, because the query takes its schedule id from
// there. An id that is not a number becomes 0.
void TfrmJadwalDosen::FormCreate()
{
    SetFieldTag(btnTambah, m_scope.selection.jadwalId.toInt());
    LoadLecturerGrid();
}

QString TfrmJadwalDosen::ScheduleId() const { return QString::number(FieldTag(btnTambah)); }

void TfrmJadwalDosen::btnTambahClick() { OpenLookup(Lookup::Staff, kStaffLookupCode); }

void TfrmJadwalDosen::InitLecturerGrid()
{
    plat::GridUpdate update(GridDosen);
    GridDosen->setFixedRows(1);
    GridDosen->initList({QStringLiteral("DOSEN KE"), QStringLiteral("ID JADWALDOSEN"), QStringLiteral("Dosen"),
                         QStringLiteral("Jurusan"), QStringLiteral("Presensi")});
    GridDosen->setFixedCols(1);
    GridDosen->autoSizeColumns(50);
    GridDosen->hideColumn(kId);
}

void TfrmJadwalDosen::LoadLecturerGrid()
{
    InitLecturerGrid();
    plat::WaitCursor busy;
    {
        // The inner block closes the shared query as soon as the rows are in the grid, before the
        // sizing.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kLoad, {{QStringLiteral("jadwal_id"), ScheduleId()}});
        plat::GridUpdate update(GridDosen);
        GridDosen->loadRows(*q, {{kOrder, "f_urutandosen"},
                                 {kId, "f_jadwaldosen_id"},
                                 {kDosen,
                                  [](const plat::RowSource &s, int r) {
                                      return s.text(r, s.fieldIndex(QStringLiteral("f_nip"))) + QStringLiteral(" - ") +
                                             s.text(r, s.fieldIndex(QStringLiteral("f_nama")));
                                  }},
                                 {kJurusan, "f_namaprogdi"},
                                 {kPresensi, "fn_jumlahtatapmuka_dosen"}});
    }
    plat::GridUpdate update(GridDosen);
    GridDosen->autoSizeRows();
    // The id column is shown for the sizing and hidden again afterwards; its cells are still
    // needed for deleting and for saving the order.
    GridDosen->unhideAllColumns();
    GridDosen->autoSizeColumns(50);
    GridDosen->hideColumn(kId);
}

// Only a count of exactly "0" allows deletion, so an empty attendance cell blocks it too.
void TfrmJadwalDosen::GridDosenKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const int row = GridDosen->currentRow();
    const QString id = GridDosen->cell(kId, row).trimmed();
    // A lecturer with recorded attendance stays; the label says so.
    if (row < GridDosen->fixedRows() || id.isEmpty() || GridDosen->cell(kPresensi, row) != QLatin1String("0"))
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Apakah Record Dosen Pengajar  Akan DiHapus ?")))
        return;
    // The record is deleted before the grid row, so a delete that throws leaves the lecturer
    // visible.
    ExecuteStatement(kDelete, {{QStringLiteral("id"), id}});
    GridDosen->removeRows(row);
    GridDosen->setFocus();
    // Automatic numbering is off, so the gap is closed by hand. This changes the grid alone; the
    // new numbers reach the table when SaveLecturerOrder() next runs.
    GridDosen->numberRows();
    RefreshLecturerNames();
}

// The server composes the text, so the schedule window shows its wording rather than one built
// from this grid. The callback is optional.
void TfrmJadwalDosen::RefreshLecturerNames()
{
    const QString names = CallServerFunction(kLecturerText, {{QStringLiteral("jadwal_id"), ScheduleId()}}).trimmed();
    if (m_scope.lecturersChanged)
        m_scope.lecturersChanged(names);
}

void TfrmJadwalDosen::SaveLecturerOrder()
{
    // Held for the whole loop, which sends one update per lecturer.
    TDM::Hold oneConnection;
    for (int r = GridDosen->fixedRows(); r < GridDosen->rowCount(); ++r) {
        const QString order = GridDosen->cell(kOrder, r).trimmed();
        // A row without an order number is skipped and keeps what is stored for it.
        if (order.isEmpty())
            continue;
        ExecuteStatement(kSaveOrder, {{QStringLiteral("urutan"), StrToIntOrZero(order)},
                                      {QStringLiteral("jadwaldosen_id"), GridDosen->cell(kId, r).trimmed()}});
    }
}

// Saves first, so that the schedule window reads its row with the new order. If the save throws,
// the callback is not reached.
void TfrmJadwalDosen::FormCloseQuery()
{
    SaveLecturerOrder();
    if (m_scope.closed)
        m_scope.closed();
}

// Both accept() and reject() end here, so the order is saved whichever way the dialog is left;
// there is no cancelling of it.
void TfrmJadwalDosen::done(int result)
{
    // The dialog closes whatever the save met; a failure is shown, not swallowed.
    plat::runGuarded([this] { FormCloseQuery(); });
    QDialog::done(result);
}
