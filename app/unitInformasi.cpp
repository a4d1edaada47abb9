/*
 * Fills two grids from the database, one with announcements and one with online users, both
 * through the shared query DM->ZQueryRs. The constructor sets up the grids and ends with a first
 * refresh, so DM must exist before the window does. Announcements are not part of that refresh:
 * LoadAnnouncements reads gAuthorityGroupId when called, so the group must be set by then. Each
 * load closes the query before setting its SQL and again after the last row.
 */
#include "app/unitInformasi.h"

#include "core/formats.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "platform/stringgrid.h"

#include "ui_unitInformasi.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

TfrmInformasi *frmInformasi = nullptr;

namespace {
// Only rows older than a day on the server clock go: the program holds no connection between
// statements, so the server's open sessions do not tell who is still working.
const char kSweep[] = "select fn_sweeponlineuser()";
// Rows of group 1 go to every group, and an announcement that expires today is still listed.
const char kAnnouncements[] =
    "SELECT * FROM tbl_pengumuman where (f_otoritas_id = :id OR f_otoritas_id = 1)  and f_tanggalexpired >= current_date "
    "order by  f_tanggalinput desc";
const char kOnlineUsers[] = "select * from tbl_onlineuser order by f_datetime desc";
} // namespace

TfrmInformasi::TfrmInformasi(QWidget *parent) : QWidget(parent), ui(new Ui::TfrmInformasi)
{
    ui->setupUi(this);
    Grid = ui->Grid;
    GridOnline = ui->GridOnline;
    LMDButton2 = ui->LMDButton2;
    btnRefresh = ui->btnRefresh;
    // The first live window claims the global; the destructor clears it only if it still points to
    // that window.
    if (!frmInformasi)
        frmInformasi = this;
    plat::connectGuarded(btnRefresh, &QPushButton::clicked, this, &TfrmInformasi::btnRefreshClick);
    plat::connectGuarded(LMDButton2, &QPushButton::clicked, this, &TfrmInformasi::LMDButton2Click);
    for (plat::StringGrid *g : {Grid, GridOnline}) {
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setBanding(false);
        g->setAlignmentHook([](int, int, Qt::Alignment &h) { h = Qt::AlignLeft; });
        // Without tracking, Qt reports moves only while a button is held down.
        g->viewport()->setMouseTracking(true);
        g->viewport()->installEventFilter(this);
    }
    Grid->setStyleHook([](int, int, plat::CellStyle &s) { s.background = Qt::white; });
    // With no fixed rows the header is an ordinary row 0, so it gets its colour here.
    GridOnline->setStyleHook([](int, int row, plat::CellStyle &s) {
        s.background = row == 0 ? QColor(Qt::white) : QColor(255, 251, 240);
    });
    // Comes last because FormCreate uses the grid pointers assigned above.
    FormCreate();
}

TfrmInformasi::~TfrmInformasi()
{
    if (frmInformasi == this)
        frmInformasi = nullptr;
    delete ui;
}

void TfrmInformasi::FormCreate()
{
    resize(400, height());
    Grid->setRowCount(1);
    Grid->setColCount(1);
    Grid->setColWidth(0, 360);
    Grid->setRowHeight(0, 30);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setWordWrap(true);
    ClearOnlineGrid();
    plat::runGuarded([this] { btnRefreshClick(); });
}

// With the width of 400 set in FormCreate, a frame of 1024 puts the window at 604 to 1004, a
// margin of 20.
void TfrmInformasi::placeIn(int frameWidth) { move(frameWidth - 420, 5); }

// The sweep is run for its effect and its result is not read; it goes first so that the list
// leaves out the rows it removed.
void TfrmInformasi::btnRefreshClick()
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kSweep));
    q->open();
    q->close();
    LoadOnlineUsers();
}

void TfrmInformasi::LoadAnnouncements()
{
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kAnnouncements));
    q->param(QStringLiteral("id")).setValue(gAuthorityGroupId);
    q->open();
    {
        plat::GridUpdate batch(Grid);
        Grid->setRowCount(1);
        Grid->setCell(0, 0, QString());
        int row = 0;
        for (q->first(); !q->eof(); q->next()) {
            // Row 0 already exists, blank when nothing is found, so the grid grows only from the
            // second announcement on.
            if (row > 0)
                Grid->setRowCount(row + 1);
            Grid->setCell(0, row,
                          fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), q->field(QStringLiteral("f_tanggalinput")).asDateTime())
                              + QLatin1Char('\n') + q->field(QStringLiteral("f_pengumuman")).asString() + QLatin1Char('\n'));
            ++row;
        }
    }
    // Needs the finished cells, since it measures their text.
    sizeRowsToWrappedText();
    q->close();
}

void TfrmInformasi::sizeRowsToWrappedText()
{
    // An announcement is wrapped at the column's width; its row grows to the wrapped text.
    const QFontMetrics fm(Grid->font());
    const int width = qMax(40, Grid->colWidth(0) - 8);
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const QRect box = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, Grid->cell(0, r));
        // Text 52 pixels high gives a row of 58; a single line of 14 would give 20 and is raised
        // to 30.
        Grid->setRowHeight(r, qMax(30, box.height() + 6));
    }
}

void TfrmInformasi::ClearOnlineGrid()
{
    plat::GridUpdate batch(GridOnline);
    GridOnline->setRowCount(2);
    GridOnline->setColCount(4);
    GridOnline->setRowTexts(0, {QStringLiteral("USERNAME"), QStringLiteral("NAMA"), QStringLiteral("IPADDRESS"), QStringLiteral("LOGIN TIME")});
    GridOnline->setRowTexts(1, {QString(), QString(), QString(), QString()});
    GridOnline->autoSizeColumns(10);
    GridOnline->setRowHeight(0, 30);
    // The blank data row is kept at height 0, so an empty list shows just its header.
    GridOnline->setRowHeight(1, 0);
}

void TfrmInformasi::LoadOnlineUsers()
{
    ClearOnlineGrid();
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kOnlineUsers));
    q->open();
    {
        plat::GridUpdate batch(GridOnline);
        int row = 1;
        for (q->first(); !q->eof(); q->next()) {
            if (row > 1)
                GridOnline->setRowCount(row + 1);
            GridOnline->setRowTexts(row, {q->field(QStringLiteral("f_username")).asString(), q->field(QStringLiteral("f_nama")).asString(),
                                          q->field(QStringLiteral("f_ipaddress")).asString(),
                                          fmt::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), q->field(QStringLiteral("f_datetime")).asDateTime())});
            // Also brings back row 1, which ClearOnlineGrid left at height 0.
            GridOnline->setRowHeight(row, 25);
            ++row;
        }
    }
    q->close();
    GridOnline->autoSizeColumns(10);
    GridOnline->setRowHeight(0, 30);
    // Waiting events, clicks included, run here, after the query is closed and the rows are
    // complete.
    QCoreApplication::processEvents();
}

// isHidden tells the grid's own state even while the window itself is not shown, which isVisible
// would not.
void TfrmInformasi::LMDButton2Click() { GridOnline->setHidden(!GridOnline->isHidden()); }

void TfrmInformasi::GridMouseMove()
{
    const int row = Grid->currentRow();
    Grid->setToolTip(row >= 0 ? Grid->cell(0, row) : QString());
}

bool TfrmInformasi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        plat::runGuarded([this] { GridMouseMove(); });
    // The base filter returns false, so the move still reaches the grid.
    return QWidget::eventFilter(watched, event);
}
