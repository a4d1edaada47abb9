/*
 * Lists the evaluation criteria of one programme and one criteria group, and lets the user add,
 * edit, copy, delete and print them. The two combo boxes decide what is shown, and LoadCriteria
 * rebuilds the grid from them after a choice, a deletion or a dialog's callback. The hidden id
 * column ties a grid row to its record, so editing and deleting go through it. FormCreate must
 * fill the combos before the first load.
 */
#include "surveys/unitEDOMKriteria.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/waitcursor.h"
#include "surveys/tracershared.h"
#include "surveys/unitEDOMKriteria1.h"
#include "surveys/unitEDOMKriteria2.h"

#include <QCursor>
#include <QMenu>

#include <memory>

TfrmEDOMKriteria *frmEDOMKriteria = nullptr;

namespace edomkriteria {
const QString kGroups = QStringLiteral("SELECT f_kelompokedom_id, f_keterangan FROM tbl_edom_kelompok order by f_kelompokedom_id");
// Both keys must match, so the grid shows a single group, ordered by the stored question number.
const QString kCriteria = QStringLiteral(
    "select * from tbl_edom where (f_progdi_id, f_kelompokedom_id) = (cint4(:progdi_id), cint2(:kelompokedom_id)) order by "
    "f_nomorsoal");
const QString kDelete = QStringLiteral("delete from tbl_edom where f_edom_id = :kode");
// Filters by programme alone: the print covers all its groups, whichever group the grid is
// showing.
const QString kPrint = QStringLiteral(
    "select * from v_edom where (f_progdi_id) = (cint4(:progdi_id)) order by f_kelompokedom_id, f_nomorsoal");
const QStringList kTitles{QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("Kriteria"),
                          QStringLiteral("Status Aktif")};
} // namespace edomkriteria

// The window deletes itself when closed, so pointers to it end there. The combos are connected
// through activated, which Qt emits for a user's choice and not when code fills the list; that is
// why FormCreate has to start the first load itself.
TfrmEDOMKriteria::TfrmEDOMKriteria(QWidget *parent) : QWidget(parent), m_instance(frmEDOMKriteria, this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    frReport1 = new plat::Report(this);
    cdsClient = new plat::ClientDataset(this);
    PopupMenu1 = new QMenu(this);
    Manual1 = PopupMenu1->addAction(QStringLiteral("Manual"));
    SalindariProgramStudiLain1 = PopupMenu1->addAction(QStringLiteral("Salin dari Program Studi Lain"));
    Grid->setRowSelect(true);
    Grid->setBanding(true);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col == ColKriteria ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    using Self = TfrmEDOMKriteria;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::LoadCriteria);
    plat::connectGuarded(cmbKelompok, &QComboBox::activated, this, &Self::LoadCriteria);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &Self::btnTambahClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(Manual1, &QAction::triggered, this, &Self::Manual1Click);
    plat::connectGuarded(SalindariProgramStudiLain1, &QAction::triggered, this, &Self::SalindariProgramStudiLain1Click);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

TfrmEDOMKriteria::~TfrmEDOMKriteria() = default;

// Both combos are filled before btnBrowseClick, because the load takes its programme and group
// from them.
void TfrmEDOMKriteria::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiFacultyComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    ResetGrid();
    FillColumnCombo2(cmbKelompok, edomkriteria::kGroups);
    cmbKelompok->setDisplayColumn(1);
    btnBrowseClick();
}

void TfrmEDOMKriteria::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList(edomkriteria::kTitles);
    Grid->setFixedCols(1);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

// Starts from an emptied grid, so rows of the previous programme or group do not remain when the
// new choice has fewer.
void TfrmEDOMKriteria::LoadCriteria()
{
    ResetGrid();
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, edomkriteria::kCriteria, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                               {QStringLiteral("kelompokedom_id"), cmbKelompok->columnText(0)}});
        plat::GridUpdate update(Grid);
        // Column 0 shows the stored f_nomorsoal, so the grid must not put running numbers over it.
        Grid->setAutoNumber(false);
        Grid->loadRows(*q, {{ColNo, "f_nomorsoal"}, {ColId, "f_edom_id"}, {ColKriteria, "f_kriteria"},
                            {ColStatus, "f_statusaktif"}});
        Grid->autoSizeColumns(20);
        Grid->hideColumn(ColId);
    }
    btnTambah->setEnabled(true);
}

// The empty list is tested first because its row count does not stand for criteria. Otherwise 8
// rows with 1 fixed row give 7.
int TfrmEDOMKriteria::CriteriaCount() const
{
    return Grid->isEmptyList() ? 0 : Grid->rowCount() - Grid->fixedRows();
}

// Adding passes an empty id, editing the id of the current row. The count plus one goes along as
// well: with 7 criteria listed the dialog receives 8. The dialog is destroyed when this method
// ends, so ShowTracerModal must not return while it is still in use.
void TfrmEDOMKriteria::OpenCriterion(FormMode mode)
{
    const QString id = mode == FormMode::Edit ? Grid->cell(ColId, Grid->currentRow()) : QString();
    std::unique_ptr<TfrmEDOMKriteria1> dialog(new TfrmEDOMKriteria1({id, QString(), [this] { LoadCriteria(); }, mode},
                                                                    cmbJurusan->chosenKey(), cmbKelompok->columnText(0),
                                                                    CriteriaCount() + 1, this));
    dialog->FormCreate();
    ShowTracerModal(dialog.get());
}

void TfrmEDOMKriteria::btnTambahClick() { PopupMenu1->popup(QCursor::pos()); }

void TfrmEDOMKriteria::Manual1Click()
{
    OpenCriterion(FormMode::Add);
}

// Hands over the chosen programme's key and a callback that reloads the grid, so copied criteria
// can appear without a new choice in the combos.
void TfrmEDOMKriteria::SalindariProgramStudiLain1Click()
{
    std::unique_ptr<TfrmEDOMKriteria2> dialog(
        new TfrmEDOMKriteria2({QString(), cmbJurusan->chosenKey(), [this] { btnBrowseClick(); }}, this));
    dialog->FormCreate();
    ShowTracerModal(dialog.get());
}

// Row 0 is the heading and a row without an id holds no criterion, so neither opens the editor.
void TfrmEDOMKriteria::GridDblClick()
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(ColId, row).isEmpty())
        return;
    OpenCriterion(FormMode::Edit);
}

// Return and Enter act like a double click. Delete applies the same row checks before it asks,
// then deletes by the hidden id and reloads.
void TfrmEDOMKriteria::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        GridDblClick();
        return;
    }
    if (key != Qt::Key_Delete)
        return;
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(ColId, row).isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("ANDA YAKIN RECORD INI AKAN DIHAPUS ? ")))
        return;
    ExecuteStatement(edomkriteria::kDelete, {{QStringLiteral("kode"), Grid->cell(ColId, row)}});
    LoadCriteria();
}

// Uses the programme chosen at this moment. The variables are set after PrepareSnapshotReport, and
// column 2 is the combo's display column, so the heading carries the text the user sees there.
void TfrmEDOMKriteria::btnCetakClick()
{
    PrepareSnapshotReport(frReport1, cdsClient, QStringLiteral("rptKriteriaEdom.frf"), QStringLiteral("kriteria_edom.cds"),
                          edomkriteria::kPrint, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName);
    frReport1->setVariable(QStringLiteral("progdi"), cmbJurusan->columnText(2));
    frReport1->showPreviewWindow();
}
