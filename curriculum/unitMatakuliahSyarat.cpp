/*
 * Shows and edits the prerequisites of the one course named in the scope it is given. The
 * constructor builds the widgets, and FormCreate then fills the grade letters and the grid. Adding
 * and deleting both go to the server first, then load the grid again and call the scope's callback
 * so that the opener can update its own row. The list of courses to choose from stays empty until
 * it is asked for, by the refresh button or by a save with nothing chosen.
 */
#include "curriculum/unitMatakuliahSyarat.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/rowsource.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmMatakuliahSyarat *frmMatakuliahSyarat = nullptr;

namespace {
// The two functions turn the prerequisite's id into texts for display. The alias mksyarat is the
// name by which LoadPrerequisites finds the course text.
const QString kList = QStringLiteral(
    "select *,fn_kodeminatmk(f_matakuliah_id_syarat),  fn_kodenamamk(f_matakuliah_id_syarat) as mksyarat from "
    "tbl_matakuliahsyarat where f_matakuliah_id =:matakuliah_id order by f_matakuliah_id_syarat");
// The other courses of the same programme and curriculum year, by name.
const QString kChoices = QStringLiteral(
    "select f_matakuliah_id , f_kodemk, f_namamk,  f_kurikulum from tbl_matakuliah  where f_progdi_id = :progdi_id "
    "and  f_matakuliah_id <> :matakuliah_id and f_kurikulum = :kurikulum order by f_kurikulum desc, f_namamk, "
    "f_kodemk ");
const QString kSave =
    QStringLiteral("select fn_prosesmatakuliahsyarat(:matakuliah_id, :matakuliah_id_syarat, :nilaisyarat)");
// Deletes by the key of the relation's own row, not by a course id, so one ticked line removes one
// prerequisite.
const QString kDelete =
    QStringLiteral("delete from tbl_matakuliahsyarat where f_matakuliahsyarat_id = :matakuliahsyarat_id");
} // namespace

TfrmMatakuliahSyarat::TfrmMatakuliahSyarat(CourseRelationScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmMatakuliahSyarat, this)
{
    setObjectName(QStringLiteral("frmMatakuliahSyarat"));
    setWindowTitle(QStringLiteral("Matakuliah Syarat"));
    GroupBox1 = new QGroupBox(QStringLiteral("PILIH MATAKULIAH SYARAT "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *pick = new QGridLayout(GroupBox1);
    pick->addWidget(new QLabel(QStringLiteral("Matakuliah"), GroupBox1), 0, 0);
    cmbMatakuliahSyarat = new plat::ColumnComboBox(GroupBox1);
    cmbMatakuliahSyarat->setObjectName(QStringLiteral("cmbMatakuliahSyarat"));
    cmbMatakuliahSyarat->setMinimumWidth(320);
    pick->addWidget(cmbMatakuliahSyarat, 0, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("<-- refresh list matakuliah"), GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the editable
    // grade box could then press one. The other buttons are set the same way.
    SpeedButton1->setAutoDefault(false);
    pick->addWidget(SpeedButton1, 0, 2);
    pick->addWidget(new QLabel(QStringLiteral("Nilai"), GroupBox1), 1, 0);
    cmbNilai = new QComboBox(GroupBox1);
    cmbNilai->setObjectName(QStringLiteral("cmbNilai"));
    // A grade outside the list can be typed, which is why the save reads currentText and not an
    // index.
    cmbNilai->setEditable(true);
    pick->addWidget(cmbNilai, 1, 1, Qt::AlignLeft);
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), GroupBox1);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnSimpan->setAutoDefault(false);
    pick->addWidget(btnSimpan, 1, 2);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setMinimumSize(560, 240);

    BitBtn1 = new QPushButton(QStringLiteral("Hapus Matakuliah Syarat"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    btnKeluar->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(btnKeluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    plat::connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TfrmMatakuliahSyarat::SpeedButton1Click);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMatakuliahSyarat::btnSimpanClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmMatakuliahSyarat::BitBtn1Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMatakuliahSyarat::btnKeluarClick);
    InitGrid();
}

void TfrmMatakuliahSyarat::FormCreate()
{
    FillGradeLetters(cmbNilai);
    LoadPrerequisites();
}

// The callback is optional; an opener that has no row to update can leave it unset.
void TfrmMatakuliahSyarat::RefreshBrowseRow()
{
    if (m_scope.changed)
        m_scope.changed();
}

// Leaves the grid with its headings and no prerequisites. It serves the constructor and also every
// reload, where it clears the earlier rows. The titles must stay in the order of the Column enum.
void TfrmMatakuliahSyarat::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->initList({QStringLiteral("Hapus"), QStringLiteral("Kode Matakuliah"), QStringLiteral("Nilai Syarat"),
                    QStringLiteral("ID MK")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == ColKode ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->setCheckBoxColumn(ColHapus);
    Grid->setColumnEditable(ColHapus);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmMatakuliahSyarat::LoadPrerequisites()
{
    // Comes before the test for a course, so that a dialog opened without one shows an empty grid
    // and sends no query.
    InitGrid();
    if (CourseId().isEmpty())
        return;  // opened without a course row
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kList, {{QStringLiteral("matakuliah_id"), CourseId()}});
        plat::GridUpdate update(Grid);
        // The Kode Matakuliah cell is put together from two fields, as the course text followed by
        // the specialisation code in brackets. ColId holds the key of the prerequisite row, which
        // BitBtn1Click needs for deleting, although its heading reads ID MK.
        Grid->loadRows(*q, {{ColKode,
                             [](const plat::RowSource &src, int row) {
                                 return src.text(row, src.fieldIndex(QStringLiteral("mksyarat"))) + QStringLiteral(" (") +
                                        src.text(row, src.fieldIndex(QStringLiteral("fn_kodeminatmk"))) +
                                        QStringLiteral(")");
                             }},
                            {ColNilai, "f_nilaisyarat"},
                            {ColId, "f_matakuliahsyarat_id"}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
    // Row 0 holds the headings, so a count of 1 means that there is no prerequisite to select.
    if (Grid->rowCount() > 1)
        Grid->setCurrentCell(ColKode, 1);
}

void TfrmMatakuliahSyarat::FillCourseChoices()
{
    if (CourseId().isEmpty())
        return;
    // The columns follow the select list: 0 is the id, 1 the code, 2 the name and 3 the curriculum
    // year. The user sees column 2, while btnSimpanClick reads the id from column 0, so changing
    // the order of the select list breaks both.
    FillColumnCombo4(cmbMatakuliahSyarat, kChoices,
                     {{QStringLiteral("progdi_id"), m_scope.programmeId},
                      {QStringLiteral("matakuliah_id"), CourseId()},
                      {QStringLiteral("kurikulum"), m_scope.curriculum}});
    cmbMatakuliahSyarat->setDisplayColumn(2);
}

void TfrmMatakuliahSyarat::btnSimpanClick()
{
    // An empty id means that no course is chosen. The choices are then filled, so that the user
    // can pick one and save again.
    const QString prerequisite = cmbMatakuliahSyarat->columnText(0).trimmed();
    if (prerequisite.isEmpty()) {
        ShowMessageBox(QStringLiteral("Pilih Matakuliah terlebih dahulu"), 0);
        FillCourseChoices();
        return;
    }
    const SqlParams params = {{QStringLiteral("matakuliah_id"), CourseId()},
                              {QStringLiteral("matakuliah_id_syarat"), prerequisite},
                              {QStringLiteral("nilaisyarat"), cmbNilai->currentText()}};
    ShowMessageBox(CallServerFunction(kSave, params), 1);
    // Sent once more, as the screen always did; the server answers the repeat alike and
    // changes nothing.
    CallServerFunction(kSave, params);
    LoadPrerequisites();
    RefreshBrowseRow();
}

void TfrmMatakuliahSyarat::BitBtn1Click()
{
    // Held for the whole handler, so that the deletes and the reload run under one hold of the
    // data module.
    TDM::Hold oneConnection;
    // Starts below the heading row. The ids are read from the grid while the loop runs, so the
    // reload has to wait until after it; reloading inside would replace the rows still to be
    // visited.
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        const QString id = Grid->cell(ColId, row).trimmed();
        if (!id.isEmpty() && Grid->isChecked(ColHapus, row))
            ExecuteStatement(kDelete, {{QStringLiteral("matakuliahsyarat_id"), id}});
    }
    LoadPrerequisites();
    RefreshBrowseRow();
}
