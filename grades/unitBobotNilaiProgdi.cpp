/*
 * Shows the letter scale of the chosen programme in a grid and lets the user add, edit and delete
 * its rows. Choosing a programme, browsing, saving in the dialog, filling in the defaults and
 * deleting all end in LoadScale, which reads the list again from the database. The hidden ID
 * column ties a grid row to its database row: CurrentId reads it for editing and DeleteTicked for
 * deleting. FormCreate has to run after the constructor, since it fills the programme combo that
 * LoadScale takes its key from.
 */
#include "grades/unitBobotNilaiProgdi.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "grades/unitBobotNilaiProgdi1.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <memory>

TfrmBobotNilaiProgdi *frmBobotNilaiProgdi = nullptr;

const QString TfrmBobotNilaiProgdi::kDeleteWarning = QStringLiteral(
    "   PERHATIAN !!! \r\n - BILA RECORD INI TELAH DIPAKAI OLEH SYSTEM MAKA DATA TIDAK DAPAT DIHAPUS \r\n - DATA "
    "TIDAK DAPAT DI RESTORE KEMBALI SAAT RECORD TELAH DI HAPUS \r\n - PASTIKAN ANDA TELITI SAAT MEMILIH RECORD  YANG "
    "AKAN DIHAPUS ");

namespace {
// Highest points first, so the best letter stands at the top.
const QString kScaleList = QStringLiteral(
    "select * from tbl_bobotnilai_progdi  where f_progdi_id = :progdi_id order by f_nilaimutu desc");
const QString kScaleDefault = QStringLiteral("select fn_prosesnilaibobotdefault(:progdi_id)");
const QString kScaleDelete = QStringLiteral("delete from tbl_bobotnilai_progdi where f_bobotnilai_id = :id");
} // namespace

TfrmBobotNilaiProgdi::TfrmBobotNilaiProgdi(QWidget *parent) : QWidget(parent), m_instance(frmBobotNilaiProgdi, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBobotNilaiProgdi"));
    using Self = TfrmBobotNilaiProgdi;
    // The menu of the add button: "Manual" opens the empty dialog, the other entry has the server
    // fill in the default scale.
    PopupMenu1 = new QMenu(this);
    QAction *manual = PopupMenu1->addAction(QStringLiteral("Manual"));
    QAction *fill = PopupMenu1->addAction(QStringLiteral("Isi Nilai Default"));
    plat::connectGuarded(manual, &QAction::triggered, this, &Self::Manual1Click);
    plat::connectGuarded(fill, &QAction::triggered, this, &Self::IsiNilaiDefault1Click);
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(true);
    Grid->setBanding(true, QColor(255, 251, 240));  // cream and white
    plat::connectGuarded(cmbProgdi, &QComboBox::activated, this, &Self::cmbProgdiClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &Self::btnTambahClick);
    plat::connectGuarded(btnHapus, &QPushButton::clicked, this, &Self::btnHapusClick);
    plat::connectGuarded(btnCari, &QPushButton::clicked, this, &Self::btnCariClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &Self::GridDblClick);
}

void TfrmBobotNilaiProgdi::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbProgdi);
    cmbProgdi->setDisplayColumn(2);
    // The combo's activated signal comes only from a choice by the user, so the first list is
    // loaded by calling the handler directly.
    cmbProgdiClick();
}

void TfrmBobotNilaiProgdi::cmbProgdiClick()
{
    InitGrid();
    LoadScale();
}

void TfrmBobotNilaiProgdi::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    // The headings stand in the order of the Col enum, from ColNo = 0 to ColAtas = 6. A column
    // added or moved here has to be changed there too, or LoadScale fills the wrong one.
    Grid->initList({QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("HAPUS"), QStringLiteral("NILAI HURUF"),
                    QStringLiteral("NILAI MUTU "), QStringLiteral("BATAS BAWAH"), QStringLiteral("BATAS ATAS")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->setCheckBoxColumn(ColHapus);
    Grid->setColumnEditable(ColHapus);
    Grid->autoSizeColumns(15);
    Grid->hideColumn(ColId);
}

void TfrmBobotNilaiProgdi::LoadScale()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again however the method is left, also when the query
    // throws.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    InitGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kScaleList, {{QStringLiteral("progdi_id"), cmbProgdi->chosenKey()}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_bobotnilai_id"},
                            {ColHuruf, "f_nilaihuruf"},
                            {ColMutu, "f_nilaimutu"},
                            {ColBawah, "f_batasbawah"},
                            {ColAtas, "f_batasatas"}});
        // An empty list gets no tick boxes, so there is nothing to tick on its blank row.
        if (!Grid->isEmptyList())
            Grid->setCheckBoxColumn(ColHapus);
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->autoSizeRows(10);
    Grid->numberRows();
    Grid->hideColumn(ColId);
}

QString TfrmBobotNilaiProgdi::CurrentId() const
{
    const int row = Grid->currentRow();
    // Row 0 holds the headings, so only rows from 1 on can give an id. Callers treat the empty
    // string as "no row chosen".
    return row >= 1 ? Grid->cell(ColId, row) : QString();
}

void TfrmBobotNilaiProgdi::btnTambahClick() { PopupMenu1->popup(QCursor::pos()); }

// Opens the row dialog for adding or editing. The current row's id is passed in both modes, but an
// insert does not bind it. The programme goes along as the filter key, and the callback reloads
// the list after a save.
void TfrmBobotNilaiProgdi::openDialog(FormMode mode)
{
    std::unique_ptr<TfrmBobotNilaiProgdi1> dialog(new TfrmBobotNilaiProgdi1(
        EditorOpening{CurrentId(), cmbProgdi->chosenKey(), [this] { LoadScale(); }, mode}, this));
    dialog->setWindowFlags(Qt::Dialog);
    // Called after construction, because it is FormCreate and not the constructor that loads the
    // row into the fields.
    dialog->FormCreate();
    plat::dialogs().showModal(dialog.get());
}

void TfrmBobotNilaiProgdi::Manual1Click() { openDialog(FormMode::Add); }

void TfrmBobotNilaiProgdi::IsiNilaiDefault1Click()
{
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    q->setSql(kScaleDefault);
    q->bind(QStringLiteral("progdi_id"), cmbProgdi->chosenKey());
    // The work is done by a server function called in a select, so the query is opened to run it
    // and its result is not read. It is closed again before LoadScale shows the new rows.
    q->open();
    q->close();
    LoadScale();
}

void TfrmBobotNilaiProgdi::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!CurrentId().isEmpty())
            openDialog(FormMode::Edit);
    } else if (key == Qt::Key_Delete) {
        btnHapusClick();
    }
}

void TfrmBobotNilaiProgdi::GridDblClick(int /*col*/, int row)
{
    if (row >= 1 && !Grid->cell(ColId, row).isEmpty())
        openDialog(FormMode::Edit);
}

void TfrmBobotNilaiProgdi::btnHapusClick()
{
    // The current row only has to be a real one, which stops the method on an empty list; what
    // gets deleted is decided by the ticks, not by the current row.
    if (!CurrentId().isEmpty())
        DeleteTicked();
}

void TfrmBobotNilaiProgdi::DeleteTicked()
{
    // Clears the "all" box on leaving, also when the user declines. setChecked does not emit
    // clicked, so cekAllClick does not run and the ticks in the rows stay as they were.
    struct Untick {
        QCheckBox *box;
        ~Untick() { box->setChecked(false); }
    } untick{cekAll};
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kDeleteWarning))
        return;
    {
        TDM::Hold oneConnection;
        plat::WaitCursor wait;
        for (int row = 1; row < Grid->rowCount(); ++row) {
            const QString id = Grid->cell(ColId, row);
            // Both conditions are needed: a tick chooses the row, and the id is the only thing the
            // delete statement goes by.
            if (Grid->isChecked(ColHapus, row) && !id.isEmpty())
                ExecuteStatement(kScaleDelete, {{QStringLiteral("id"), id}});
        }
    }
    QApplication::processEvents();
    LoadScale();
}

void TfrmBobotNilaiProgdi::btnCariClick() { Grid->showFindDialog(); }

void TfrmBobotNilaiProgdi::cekAllClick()
{
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColHapus, cekAll->isChecked());
}
