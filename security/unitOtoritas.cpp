/*
 * Maintains which menu entries an authority group may use, in a grid with one row per tbl_menu
 * record and a grant checkbox. GroupKey() supplies the group for reading and writing rights.
 * LoadRights rebuilds the grid from the server and writes a snapshot file, and printing works from
 * that file instead of querying again. A clicked checkbox is stored at once, while the save button
 * sends all rows in a single statement. The window also adds and deletes groups, edits menu
 * records through a dialog and brings tbl_menu in line with the main menu.
 */
#include "security/unitOtoritas.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/waitcursor.h"
#include "core/forminstance.h"
#include "security/menurights.h"
#include "security/unitGroupOtoritas.h"
#include "security/unitOtoritas1.h"
#include "security/unitSetupUserShared.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfrmOtoritas *frmOtoritas = nullptr;

namespace {

// Group 4 is left out, so it cannot be picked, edited or deleted from this window.
const QString kRightGroups = QStringLiteral(
    "select f_otoritas_id ,  upper(f_otoritas) as f_otoritas from tbl_otoritas where f_otoritas_id <> 4 order by f_otoritas");
// PostgreSQL names an unaliased function column after the function, which is why LoadRights can
// read a field called fn_menu. The last sort key drops the first two characters, so N_12_3 sorts
// as 12_3.
const QString kRights = QStringLiteral(
    "select *, fn_menu(cint(:otoritas), f_kodemenu), fn_menu_name(f_kodemenu, f_namamenu) from tbl_menu order by "
    "cint(f_mainmenu) , cint(f_submenu), substr(f_kodemenu,3,10) asc");
const QString kEditRight = QStringLiteral("select fn_menu_edit(cint(:otoritas_id),:kodemenu, cint(:check))");
// Every row's right in one server call (one transaction): codes and flags as array texts.
const QString kSaveRights = QStringLiteral("select fn_menu_simpan(cint(:otoritas_id), :kodemenu, :flags)");
const QString kDeleteMenu = QStringLiteral("delete from tbl_menu where f_kodemenu = :kode");
const QString kDeleteGroup = QStringLiteral("delete from tbl_otoritas where f_otoritas_id = :id");
// Only codes without a dot are reset; a code containing one keeps its flag.
const QString kClearFlags = QStringLiteral("update tbl_menu set f_flag = 0 where strpos(f_kodemenu,'.') = 0");
const QString kUpdateMenu = QStringLiteral("select fn_updatemenu(:kode, :nama)");
// LoadRights writes this file and btnPrintClick reads it, so both must use the same name.
const QString kSnapshot = QStringLiteral("daftarotoritas.cds");

// Column numbers in the order of the headings in ResetGrid, where column 0 holds the row number.
// Grid row 0 is the heading, so data rows start at 1.
constexpr int kCodeCol = 1;
constexpr int kGrantCol = 3;

// The caption column: second-level rows with a sub number indented by 9 blanks, third-level
// codes (two or more "_") by 18 whatever their sub number.
QString indentedName(const plat::RowSource &src, int row)
{
    const QString code = src.text(row, src.fieldIndex(QStringLiteral("f_kodemenu")));
    const QString name = src.text(row, src.fieldIndex(QStringLiteral("f_namamenu")));
    // Tested before the sub number, which would otherwise give such a row 9 blanks. N_1_2 has two
    // underscores and gets 18; N_3 gets 9 with sub number 4 and none with "0".
    if (code.count(QLatin1Char('_')) >= 2)
        return QString(18, QLatin1Char(' ')) + name;
    if (src.text(row, src.fieldIndex(QStringLiteral("f_submenu"))) != QLatin1String("0"))
        return QString(9, QLatin1Char(' ')) + name;
    return name;
}

} // namespace

// Only builds the widgets and connections. The group list and the grid stay empty until FormCreate
// runs.
TfrmOtoritas::TfrmOtoritas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOtoritas"));
    setWindowTitle(QStringLiteral("Grup Otoritas"));
    // Closing the window deletes it, and the destructor then resets frmOtoritas so that no
    // dangling pointer remains.
    setAttribute(Qt::WA_DeleteOnClose);
    frmOtoritas = this;

    QHBoxLayout *row = nullptr;
    // Image1 and row are filled in by this call, so the lines below may use them only after it.
    Panel1 = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbGrup = new plat::ColumnComboBox(front);
    cmbGrup->setObjectName(QStringLiteral("cmbGrup"));
    cmbGrup->setMinimumWidth(200);
    SpeedButton1 = new QToolButton(front);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton1->setToolTip(QStringLiteral("Tambah Grup Otoritas"));
    SpeedButton2 = new QToolButton(front);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("X"));
    SpeedButton2->setToolTip(QStringLiteral("Hapus Grup Otoritas"));
    cekAll = new QCheckBox(front);
    cekAll->setObjectName(QStringLiteral("cekAll"));
    btnBrowse = MakeButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnSimpan = MakeButton(QStringLiteral("btnSimpan"), QStringLiteral("&Simpan"), front);
    btnReload = MakeButton(QStringLiteral("btnReload"), QStringLiteral("&Refresh "), front);
    btnPrint = MakeButton(QStringLiteral("btnPrint"), QStringLiteral("&Print"), front);
    btnTambah = MakeButton(QStringLiteral("btnTambah"), QStringLiteral("&Tambah"), front);
    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("T&utup"), front);
    row->addWidget(MakePanelLabel(QStringLiteral("Group"), front));
    row->addWidget(cmbGrup);
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    row->addWidget(cekAll);
    row->addStretch(1);
    for (QPushButton *b : {btnBrowse, btnSimpan, btnReload, btnPrint, btnTambah, Button1})
        row->addWidget(b);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setColumnAlignment(1, Qt::AlignLeft);
    Grid->setColumnAlignment(2, Qt::AlignLeft);
    cdsClient = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Grid, 1);

    // activated is emitted for a choice by the user, not when code refills the list. That is why
    // FormCreate and ReloadGroups call LoadRights themselves.
    plat::connectGuarded(cmbGrup, &QComboBox::activated, this, &TfrmOtoritas::cmbGrupClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmOtoritas::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmOtoritas::btnSimpanClick);
    plat::connectGuarded(btnReload, &QPushButton::clicked, this, &TfrmOtoritas::btnReloadClick);
    plat::connectGuarded(btnPrint, &QPushButton::clicked, this, &TfrmOtoritas::btnPrintClick);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmOtoritas::btnTambahClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmOtoritas::Button1Click);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmOtoritas::SpeedButton1Click);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmOtoritas::SpeedButton2Click);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmOtoritas::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::checkBoxClicked, this, &TfrmOtoritas::GridCheckBoxClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmOtoritas::GridDblClickCell);
}

TfrmOtoritas::~TfrmOtoritas()
{
    // A later window may have taken over the global pointer, so it is cleared only if it still
    // points here.
    if (frmOtoritas == this)
        frmOtoritas = nullptr;
}

void TfrmOtoritas::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    // The list is filled first, since LoadRights asks for the rights of the group selected in it.
    FillColumnCombo2W(cmbGrup, kRightGroups, 0, 200);
    LoadRights();
}

// Run after a group is deleted and handed to the add dialog as its callback. The grid is loaded
// again as well, because refilling the list can change which group is selected.
void TfrmOtoritas::ReloadGroups()
{
    FillColumnCombo2W(cmbGrup, kRightGroups, 0, 200);
    LoadRights();
}

void TfrmOtoritas::ResetGrid()
{
    // Six headings make columns 0 to 5. LoadRights and openMenuDialog address them by number, so a
    // new column in between shifts both.
    ResetListGrid(Grid, {QStringLiteral("No"), QStringLiteral("Kode Menu"), QStringLiteral("Keterangan"),
                         QStringLiteral("Grant"), QStringLiteral("Main Menu"), QStringLiteral("Sub Menu")});
    Grid->setColumnEditable(kGrantCol);
}

void TfrmOtoritas::LoadRights()
{
    gCdsFile = kSnapshot;
    ResetGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    // The statement and its parameter are set on q, while opening and reading go through DM->ZRs.
    // Both are closed beforehand so that no earlier result is still open.
    q->setSql(kRights);
    q->param(QStringLiteral("otoritas")).setValue(GroupKey());
    DM->ZRs->open();
    // Saved while the rows are open, so the report shows the rights as they were at this load.
    DM->ZRs->saveToFile(gCdsDir + gCdsFile);
    {
        // The inner block finishes the bulk update before the columns are measured and the rows
        // numbered.
        plat::GridUpdate update(Grid);
        Grid->loadRows(*DM->ZRs, {{kCodeCol, "f_kodemenu"},
                                  {2, indentedName},
                                  {kGrantCol,
                                   [](const plat::RowSource &src, int row) {
                                       // Anything but "0" counts as granted. The "Y" or empty text
                                       // is what the checkbox column set below starts from.
                                       return src.text(row, src.fieldIndex(QStringLiteral("fn_menu"))) != QLatin1String("0")
                                                  ? QStringLiteral("Y")
                                                  : QString();
                                   }},
                                  {4, "f_mainmenu"},
                                  {5, "f_submenu"}});
        Grid->setCheckBoxColumn(kGrantCol);
    }
    DM->ZRs->close();
    Grid->autoSizeColumns(30);
    Grid->numberRows();
}

// Stores one right at once, without waiting for the save button. The statement is a select that
// calls a function, so it is run as an opened query.
void TfrmOtoritas::writeRight(int row, bool granted)
{
    ExecuteStatement(kEditRight, {{QStringLiteral("kodemenu"), Grid->cell(kCodeCol, row)},
                                  {QStringLiteral("otoritas_id"), GroupKey()},
                                  {QStringLiteral("check"), granted ? 1 : 0}},
                     StatementRun::Open);
}

void TfrmOtoritas::GridCheckBoxClick(int col, int row, bool checked)
{
    // Clicks in other columns and on the heading, row 0, store nothing.
    if (col == kGrantCol && row >= 1)
        writeRight(row, checked);
}

void TfrmOtoritas::btnSimpanClick()
{
    // All rows in one transaction, so a failure halfway leaves the group's old rights whole.
    QStringList codes, flags;
    // Builds two lists paired by position: rows A ticked and B unticked give codes A, B and flags
    // 1, 0. A row has to be skipped in both, or every later flag would belong to the wrong code.
    for (int r = 1; r < Grid->rowCount(); ++r) {
        if (Grid->cell(kCodeCol, r).isEmpty())
            continue;  // the empty list's hidden row
        codes << Grid->cell(kCodeCol, r);
        flags << (Grid->isChecked(kGrantCol, r) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // With no menu rows there is nothing to store, and the server is not called.
    if (codes.isEmpty())
        return;
    ExecuteStatement(kSaveRights, {{QStringLiteral("otoritas_id"), GroupKey()},
                                   {QStringLiteral("kodemenu"), PgArrayText(codes)},
                                   {QStringLiteral("flags"), PgArrayText(flags)}},
                     StatementRun::Open);
}

// Sets the grant ticks in the grid to the state of cekAll; btnSimpanClick later collects them
// through isChecked.
void TfrmOtoritas::cekAllClick() { Grid->setAllChecked(kGrantCol, cekAll->isChecked()); }

void TfrmOtoritas::GridKeyDown(int key)
{
    const int row = Grid->currentRow();
    // The heading and the blank row of an empty list carry no menu code, so no key may edit or
    // delete them.
    if (row < 1 || Grid->cell(kCodeCol, row).isEmpty())
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        openMenuDialog(FormMode::Edit);
    else if (key == Qt::Key_Delete)
        deleteMenuRow(row);
}

void TfrmOtoritas::GridDblClickCell(int /*col*/, int row)
{
    if (row >= 1 && !Grid->cell(kCodeCol, row).isEmpty())
        openMenuDialog(FormMode::Edit);
}

void TfrmOtoritas::openMenuDialog(FormMode mode)
{
    // Grid columns: 1 the code, 2 the name, 4 and 5 the main and sub menu.
    const int row = Grid->currentRow();
    // Stays default-constructed when adding; for an edit it takes the current row in the order
    // code, name, main menu, sub menu.
    MenuRow shown;
    if (mode == FormMode::Edit)
        shown = {Grid->cell(1, row), Grid->cell(2, row), Grid->cell(4, row), Grid->cell(5, row)};
    // The dialog is owned here and destroyed when the function ends, after showModal has returned.
    // The callback may therefore use this window's grid for as long as the dialog is open.
    std::unique_ptr<QWidget> dialog(CreateRefForm<TfrmOtoritas1>(mode, shown, [this](const MenuRow &saved) {
        const int current = Grid->currentRow();
        Grid->setCell(1, current, saved.code);
        Grid->setCell(2, current, saved.name);
        Grid->setCell(4, current, saved.mainMenu);
        Grid->setCell(5, current, saved.subMenu);
    }));
    plat::dialogs().showModal(dialog.get());
}

void TfrmOtoritas::btnTambahClick() { openMenuDialog(FormMode::Add); }

void TfrmOtoritas::deleteMenuRow(int row)
{
    if (!plat::dialogs().confirm(QApplication::applicationName(), QStringLiteral("ANDA YAKIN RECORD INI AKAN DIHAPUS ? ")))
        return;
    // The server goes first: if the statement throws, the row stays in the grid and still matches
    // the table.
    ExecuteStatement(kDeleteMenu, {{QStringLiteral("kode"), Grid->cell(kCodeCol, row)}});
    Grid->removeRows(row);
    // Removing row 2 of four leaves the numbers 1, 3, 4, so they are written anew.
    Grid->numberRows();
}

void TfrmOtoritas::SpeedButton1Click()
{
    // The dialog reloads the groups through this callback. It captures this window, which stays
    // alive because the dialog is modal and owned by this function.
    std::unique_ptr<QWidget> dialog(
        CreateRefForm<TfrmGroupOtoritas>(EditorOpening{QString(), QString(), [this] { ReloadGroups(); }}));
    plat::dialogs().showModal(dialog.get());
}

void TfrmOtoritas::SpeedButton2Click()
{
    // A blank key means no group is selected, and neither the question nor the delete is run.
    const QString key = GroupKey().trimmed();
    if (key.isEmpty())
        return;
    if (!plat::dialogs().confirm(QApplication::applicationName(), QStringLiteral("ANDA YAKIN GROUP INI AKAN DIHAPUS ? ")))
        return;
    ExecuteStatement(kDeleteGroup, {{QStringLiteral("id"), key}});
    ReloadGroups();
}

void TfrmOtoritas::btnReloadClick()
{
    plat::WaitCursor wait;
    {
        // Held for the clear and all the update calls, and released at the end of the block before
        // LoadRights runs.
        TDM::Hold oneConnection;
        // Must come before the loop: it zeroes f_flag on every code without a dot and would wipe
        // whatever the update calls store there.
        ExecuteStatement(kClearFlags, {});
        // The action's object name serves as the menu code and its text as the menu name. Items
        // whose object name does not start with N are passed over.
        for (QAction *item : CodedLevelItems(Shell().mainMenu()))
            if (item->objectName().startsWith(QLatin1Char('N')))
                ExecuteStatement(kUpdateMenu,
                                 {{QStringLiteral("kode"), item->objectName()}, {QStringLiteral("nama"), item->text()}},
                                 StatementRun::Open);
    }
    QApplication::processEvents();
    // Reads everything back from the server, which also renews the snapshot and replaces the ticks
    // in the grid.
    LoadRights();
}

void TfrmOtoritas::btnPrintClick()
{
    gReportFile = QStringLiteral("rptDaftarOtoritas.frf");
    // gCdsFile is a shared global, so it is set again right before the path is built. The file
    // itself comes from the last LoadRights.
    gCdsFile = kSnapshot;
    cdsClient->loadFromFile(gCdsDir + gCdsFile);
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(cdsClient);
    // Our report variables are plain values: the name itself, without the quotes of an expression.
    frReport1->setVariable(QStringLiteral("grup"), cmbGrup->columnText(1).toUpper());
    // Prepared only after the dataset and the variable are in place, since the pages are made from
    // both. Column 1 of the list is the group name, column 0 its id, as in kRightGroups.
    frReport1->prepare();
    frReport1->showPreviewWindow();
}
