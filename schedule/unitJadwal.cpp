/*
 * Turns the shared schedule list into the window where schedules are added, changed and deleted.
 * The constructor hands the widgets to the base class and hooks the grid, so a double-click
 * chooses a dialog by column, while a typed capacity passes through GridCellValidate() and on to
 * SaveCapacity(). Dialogs run modally; the detail ones report back through the callbacks of
 * DetailScope(), which act on the row that is current when they are called.
 */
#include "schedule/unitJadwal.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "schedule/unitJadwalDosen.h"
#include "schedule/unitJadwalMatakuliah.h"
#include "schedule/unitJadwalPertemuaHari.h"
#include "schedule/unitJadwalPeserta.h"
#include "schedule/unitJadwalProgdi.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

TfrmJadwal *frmJadwal = nullptr;

namespace {
const QString kCapacity = QStringLiteral("update tbl_jadwal set f_kapasitas = :kapasitas  where f_jadwal_id = :jadwal_id");
// The refusal text in GridCellValidate() spells this number out, so the two have to change
// together.
constexpr int kMaxCapacity = 500;

// Resizes first because the position depends on the final size. With an available area of
// 1920x1040 the centre is (959,519); a 400x300 window has its own centre at (199,149) and so moves
// to (760,370). Without a primary screen it is only resized.
void centre(QWidget *w)
{
    w->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}
} // namespace

TfrmJadwal::TfrmJadwal(QWidget *parent) : TScheduleList(parent), m_instance(frmJadwal, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwal"));
    // setupUi() has to run before this, as it creates the widgets whose pointers are handed over
    // here.
    Bind({.image = Image1,
          .jurusan = cmbJurusan,
          .daftarKelas = cmbDaftarKelas,
          .thakad = cmbThakad,
          .semester = cmbSemester,
          .perkuliahan = cmbPerkuliahan,
          .kurikulum = cmbKurikulum,
          .sort = cmbSort,
          .tanggal1 = edtTanggal1,
          .tanggal2 = edtTanggal2,
          .browse = btnBrowse,
          .tambah = btnTambah,
          .keluar = btnKeluar,
          .find = SpeedButton1,
          .grid = Grid});
    // The hook passes column then row, GridCanEditCell() takes row then column, so the arguments
    // are swapped. All are ints, and the compiler would not notice a mix-up.
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(row, col); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmJadwal::btnTambahClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this,
                         [this](int col, int row) { GridDblClickCell(row, col); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmJadwal::InitGrid()
{
    TScheduleList::InitGrid();
    // The columns are made afresh here: the capacity's editing goes with them.
    Grid->setColumnEditable(ScheduleCol::Kapasitas);
    Grid->setColumnEditor(ScheduleCol::Kapasitas, plat::CellEditor::Digits);
}

void TfrmJadwal::btnTambahClick() { openPicker(FormMode::Add); }

// Sizes the picker before FormCreate(), unlike openDetail(), because the picker works out its
// course name column from its own width while loading.
void TfrmJadwal::openPicker(FormMode mode)
{
    std::unique_ptr<TfrmJadwalMatakuliah> picker(new TfrmJadwalMatakuliah(mode, this));
    centre(picker.get());
    picker->FormCreate();
    plat::dialogs().showModal(picker.get());
}

// FormCreate() fills the dialog before it is sized and centred. The unique_ptr deletes it once the
// modal run returns, so the callbacks in its scope, which hold this window, do not outlive the
// call.
template <class Dialog>
void TfrmJadwal::openDetail()
{
    std::unique_ptr<Dialog> dialog(new Dialog(DetailScope()));
    dialog->FormCreate();
    centre(dialog.get());
    plat::dialogs().showModal(dialog.get());
}

ScheduleDetailScope TfrmJadwal::DetailScope()
{
    ScheduleDetailScope scope;
    scope.selection = Selection();
    scope.lecturersChanged = [this](const QString &names) { showLecturerNames(names); };
    // Asks for the current row at the time of closing, not when the scope is made.
    scope.closed = [this] { RefreshRow(Grid->currentRow()); };
    return scope;
}

void TfrmJadwal::showLecturerNames(const QString &names)
{
    const int row = Grid->currentRow();
    // With no data row selected the current row lies in the header, which must not be overwritten.
    if (row < Grid->fixedRows())
        return;
    plat::GridUpdate update(Grid);
    Grid->setCell(ScheduleCol::Pengajar, row, names);
    Grid->autoSizeRow(row, 10);
    Grid->autoSizeColumn(ScheduleCol::Pengajar, 20);
}

void TfrmJadwal::GridDblClickCell(int row, int col)
{
    using namespace ScheduleCol;
    // Tested before the column is looked at, so outside the change window even viewing the
    // participants is refused.
    if (!ChangeWindowOpen()) {
        ShowMessageBox(QStringLiteral("Maaf, Jadwal Tidak Dapat Dirubah Diluar Periode Perubahan"), 0);
        return;
    }
    if (row < 1)
        return;
    const bool hasId = RowHasId(row);
    // A filled GabunganId marks the row as a member of a joint schedule.
    const bool jointMember = !Grid->cell(GabunganId, row).isEmpty();
    switch (col) {
    case KodeMk: {
        const QString peserta = Grid->cell(Peserta, row);
        // Group 1 may change the course even when students have taken it; an empty count is
        // treated like "0". The joint check that follows has no such exception.
        if (gAuthorityGroupId != 1 && peserta != QLatin1String("0") && !peserta.isEmpty()) {
            ShowMessageBox(QStringLiteral("JADWAL TELAH ADA YG MENGAMBIL, DATA TIDAK BOLEH DIUBAH"), 0);
            return;
        }
        if (jointMember) {
            ShowMessageBox(QStringLiteral("JADWAL MATAKULIAH GABUNGAN / MPK TIDAK BOLEH DIEDIT"), 0);
            return;
        }
        // A row without a schedule id has nothing to edit yet, so the picker opens to add one.
        openPicker(hasId ? FormMode::Edit : FormMode::Add);
        break;
    }
    case Peserta:
    case Pertemuan:
    case Pengajar: {
        // The participants may be seen for a joint member too; its meetings and lecturers are its host's.
        static const struct {
            int col;
            const char *jointRefusal;
            void (TfrmJadwal::*open)();
        } details[] = {{Peserta, nullptr, &TfrmJadwal::openDetail<TfrmJadwalPeserta>},
                       {Pertemuan, "JADWAL GABUNGAN / MPK TIDAK BOLEH DIEDIT", &TfrmJadwal::openDetail<TfrmJadwalPertemuanHari>},
                       {Pengajar, "MK GABUNGAN TIDAK BOLEH DIEDIT", &TfrmJadwal::openDetail<TfrmJadwalDosen>}};
        for (const auto &d : details) {
            if (d.col != col)
                continue;
            // The joint refusal comes before the id test, so it is shown even on a row without a
            // schedule id; otherwise such a row does nothing.
            if (jointMember && d.jointRefusal) {
                ShowMessageBox(QString::fromLatin1(d.jointRefusal), 0);
                return;
            }
            if (hasId)
                (this->*d.open)();
        }
        break;
    }
    case Gabungan:
        // Only a schedule listed under the joint programme can have its member programmes opened.
        if (hasId && Selection().progdiId == gJointProgdiId) {
            plat::WaitCursor busy;
            openDetail<TfrmJadwalProgdi>();
        }
        break;
    default:
        break;
    }
}

bool TfrmJadwal::GridCanEditCell(int row, int col) const { return col == ScheduleCol::Kapasitas && RowHasId(row); }

// Returns false to refuse the typed value, after telling the user why. An accepted capacity is
// stored at once; there is no separate save step.
bool TfrmJadwal::GridCellValidate(int col, int row, QString &value)
{
    if (col != ScheduleCol::Kapasitas)
        return true;
    const QString typed = value.trimmed();
    if (typed.isEmpty()) {
        ShowMessageBox(QStringLiteral("Tidak Boleh Kosong"), 0);
        return false;
    }
    const qint64 capacity = StrToIntOrZero(typed);
    // Equality passes: with 30 participants a capacity of 30 is accepted and 29 refused.
    if (StrToIntOrZero(Grid->cell(ScheduleCol::Peserta, row)) > capacity) {
        ShowMessageBox(QStringLiteral("Kapasitas harus lebih besar dari Peserta"), 0);
        return false;
    }
    if (capacity > kMaxCapacity) {
        ShowMessageBox(QStringLiteral("Batas Maximum Kapasitas = 500 "), 0);
        // Only the cell is set to 0; the database keeps its earlier capacity, since SaveCapacity()
        // is not reached.
        Grid->setCell(col, row, QStringLiteral("0"));
        return false;
    }
    value = typed;
    // The cell has to be written before SaveCapacity(), which reads the capacity from the grid
    // rather than from an argument.
    Grid->setCell(col, row, value);
    SaveCapacity(row);
    return true;
}

void TfrmJadwal::SaveCapacity(int row)
{
    plat::Query *q = DM->ZQueryRs;
    // ZQueryRs is shared across the windows, so it is closed again on every way out, including an
    // exception.
    ClosingQuery closing{q};
    q->close();
    q->setSql(kCapacity);
    q->bind(QStringLiteral("kapasitas"), Grid->cell(ScheduleCol::Kapasitas, row));
    q->bind(QStringLiteral("jadwal_id"), Grid->cell(ScheduleCol::JadwalId, row).trimmed());
    q->execute();
}

void TfrmJadwal::GridKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        DeleteCurrentSchedule();
}
