/*
 * Shows the problem reports of one programme in a grid, from where they can be answered or
 * deleted. LoadReports() fills the grid from the shared query DM->ZQueryRs, on Browse and again
 * whenever the answer dialog calls back. Each row keeps its report id in the hidden ColId column,
 * so answering and deleting still hit the right record after a sort. The visible row numbers carry
 * no meaning and are redone after a load, a sort or a deletion.
 */
#include "students/unitPermasalahMahasiswa.h"

#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "students/unitMahasiswaStatusAkademikBase.h"  // ShowModalCentred
#include "students/unitPermasalahanMhs1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <memory>

TfrmPermasalahMahasiswa *frmPermasalahMahasiswa = nullptr;

namespace {
// fn_daftarkelas has no alias, so its result column bears the function's name, and LoadReports()
// asks for it by that name.
const QString kReports = QStringLiteral(
    "SELECT *, fn_daftarkelas(f_daftarkelas_id)     FROM v_mahasiswakonsultasidikjar where  f_progdi_id   = :progdi_id "
    "    order by f_tanggal desc ");
// Reports are read through a view but deleted from the table behind the list; the id column has
// the same name in both.
const QString kDelete = QStringLiteral(
    "delete from tbl_mahasiswakonsultasidikjar where f_mahasiswakonsultasidikjar_id = :id");
const QString kDateFormat = QStringLiteral("DD MMMM YYYY");
} // namespace

TfrmPermasalahMahasiswa::TfrmPermasalahMahasiswa(QWidget *parent)
    : QWidget(parent), m_instance(frmPermasalahMahasiswa, this)
{
    // Closing the window, also through btnKeluarClick(), destroys it, so no pointer to it may be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPermasalahMahasiswa"));
    setWindowTitle(QStringLiteral("Laporan Permasalahan Akademik Mahasiswa"));

    // MakeHeaderPanel() sets both Image1 and row, so it has to run first: the controls below take
    // Image1's parent as their own and are then placed in row.
    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 260, front);
    SpeedButton1 = new QToolButton(front);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Cari"));
    SpeedButton1->setToolTip(QStringLiteral("Cari Jadwal Tertentu"));
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnBrowse->setDefault(true);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    lblKeterangan = MakePanelHint(QStringLiteral("Klik ganda pada record untuk menjawab masalah mahasiswa"), front);
    lblKeterangan->setObjectName(QStringLiteral("lblKeterangan"));
    row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    row->addWidget(cmbJurusan);
    row->addWidget(SpeedButton1);
    row->addWidget(btnBrowse);
    row->addWidget(lblKeterangan, 1);
    row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setBanding(true, QColor(255, 251, 240));
    // Problem and answer can run over several lines; top alignment keeps the short cells of a row
    // level with the first line of the long ones.
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setSortOnTitleClick(true);
    // Row 0 holds the titles and is centred throughout. Below it the columns up to ColNPM (3) are
    // centred, and those from ColNama (4) on are aligned left.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && col >= ColNama) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    StackPanelOverList(this, panel, Grid);

    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmPermasalahMahasiswa::SpeedButton1Click);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmPermasalahMahasiswa::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPermasalahMahasiswa::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmPermasalahMahasiswa::GridDblClickCell);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
}

// The grid starts out with titles only; no report is read until the user presses Browse.
void TfrmPermasalahMahasiswa::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    ResetGrid();
}

// The titles stand in the order of the column enum, from ColNo to ColJawaban. LoadReports()
// addresses the columns through that enum, so a title and its enum entry must be added or moved
// together.
void TfrmPermasalahMahasiswa::ResetGrid()
{
    plat::GridUpdate batch(Grid);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("Tgl Posting"), QStringLiteral("NPM"),
                    QStringLiteral("NAMA"), QStringLiteral("Kelas Perkuliahan"), QStringLiteral("Masalah Mhs"),
                    QStringLiteral("Response Jurusan")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmPermasalahMahasiswa::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The guard enables the button again however the function is left, even by an exception. While
    // it is disabled, a second click cannot start another load on the same shared query.
    const auto enableAgain = qScopeGuard([this] { btnBrowse->setEnabled(true); });
    LoadReports();
}

void TfrmPermasalahMahasiswa::LoadReports()
{
    ResetGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kReports, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    // Makes the cell function for one date column. The field name is copied into the returned
    // function, which is called for the rows long after date() itself has returned and its local
    // variable is gone.
    const auto date = [](const char *field) {
        const QString name = QString::fromLatin1(field);
        return [name](const plat::RowSource &src, int r) {
            return fmt::FormatDateTime(kDateFormat, plat::Field(&src, r, src.fieldIndex(name)).asDateTime());
        };
    };
    // Builds the answer cell. With status 0 it is the stored text alone; with another status, such
    // as the 1 that the answer dialog writes, two lines follow with the name and the date. A
    // one-line answer thus takes three lines in the grid, which is why the rows are sized after
    // loading.
    const auto answer = [](const plat::RowSource &src, int r) {
        QString text = src.text(r, src.fieldIndex(QStringLiteral("f_jawaban")));
        if (src.text(r, src.fieldIndex(QStringLiteral("f_status"))) != QLatin1String("0")) {
            text += QStringLiteral("\nOleh : ") + src.text(r, src.fieldIndex(QStringLiteral("fn_namapegawai")));
            text += QStringLiteral("\nTgl : ")
                    + fmt::FormatDateTime(kDateFormat,
                                         plat::Field(&src, r, src.fieldIndex(QStringLiteral("f_tanggalbaca"))).asDateTime());
        }
        return text;
    };
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_mahasiswakonsultasidikjar_id"},
                        {ColTanggal, date("f_tanggal")},
                        {ColNPM, [](const plat::RowSource &src, int r) {
                             return QLatin1Char(' ') + src.text(r, src.fieldIndex(QStringLiteral("f_npm")));
                         }},
                        {ColNama, "f_nama"},
                        {ColKelas, "fn_daftarkelas"},
                        {ColMasalah, "f_message"},
                        {ColJawaban, answer}});
    // The grid has its rows by now, so the shared query is freed before the layout work.
    q->close();
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    Grid->hideColumn(ColId);
    // loadRows() was given no source for ColNo; the numbers are put in here.
    Grid->numberRows();
}

// Row 0 is the title row, and an empty list can still have a current row below it, so the row
// index alone does not prove that a report is selected. Callers take the empty result as "do
// nothing".
QString TfrmPermasalahMahasiswa::SelectedId() const
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->isEmptyList())
        return {};
    return Grid->cell(ColId, row);
}

void TfrmPermasalahMahasiswa::SpeedButton1Click() { Grid->showFindDialog(); }

// The row argument serves only to ignore the title row; the id is that of the current row. The
// dialog gets its own copy of the id, which matters because its callback rebuilds the grid while
// the dialog is still open.
void TfrmPermasalahMahasiswa::GridDblClickCell(int /*col*/, int row)
{
    if (row < 1 || SelectedId().isEmpty())
        return;
    auto dialog = std::make_unique<TfrmPermasalahanMhs1>(
        EditorOpening{SelectedId(), {}, [this] { LoadReports(); }}, this);
    dialog->FormCreate();
    ShowModalCentred(dialog.get());
}

// Asks first, then deletes the record and takes its row out of the grid. There is no reload, so
// the rows left keep their sort order and only need new numbers. On the empty list the key does
// nothing, not even ask.
void TfrmPermasalahMahasiswa::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const QString id = SelectedId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Apakah Data Akan DiHapus ?")))
        return;
    // The record goes before the grid row: if the statement throws, the row stays visible.
    ExecuteStatement(kDelete, {{QStringLiteral("id"), id}});
    Grid->removeRows(Grid->currentRow());
    Grid->setFocus();
    Grid->numberRows();
}

// A sort moves the rows together with their old numbers, so they are counted again from the top.
void TfrmPermasalahMahasiswa::GridClickSort() { Grid->numberRows(); }
