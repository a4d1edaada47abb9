/*
 * Lets the user tick which study materials belong to one competence. The caller constructs the
 * dialog, calls FormCreate to fill the grid, then shows it. The server reports per material
 * whether it is linked, and saving sends the state of each tick back through a server function.
 * The competence is taken from the opening once and serves both the load and the save.
 */
#include "curriculum/unitKBKMatriksKajian1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "curriculum/kbkscreen.h"
#include "platform/guard.h"
#include "platform/rowsource.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmKBKMatriksKajian1 *frmKBKMatriksKajian1 = nullptr;

namespace {
// The first argument is the competence being edited, the second the material of the row; a result
// of 1 means they are linked.
const QString kMatrixStudyEditList = QStringLiteral(
    "SELECT *,fn_kbkbahankajian(:kbk_id, f_kbk_id) FROM v_kbkmatrikskajian_e WHERE f_progdi_id = :progdi_id  ORDER "
    "BY f_kodekbk, f_nomorurut ");
const QString kMatrixStudyEditSave = QStringLiteral("select fn_proseskbkbahankajian(:kbk_id, :kbk_kajian, cint2(:status))");
} // namespace

TfrmKBKMatriksKajian1::TfrmKBKMatriksKajian1(EditorOpening opening)
    : QDialog(nullptr), m_opening(std::move(opening)), m_instance(frmKBKMatriksKajian1, this)
{
    setObjectName(QStringLiteral("frmKBKMatriksKajian1"));
    setWindowTitle(QStringLiteral("Centang bahan kajian yang terkait..."));
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setMinimumSize(560, 320);
    LMDSimplePanel1 = new QFrame(this);
    LMDSimplePanel1->setObjectName(QStringLiteral("LMDSimplePanel1"));
    auto *buttons = new QHBoxLayout(LMDSimplePanel1);
    buttons->addStretch(1);
    LMDButton1 = new QPushButton(QStringLiteral("&Simpan Perubahan"), LMDSimplePanel1);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    // In a QDialog push buttons are auto-default, so without this Enter in the grid could press
    // Simpan.
    LMDButton1->setAutoDefault(false);
    LMDButton2 = new QPushButton(QStringLiteral("&Batal"), LMDSimplePanel1);
    LMDButton2->setObjectName(QStringLiteral("LMDButton2"));
    LMDButton2->setAutoDefault(false);
    buttons->addWidget(LMDButton1);
    buttons->addWidget(LMDButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(LMDSimplePanel1);
    plat::connectGuarded(LMDButton1, &QPushButton::clicked, this, &TfrmKBKMatriksKajian1::LMDButton1Click);
    plat::connectGuarded(LMDButton2, &QPushButton::clicked, this, &TfrmKBKMatriksKajian1::LMDButton2Click);
}

void TfrmKBKMatriksKajian1::FormCreate()
{
    // Must be set before LoadGrid, which binds it.
    m_competence = m_opening.key;
    InitGrid();
    LoadGrid();
}

void TfrmKBKMatriksKajian1::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("Bahan Kajian"), QStringLiteral("Pilih")});
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == ColBahanKajian ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->setCheckBoxColumn(ColPilih);
    Grid->setColumnEditable(ColPilih);
    Grid->autoSizeColumns(10);
    // Hidden after the sizing, which works on all columns; the id stays in the grid although the
    // user doesn't see it.
    Grid->hideColumn(ColId);
}

void TfrmKBKMatriksKajian1::LoadGrid()
{
    {
        // The block ends the use of the shared query before the grid is sized and numbered below.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kMatrixStudyEditList, {{QStringLiteral("kbk_id"), m_competence}, {QStringLiteral("progdi_id"), m_opening.filterKey}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_kbk_id"},
                            {ColBahanKajian, "f_keterangan"},
                            {ColPilih, [](const plat::RowSource &src, int row) {
                                 // Turns the server's flag into the cell text of a tick column: 1
                                 // becomes "Y", while 0 or text that is no number becomes an
                                 // empty, unticked cell.
                                 return src.text(row, src.fieldIndex(QStringLiteral("fn_kbkbahankajian"))).toInt() == 1
                                     ? QStringLiteral("Y")
                                     : QString();
                             }}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmKBKMatriksKajian1::LMDButton1Click()
{
    // Unticked rows are sent too, with status 0, because that is how a removed tick reaches the
    // server.
    ForEveryKeyedRow(Grid, ColBahanKajian, LMDButton1, [this](int row, const QString &material) {
        CallServerFunction(kMatrixStudyEditSave, {{QStringLiteral("kbk_id"), m_competence},
                                   {QStringLiteral("kbk_kajian"), material},
                                   {QStringLiteral("status"), Grid->isChecked(ColPilih, row) ? 1 : 0}});
    });
    // Comes after the loop, so that the screen behind reads the links once they are all written.
    m_opening.Saved();
    accept();
}
