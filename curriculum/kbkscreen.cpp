/*
 * Builds the programme-filtered competence list on which concrete screens are based, and the
 * row-by-row save for their tick columns. A derived screen registers its extra columns and buttons
 * first; FormCreate then fills the programme list and loads the rows, and a later choice or browse
 * runs LoadGrid again. InitGrid and LoadGrid both walk m_extra, so its order decides titles,
 * alignment and field mapping alike. Queries use the shared DM->ZQueryRs, each in a block of its
 * own that ends before other code needs it.
 */
#include "curriculum/kbkscreen.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/waitcursor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString kTicked = QStringLiteral("Y");
} // namespace

plat::GridField TickField(int col, const QString &field)
{
    // The field name is captured by value because the lambda is run after this function has
    // returned. A field that the result lacks gives an index below 0 and shows as unticked, just
    // as NULL does.
    return {col, [field](const plat::RowSource &src, int row) {
                const int f = src.fieldIndex(field);
                return f >= 0 && !src.isNull(row, f) && src.text(row, f) == kTicked ? kTicked : QString();
            }};
}

QString TickText(const plat::StringGrid *grid, int col, int row)
{
    return grid->isChecked(col, row) ? kTicked : QString();
}

void ForEveryKeyedRow(plat::StringGrid *grid, int scrollCol, QPushButton *button,
                      const std::function<void(int row, const QString &key)> &write)
{
    // Enabled again however the loop ends.
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{button};
    // Must come before the loop: processEvents below also delivers mouse clicks, and a second
    // click on an enabled button would start another save inside this one.
    button->setEnabled(false);
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row) {
        // The key is trimmed before the test, so a row holding only blanks in the key column is
        // skipped like an empty one.
        const QString key = grid->cell(TKbkScreen::ColId, row).trimmed();
        if (key.isEmpty())
            continue;
        grid->setCurrentCell(scrollCol, row);
        QCoreApplication::processEvents();
        write(row, key);
    }
}

void SaveTickRows(plat::StringGrid *grid, int scrollCol, QPushButton *button, const QString &sql,
                  const QList<TickParam> &ticks)
{
    // Nothing is kept on the query between rows. Events are processed before each write, and a
    // handler run there may use ZQueryRs too, so the SQL and every parameter are set afresh.
    ForEveryKeyedRow(grid, scrollCol, button, [&](int row, const QString &key) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(sql);
        q->bind(QStringLiteral("id"), key);
        for (const TickParam &t : ticks)
            q->bind(t.param, TickText(grid, t.col, row));
        q->execute();
    });
}

void ShowCentredModal(QDialog *dialog)
{
    // The size must be final before the move, because the position is worked out from it. On a
    // free area of 1920 x 1040 at 0,0 the centre is 959,519; a dialog of 400 x 300 has its centre
    // at 199,149 and so goes to 760,370.
    dialog->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog);
}

TKbkScreen::TKbkScreen(const QString &hint, const QString &listSql, QWidget *parent)
    : QWidget(parent), m_listSql(listSql)
{
    // Closing destroys the screen, so pointers to it or its widgets are invalid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Image1 and m_row get their values in this call; everything placed on the panel has to come
    // after it.
    Panel1 = MakeHeaderPanel(this, Image1, m_row);
    QWidget *front = Image1->parentWidget();
    m_row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(240);
    m_row->addWidget(cmbJurusan);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    m_row->addWidget(btnBrowse);
    lblKeterangan = MakePanelHint(hint, front);
    // The stretch of 1 gives the hint the spare width, which keeps "&Keluar" at the far end.
    m_row->addWidget(lblKeterangan, 1);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    m_row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    StackPanelOverList(this, Panel1, Grid);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TKbkScreen::cmbJurusanClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TKbkScreen::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TKbkScreen::btnKeluarClick);
}

TKbkScreen::~TKbkScreen() = default;

void TKbkScreen::AddTextColumn(const QString &title, const QString &field, bool leftAligned)
{
    m_extra.append({title, field, leftAligned, false});
}

void TKbkScreen::AddTickColumn(const QString &title, const QString &field)
{
    m_extra.append({title, field, false, true});
}

void TKbkScreen::AddPanelWidget(QWidget *widget)
{
    widget->setParent(lblKeterangan->parentWidget());
    // Each widget goes directly before "&Keluar", so several of them stand in the order in which
    // they were added.
    m_row->insertWidget(m_row->indexOf(btnKeluar), widget);
}

QPushButton *TKbkScreen::makeButton(const QString &name, const QString &caption)
{
    // Made without a parent; AddPanelWidget gives it the panel's, which then owns it.
    auto *button = MakePanelButton(name, caption, nullptr);
    AddPanelWidget(button);
    return button;
}

void TKbkScreen::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    InitGrid();
    FillProgdiFacultyComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the programme's name
    // Qt sends activated only for a choice by the user, so the first load has to be called here.
    cmbJurusanClick();
}

// The column is hidden, not left out: CurrentKey and ForEveryKeyedRow read the row's key from it.
void TKbkScreen::hideKey() { Grid->hideColumn(ColId); }

void TKbkScreen::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    QStringList titles{QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("Kode KBK"),
                       QStringLiteral("Jenis Isian"), QStringLiteral("No Urut"), QStringLiteral("Deskripsi")};
    for (const Extra &e : m_extra)
        titles << e.title;
    Grid->initList(titles);
    for (int c = 0; c < Grid->colCount(); ++c) {
        bool left = c == ColJenis || c == ColDeskripsi;
        bool tick = false;
        // Extra columns start at ColExtra (6), so grid column 7 takes its settings from
        // m_extra[1].
        if (c >= ColExtra) {
            left = m_extra[c - ColExtra].left;
            tick = m_extra[c - ColExtra].tick;
        }
        Grid->setColumnAlignment(c, left ? Qt::AlignLeft : Qt::AlignHCenter);
        Grid->setCheckBoxColumn(c, tick);
        Grid->setColumnEditable(c, tick);
    }
    Grid->autoSizeColumns(10);
    hideKey();
}

void TKbkScreen::LoadGrid()
{
    // Runs before the check, so the grid is reset even when no programme is chosen.
    InitGrid();
    if (cmbJurusan->itemIndex() < 0)
        return;
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(m_listSql);
        q->bind(QStringLiteral("progdi_id"), ProgrammeId());
        q->open();
        std::vector<plat::GridField> fields{{ColId, "f_kbk_id"},
                                            {ColKode, "f_kodekbk"},
                                            {ColJenis, "f_kelompok"},
                                            {ColNoUrut, "f_nomorurut"},
                                            {ColDeskripsi, "f_keterangan"}};
        // Uses the same offset as InitGrid: entry i of m_extra fills column ColExtra + i, under
        // the title set there.
        for (int i = 0; i < m_extra.size(); ++i) {
            const Extra &e = m_extra[i];
            if (e.tick)
                fields.push_back(TickField(ColExtra + i, e.field));
            else
                fields.emplace_back(ColExtra + i, e.field);
        }
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, fields);
    }
    // Sizing waits until the rows are in, since the widths and heights depend on their text.
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    hideKey();
    Grid->numberRows();
}

EditorOpening TKbkScreen::Opening(FormMode mode)
{
    // Key and programme are fixed at the moment of the call, while the reload captures this screen
    // by pointer, so the opening must not be used once the screen is gone.
    return {CurrentKey(), ProgrammeId(), [this] { LoadGrid(); }, mode};
}

QString TKbkScreen::CurrentKey() const
{
    const int row = Grid->currentRow();
    // A current row in the title area, or -1 for none, gives an empty key, which callers take as
    // "no row".
    if (row < Grid->fixedRows())
        return {};
    return Grid->cell(ColId, row).trimmed();
}
