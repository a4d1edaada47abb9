/*
 * Lists the course equivalences of a programme's source year and lets the operator tick the
 * matching courses of a later target year in a dialog. The kind structures supply the SQL, titles,
 * fields and messages, so the browse and the dialog hold only the flow that the variants share.
 * The browse loads by programme and source year; the dialog takes the current row's id and the
 * target year from it, sends its rows to a server function and has the browse read that one row
 * again. In both grids a hidden id column identifies the record. FormCreate must be called after
 * construction to fill either window.
 */
#include "curriculum/equivalence.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "curriculum/curriculumheader.h"  // RunWithButtonDisabled
#include "curriculum/kbkscreen.h"  // ForEveryKeyedRow, ShowCentredModal
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The years of the programme's courses; the filler puts them oldest first, the oldest chosen.
const QString kYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum desc");
const QString kOrderRule = QStringLiteral("Kurikulum Tujuan Harus Lebih Besar Dari Kurikulum Asal");
const QColor kLime(0, 255, 0);

QString fieldOf(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}

// Runs over the columns the grid has now, so it belongs after initList.
void alignColumns(plat::StringGrid *grid, const QList<int> &left)
{
    for (int c = 0; c < grid->colCount(); ++c)
        grid->setColumnAlignment(c, left.contains(c) ? Qt::AlignLeft : Qt::AlignHCenter);
}

QComboBox *yearList(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(80);
    return box;
}
} // namespace

// Shows "Y" for a flag of "1", also with blanks around it, and an empty cell for anything else,
// such as "0" or an empty field. The field name is captured by value, so the formatter can outlive
// the caller's string.
plat::GridField EquivalenceTick(int col, const QString &flagField)
{
    return {col, [flagField](const plat::RowSource &src, int row) {
                return fieldOf(src, row, flagField).trimmed() == QLatin1String("1") ? QStringLiteral("Y") : QString();
            }};
}

plat::GridField EquivalenceTrimmed(int col, const QString &field)
{
    return {col, [field](const plat::RowSource &src, int row) { return fieldOf(src, row, field).trimmed(); }};
}

// ---- browse

TEquivalenceBrowse::TEquivalenceBrowse(const EquivalenceKind &kind, bool withPrint, QWidget *parent)
    : QWidget(parent), btnPreview(nullptr), m_kind(kind)
{
    // The window is deleted when it closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *row = nullptr;
    Panel1 = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(220);
    row->addWidget(cmbJurusan);
    row->addWidget(MakePanelLabel(QStringLiteral("Kurikulum Sumber"), front));
    cmbKurikulum1 = yearList(QStringLiteral("cmbKurikulum1"), front);
    row->addWidget(cmbKurikulum1);
    row->addWidget(MakePanelLabel(QStringLiteral("Kurikulum Tujuan"), front));
    cmbKurikulum2 = yearList(QStringLiteral("cmbKurikulum2"), front);
    row->addWidget(cmbKurikulum2);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    row->addWidget(btnBrowse);
    lblKeterangan = MakePanelHint(QStringLiteral("Tekan Enter / Double Klik Untuk Mengubah Data"), front);
    row->addWidget(lblKeterangan, 1);
    // btnPreview stays null without withPrint, so code that touches it has to test it first.
    if (withPrint) {
        btnPreview = MakePanelButton(QStringLiteral("btnPreview"), QStringLiteral("&Cetak"), front);
        row->addWidget(btnPreview);
    }
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(true);
    StackPanelOverList(this, Panel1, Grid);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TEquivalenceBrowse::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum1, &QComboBox::activated, this, &TEquivalenceBrowse::cmbKurikulum1Click);
    plat::connectGuarded(cmbKurikulum2, &QComboBox::activated, this, &TEquivalenceBrowse::cmbKurikulum1Click);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TEquivalenceBrowse::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TEquivalenceBrowse::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TEquivalenceBrowse::GridDblClick);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
    InitGrid();
}

TEquivalenceBrowse::~TEquivalenceBrowse() = default;

void TEquivalenceBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    // Called directly because filling the list emits no activated signal. It fills both year
    // lists, which the cleared grid then waits on.
    cmbJurusanClick();
    InitGrid();  // the screen opens empty, whatever the first load found
}

// Both year lists come from the same query and start on the oldest year. With 2016 and 2020 both
// show 2016, so the order rule fails until a later target is picked. Without a programme both stay
// empty and LoadGrid only resets the grid.
void TEquivalenceBrowse::cmbJurusanClick()
{
    cmbKurikulum1->clear();
    cmbKurikulum2->clear();
    if (cmbJurusan->itemIndex() >= 0) {
        FillComboFromSql(cmbKurikulum1, kYears, {{QStringLiteral("progdi_id"), ProgrammeId()}});
        FillComboFromSql(cmbKurikulum2, kYears, {{QStringLiteral("progdi_id"), ProgrammeId()}});
    }
    LoadGrid();
}

QString TEquivalenceBrowse::SourceYear() const { return cmbKurikulum1->currentText(); }
QString TEquivalenceBrowse::TargetYear() const { return cmbKurikulum2->currentText(); }

// The target must be strictly later: 2016 to 2020 passes, 2020 to 2020 does not. It shows the
// message itself, so a caller only has to stop on false.
bool TEquivalenceBrowse::OrderRuleHolds() const
{
    if (StrToIntOrZero(SourceYear()) < StrToIntOrZero(TargetYear()))
        return true;
    ShowMessageBox(kOrderRule, 0);
    return false;
}

// The rule is checked before the button is disabled; a programme choice loads the list without
// this check.
void TEquivalenceBrowse::btnBrowseClick()
{
    if (OrderRuleHolds())
        RunWithButtonDisabled(btnBrowse, [this] { LoadGrid(); });
}

// The titles and fields of the kind must keep the record id in column 1, because that column is
// hidden here and read by CurrentId and RefreshRow.
void TEquivalenceBrowse::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(m_kind.browseTitles);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    alignColumns(Grid, m_kind.browseLeft);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(1);
}

// The target year is not part of the query, so the rows depend on programme and source year alone.
void TEquivalenceBrowse::LoadGrid()
{
    InitGrid();
    if (cmbJurusan->itemIndex() < 0 || SourceYear().isEmpty())
        return;  // a programme without courses has no years
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The kind's listSql has to use these two parameter names.
        OpenQuery(q, m_kind.listSql,
                  {{QStringLiteral("progdi_id"), ProgrammeId()}, {QStringLiteral("kurikulum"), SourceYear()}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, m_kind.browseFields);
    }
    // The id column is hidden again after the sizing, which could otherwise bring it back into
    // view.
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    Grid->hideColumn(1);
    Grid->numberRows();
}

// Reads the record again by the id in the grid row. A row out of range, without an id or whose
// record is gone is left unchanged, so the dialog can pass a remembered row.
void TEquivalenceBrowse::RefreshRow(int row)
{
    if (row < Grid->fixedRows() || row >= Grid->rowCount())
        return;
    const QString id = Grid->cell(1, row).trimmed();
    if (id.isEmpty())
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, m_kind.rowSql, {{QStringLiteral("id"), id}});
        if (q->isEmpty())
            return;
        plat::GridUpdate update(Grid);
        // The grid row and the result row differ: the query returns one record, read at row 0.
        for (const plat::GridField &f : m_kind.browseFields)
            Grid->setCell(f.col, row, f.format ? f.format(*q, 0) : fieldOf(*q, 0, f.field));
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRow(row, 5);
    Grid->hideColumn(1);
    Grid->numberRows();
}

// An empty result means that the title row or a row without a record is current.
QString TEquivalenceBrowse::CurrentId() const
{
    const int row = Grid->currentRow();
    if (row < Grid->fixedRows())
        return {};
    return Grid->cell(1, row).trimmed();
}

// Opening needs the order of years to hold, since the dialog works with the target year; deleting
// needs only the record id and a confirmation.
void TEquivalenceBrowse::GridKeyDown(int key)
{
    const QString id = CurrentId();
    if (id.isEmpty())
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (OrderRuleHolds())
            OpenDialog();
    } else if (key == Qt::Key_Delete) {
        if (!plat::dialogs().confirm(QStringLiteral("Confirm"), m_kind.confirmDelete))
            return;
        const int row = Grid->currentRow();
        // The row is removed only after the statement has returned, so an exception from it leaves
        // the record on screen.
        ExecuteStatement(m_kind.deleteSql, {{QStringLiteral("id"), id}});
        Grid->removeRows(row);
        Grid->setFocus();
        Grid->numberRows();
    }
}

// Goes through the Return key's path and so gets the same order check; a double-click on the
// titles does nothing.
void TEquivalenceBrowse::GridDblClick(int /*col*/, int row)
{
    if (row >= Grid->fixedRows() && !CurrentId().isEmpty())
        GridKeyDown(Qt::Key_Return);
}

// ---- tick dialog

TEquivalenceDialog::TEquivalenceDialog(TEquivalenceBrowse *browse, const EquivalenceDialogKind &kind,
                                       QWidget *parent)
    : QDialog(parent), m_browse(browse), m_kind(kind)
{
    setObjectName(m_kind.dialogName);
    setWindowTitle(m_kind.dialogCaption);
    Grid1 = new plat::StringGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setSortOnTitleClick(true);
    Grid1->setMinimumSize(620, 360);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->addStretch(1);
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), Panel1);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    // Buttons in a QDialog are auto-default, so Enter could press one of them while the operator
    // works in the grid.
    btnSimpan->setAutoDefault(false);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), Panel1);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    btnKeluar->setAutoDefault(false);
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnKeluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid1, 1);
    layout->addWidget(Panel1);

    // Rows already recorded show lime.
    Grid1->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        // The flag column is hidden but still readable. It holds what was loaded, so ticking or
        // unticking a row does not change its colour; column 0 keeps its own look.
        if (row >= Grid1->fixedRows() && col > 0 && Grid1->cell(m_kind.flagCol, row).trimmed() == QLatin1String("1"))
            style.background = kLime;
    });
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TEquivalenceDialog::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TEquivalenceDialog::btnKeluarClick);
    plat::connectGuarded(Grid1, &plat::StringGrid::checkBoxClicked, this, &TEquivalenceDialog::Grid1CheckBoxClick);
    plat::connectGuarded(Grid1, &plat::StringGrid::titleClicked, this, [this](int) { Grid1->numberRows(); });
}

// The source id and its browse row are remembered at opening, and LoadGrid and the save both work
// from them. The id must be set before LoadGrid, which binds it.
void TEquivalenceDialog::FormCreate()
{
    m_source = m_browse->CurrentId();
    m_sourceRow = m_browse->CurrentRow();
    InitGrid();
    LoadGrid();
}

void TEquivalenceDialog::InitGrid()
{
    plat::GridUpdate update(Grid1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->initList(m_kind.dialogTitles);
    Grid1->setRowHeight(0, 30);
    Grid1->setDefaultRowHeight(25);
    alignColumns(Grid1, m_kind.dialogLeft);
    // The tick column is also made editable, so that the operator can change it.
    Grid1->setCheckBoxColumn(ColPilih);
    Grid1->setColumnEditable(ColPilih);
    Grid1->autoSizeColumns(20);
    Grid1->hideColumn(ColId);
    Grid1->hideColumn(m_kind.flagCol);
}

// Does not reset the grid itself and relies on InitGrid having run just before, as in FormCreate.
void TEquivalenceDialog::LoadGrid()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // Combines the browse's current record with the courses of the target year; dialogListSql
        // has to use these three parameter names.
        OpenQuery(q, m_kind.dialogListSql,
                  {{QStringLiteral("setara"), m_source},
                   {QStringLiteral("progdi_id"), m_browse->ProgrammeId()},
                   {QStringLiteral("kurikulum"), m_browse->TargetYear()}});
        plat::GridUpdate update(Grid1);
        Grid1->loadRows(*q, m_kind.dialogFields);
    }
    plat::GridUpdate update(Grid1);
    Grid1->autoSizeColumns(5);
    Grid1->autoSizeRows(5);
    Grid1->hideColumn(ColId);
    Grid1->hideColumn(m_kind.flagCol);
    Grid1->numberRows();
}

// Where the kind allows one tick, all ticks are cleared and the clicked row gets its new state
// back. With row 3 ticked, a click on row 5 leaves only row 5; a second click there leaves none.
void TEquivalenceDialog::Grid1CheckBoxClick(int col, int row, bool checked)
{
    if (!m_kind.oneTick || col != ColPilih)
        return;
    Grid1->setAllChecked(ColPilih, false);
    Grid1->setChecked(ColPilih, row, checked);
}

void TEquivalenceDialog::btnSimpanClick()
{
    // The server refuses a pair only for a reason the operator must see; the rest are saved.
    QStringList refusals;
    ForEveryKeyedRow(Grid1, ColPilih + 1, btnSimpan, [&](int row, const QString &target) {
        // Unticked rows are sent as well as ticked ones, so that a removed tick reaches the
        // server. The flag is inverted: 0 for a ticked row, 1 for an unticked one.
        const QString answer = CallServerFunction(m_kind.saveSql, {{QStringLiteral("sumber"), m_source},
                                                                   {QStringLiteral("tujuan"), target},
                                                                   {QStringLiteral("flag"), Grid1->isChecked(ColPilih, row) ? 0 : 1}});
        // An empty answer means the row was accepted. Equal answers are kept once, so refusals X,
        // X and Y are shown as two lines.
        if (!answer.trimmed().isEmpty() && !refusals.contains(answer))
            refusals << answer;
    });
    // Refreshes the row remembered at opening, before any message, so the browse already shows
    // what was saved.
    m_browse->RefreshRow(m_sourceRow);
    if (!refusals.isEmpty())
        ShowMessageBox(refusals.join(QLatin1Char('\n')), 0);
    // Closes the dialog even after refusals; the accepted rows stay saved.
    accept();
}
