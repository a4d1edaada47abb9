/*
 * Pairs the scope's course with courses of the programmes: the upper grid offers candidates by
 * programme and year, the lower one shows the pairs on record. A double-click records a pair and
 * the button removes the ticked ones, both through one server function. Either action reads the
 * lower grid again and then runs the scope's callback, so that the opener can follow. The
 * constructor leaves both grids with headings only; FormCreate fills them and has to be called
 * before the dialog is used.
 */
#include "curriculum/unitMatakuliahIdentik.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmMatakuliahIdentik *frmMatakuliahIdentik = nullptr;

namespace {
// Every programme but the joint one, whatever the user's own programmes.
const QString kProgrammes = QStringLiteral(
    "select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi");
// Offers just the years the programme has courses for, highest first.
const QString kYears = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum desc");
// The last condition leaves out the dialog's own course, so it cannot be offered as identical to
// itself.
const QString kCandidates = QStringLiteral(
    "select  f_matakuliah_id, f_kodemk, f_namamk, f_sks from tbl_matakuliah  where f_progdi_id =:progdi_id and "
    "f_kurikulum = :kurikulum and f_matakuliah_id <> :matakuliah_id   order by f_namamk");
// The function call has no alias, and LoadIdenticalCourses reads its result under the function's
// own name, fn_namaprogdi; an alias added here has to be used there too.
const QString kRecorded = QStringLiteral(
    "select *, fn_namaprogdi(f_progdi_id) from v_matakuliahidentik where f_matakuliah_id = :matakuliah_id  order by "
    "f_namamk, f_kurikulum, f_progdi_id");
// The last argument is what sets this apart from kRemove: 1 records the pair, 0 takes it away.
const QString kRecord = QStringLiteral("select fn_cekmatakuliahidentik(:idmatakuliah, :idmatakuliahsyarat, 1)");
const QString kRemove = QStringLiteral("select fn_cekmatakuliahidentik(:idmatakuliah, :idmatakuliahsyarat, 0)");
} // namespace

TfrmMatakuliahIdentik::TfrmMatakuliahIdentik(CourseRelationScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmMatakuliahIdentik, this)
{
    setObjectName(QStringLiteral("frmMatakuliahIdentik"));
    setWindowTitle(QStringLiteral("Matakuliah Gabungan (MPK)"));
    GroupBox1 = new QGroupBox(QStringLiteral("Klik ganda untuk memasukan matakuliah gabungan"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *pick = new QGridLayout(GroupBox1);
    pick->addWidget(new QLabel(QStringLiteral("Jurusan"), GroupBox1), 0, 0);
    cmbJurusan = new plat::ColumnComboBox(GroupBox1);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(260);
    pick->addWidget(cmbJurusan, 0, 1);
    pick->addWidget(new QLabel(QStringLiteral("Kurikulum"), GroupBox1), 0, 2);
    cmbKurikulum = new QComboBox(GroupBox1);
    cmbKurikulum->setObjectName(QStringLiteral("cmbKurikulum"));
    pick->addWidget(cmbKurikulum, 0, 3);
    // Column 4 holds no control and takes the spare width, which keeps the two boxes to the left;
    // the grid below spans columns 0 to 4.
    pick->setColumnStretch(4, 1);
    Grid = new plat::StringGrid(GroupBox1);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setToolTip(QStringLiteral("KLIK GANDA UNTUK ENTRI MATAKULIAH GABUNGAN (MPK)"));
    Grid->setMinimumSize(560, 200);
    pick->addWidget(Grid, 1, 0, 1, 5);

    GridIdentik = new plat::StringGrid(this);
    GridIdentik->setObjectName(QStringLiteral("GridIdentik"));
    GridIdentik->setToolTip(
        QStringLiteral("centang pada kolom hapus sebelum anda menekan tombol [ Hapus Matakuliah Gabungan ]"));
    GridIdentik->setMinimumSize(560, 160);
    BitBtn1 = new QPushButton(QStringLiteral("Hapus Matakuliah Gabungan"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press the button and
    // remove the ticked pairs.
    BitBtn1->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(GridIdentik, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmMatakuliahIdentik::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmMatakuliahIdentik::cmbKurikulumClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmMatakuliahIdentik::GridDblClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmMatakuliahIdentik::BitBtn1Click);
    InitGrid();
    InitGridIdentik();
}

void TfrmMatakuliahIdentik::FormCreate()
{
    FillColumnCombo3(cmbJurusan, kProgrammes);
    // The list shows column 2, the programme's name, while the queries bind column 0, its id.
    cmbJurusan->setDisplayColumn(2);
    // Filling the box from code does not emit activated, so the years and candidates are loaded by
    // a direct call.
    cmbJurusanClick();
    LoadIdenticalCourses();
}

void TfrmMatakuliahIdentik::RefreshBrowseRow()
{
    // The callback is optional; an opener that sets none is simply not told.
    if (m_scope.changed)
        m_scope.changed();
}

void TfrmMatakuliahIdentik::cmbJurusanClick()
{
    // Cleared before the test, so that no year of the previous programme remains when none is
    // chosen. The candidates load last because they depend on the year now shown.
    cmbKurikulum->clear();
    if (cmbJurusan->itemIndex() >= 0)
        FillComboFromSql(cmbKurikulum, kYears, {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)}});
    LoadCandidateCourses();
}

void TfrmMatakuliahIdentik::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->initList({QStringLiteral("ID"), QStringLiteral("Kode Matakuliah"), QStringLiteral("Matakuliah"),
                    QStringLiteral("SKS")});
    Grid->setRowHeight(0, 25);
    Grid->setDefaultRowHeight(25);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == ColNama ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->autoSizeColumns(10);
    // The id is hidden but stays in the row, where GridDblClick reads it.
    Grid->hideColumn(ColId);
}

void TfrmMatakuliahIdentik::InitGridIdentik()
{
    plat::GridUpdate update(GridIdentik);
    GridIdentik->setFixedRows(1);
    GridIdentik->setFixedCols(0);
    // The titles follow IdenticalColumn by position: "Hapus" is index 0 and "ID IDENTIK" index 5,
    // the hidden key that BitBtn1Click reads.
    GridIdentik->initList({QStringLiteral("Hapus"), QStringLiteral("Kode Matakuliah"), QStringLiteral("Matakuliah"),
                           QStringLiteral("Jurusan"), QStringLiteral("Kurikulum"), QStringLiteral("ID IDENTIK")});
    GridIdentik->setRowHeight(0, 25);
    GridIdentik->setDefaultRowHeight(25);
    for (int c = 0; c < GridIdentik->colCount(); ++c)
        GridIdentik->setColumnAlignment(c, c == ColNamaIdentik || c == ColJurusan ? Qt::AlignLeft : Qt::AlignHCenter);
    GridIdentik->setCheckBoxColumn(ColHapus);
    GridIdentik->setColumnEditable(ColHapus);
    GridIdentik->autoSizeColumns(10);
    GridIdentik->hideColumn(ColIdIdentik);
}

void TfrmMatakuliahIdentik::LoadCandidateCourses()
{
    // Emptied before the checks, so that candidates of an earlier choice cannot be double-clicked
    // under a new one.
    InitGrid();
    if (cmbJurusan->itemIndex() < 0 || cmbKurikulum->currentText().isEmpty() || CourseId().isEmpty())
        return;  // a programme without courses has no years
    {
        // LoadIdenticalCourses uses the same query object, so each load ends its use within its
        // own block.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCandidates,
                  {{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)},
                   {QStringLiteral("kurikulum"), cmbKurikulum->currentText()},
                   {QStringLiteral("matakuliah_id"), CourseId()}});
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_matakuliah_id"}, {ColKode, "f_kodemk"}, {ColNama, "f_namamk"}, {ColSks, "f_sks"}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmMatakuliahIdentik::LoadIdenticalCourses()
{
    InitGridIdentik();
    if (CourseId().isEmpty())
        return;  // opened without a course row
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kRecorded, {{QStringLiteral("matakuliah_id"), CourseId()}});
        plat::GridUpdate update(GridIdentik);
        // The key kept in the row is the other course of the pair, f_matakuliah_id_identik;
        // f_matakuliah_id is the dialog's own course, as the filter in kRecorded shows.
        GridIdentik->loadRows(*q, {{ColKodeIdentik, "f_kodemk"},
                                   {ColNamaIdentik, "f_namamk"},
                                   {ColJurusan, "fn_namaprogdi"},
                                   {ColKurikulum, "f_kurikulum"},
                                   {ColIdIdentik, "f_matakuliah_id_identik"}});
    }
    plat::GridUpdate update(GridIdentik);
    GridIdentik->autoSizeColumns(10);
    GridIdentik->hideColumn(ColIdIdentik);
}

void TfrmMatakuliahIdentik::GridDblClick(int /*col*/, int row)
{
    // With one fixed row, a double-click on row 0 gives an empty candidate: nothing is recorded,
    // though the lower grid and the browse row are still refreshed.
    const QString candidate = row >= Grid->fixedRows() ? Grid->cell(ColId, row).trimmed() : QString();
    if (!candidate.isEmpty() && !CourseId().isEmpty())
        CallServerFunction(kRecord, {{QStringLiteral("idmatakuliah"), CourseId()},
                                     {QStringLiteral("idmatakuliahsyarat"), candidate}});
    LoadIdenticalCourses();
    RefreshBrowseRow();
}

void TfrmMatakuliahIdentik::BitBtn1Click()
{
    // The grid is not reloaded inside the loop, so the row numbers and ticks hold until the last
    // row is done.
    for (int row = GridIdentik->fixedRows(); row < GridIdentik->rowCount(); ++row) {
        const QString other = GridIdentik->cell(ColIdIdentik, row).trimmed();
        if (!other.isEmpty() && GridIdentik->isChecked(ColHapus, row))
            CallServerFunction(kRemove, {{QStringLiteral("idmatakuliah"), CourseId()},
                                         {QStringLiteral("idmatakuliahsyarat"), other}});
    }
    LoadIdenticalCourses();
    // Runs once for the whole batch: three ticked rows make three server calls and one refresh.
    RefreshBrowseRow();
}
