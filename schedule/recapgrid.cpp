/*
 * Builds the shell the recap windows share: the constructor lays out the header panel and the
 * grid, and FormCreate then sets the picture and lets FillChoices add the window's own controls.
 * FormCreate has to follow construction, because a virtual call made in the constructor would not
 * reach a derived FillChoices. A load is framed by ResetGrid, which empties the grid under new
 * titles, and FinishGrid, which sizes, hides and numbers what was loaded.
 */
#include "schedule/recapgrid.h"

#include "core/headerpanel.h"
#include "core/shell.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TRecapGridWindow::TRecapGridWindow(const QString &hint, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QFrame *panel = MakeHeaderPanel(this, Image1, m_row);
    QWidget *front = Image1->parentWidget();
    // A layout of its own inside the row, so that choices added later still land left of the hint
    // and the buttons.
    m_choices = new QHBoxLayout;
    m_row->addLayout(m_choices);
    if (!hint.isEmpty())
        m_row->addWidget(MakePanelHint(hint, front), 1);
    else
        m_row->addStretch(1);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnBrowse->setDefault(true);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    m_row->addWidget(btnBrowse);
    m_row->addWidget(btnKeluar);
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setCanEditHook([](int, int) { return false; });
    // Row 1 is grey, row 2 white; the title row and the number column keep their own style.
    Grid->setStyleHook([](int col, int row, plat::CellStyle &style) {
        if (row > 0 && col > 0)
            style.background = row % 2 ? QColor(233, 233, 233) : QColor(Qt::white);
    });
    Grid->setDefaultRowHeight(25);
    StackPanelOverList(this, panel, Grid);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TRecapGridWindow::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
}

TRecapGridWindow::~TRecapGridWindow() = default;

void TRecapGridWindow::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillChoices();
}

void TRecapGridWindow::AddChoice(const QString &caption, QWidget *control)
{
    QWidget *front = Image1->parentWidget();
    if (!caption.isEmpty())
        m_choices->addWidget(MakePanelLabel(caption, front));
    control->setParent(front);
    m_choices->addWidget(control);
}

void TRecapGridWindow::ChoicesOnTheirOwnRow()
{
    auto *stack = qobject_cast<QBoxLayout *>(m_row->parent());
    if (!stack || m_row->indexOf(m_choices) < 0)
        return;
    m_row->removeItem(m_choices);
    // A layout that still has a parent cannot be added to another one, so it is detached first.
    m_choices->setParent(nullptr);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 5, 8, 0);
    top->addLayout(m_choices);
    top->addStretch(1);
    stack->insertLayout(stack->indexOf(m_row), top);
    // Choices added from here on go before the hint and the buttons.
    m_choices = new QHBoxLayout;
    m_row->insertLayout(0, m_choices);
}

QPushButton *TRecapGridWindow::AddButton(const QString &name, const QString &caption)
{
    QPushButton *b = MakePanelButton(name, caption, Image1->parentWidget());
    // The place is looked up at each call, directly after btnBrowse: of two buttons added in turn,
    // the later one stands nearer to it.
    m_row->insertWidget(m_row->indexOf(btnBrowse) + 1, b);
    return b;
}

QToolButton *TRecapGridWindow::AddFindButton(const QString &hint)
{
    auto *find = new QToolButton(Image1->parentWidget());
    find->setObjectName(QStringLiteral("SpeedButton1"));
    find->setText(QStringLiteral("Cari"));
    find->setToolTip(hint);
    // Goes among the choices, so its place depends on when it is added relative to them.
    m_choices->addWidget(find);
    plat::connectGuarded(find, &QToolButton::clicked, this, [this] { Grid->showFindDialog(); });
    return find;
}

void TRecapGridWindow::AddPeriodChoices(SchedulePeriodChoices &period, bool withJurusan, const QString &jurusanCaption)
{
    period.Make(this, [this](const QString &c, QWidget *w) { AddChoice(c, w); }, withJurusan, jurusanCaption);
}

void TRecapGridWindow::ResetGrid(const QStringList &titles, int fixedCols, const QList<int> &hidden)
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList(titles);
    Grid->setFixedCols(fixedCols);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    for (int col : hidden)
        Grid->setColWidth(col, 0);
}

void TRecapGridWindow::FinishGrid(int colPad, int rowPad, const QList<int> &hidden)
{
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(colPad);
    Grid->autoSizeRows(rowPad);
    // Set after the autosizing, so that the title row ends at 30 and the hidden columns at 0
    // whatever the sizing gave them.
    Grid->setRowHeight(0, 30);
    for (int col : hidden)
        Grid->setColWidth(col, 0);
    Grid->numberRows();
}

void TRecapGridWindow::NumberRows() { Grid->numberRows(); }
