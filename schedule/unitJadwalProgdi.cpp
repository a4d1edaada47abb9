/*
 * Joins identical courses to a host schedule and shows the schedules joined to it. FormCreate has
 * to run first: it copies the host's keys and period from the scope, and both lists and the adding
 * bind these copies. Grid offers the courses recorded as identical to the host's course,
 * GridGabungan the schedules already joined. Adding sends each ticked course to a server function,
 * shows its answer if there is one, and then reloads the joined list. Closing tells the opener
 * through the scope's callback.
 */
#include "schedule/unitJadwalProgdi.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "schedule/schedulelist.h"

#include <QCoreApplication>

TfrmJadwalProgdi *frmJadwalProgdi = nullptr;

namespace jadwalprogdi {
const QString kIdentical = QStringLiteral(
    " select *, (fn_kodeprogdi(f_progdi_id) || ' ' || fn_namaprogdi(f_progdi_id) ) as jurusan from v_matakuliahidentik  "
    "where f_matakuliah_id = :matakuliah_id");
// The inner select finds the host by period, course and class rather than by its id; the outer one
// takes the schedules of the same period whose f_jadwalgabungan_id points to it.
const QString kMembers = QStringLiteral(
    " select *,    (fn_kodeprogdi(f_progdi_id) || ' ' || fn_namaprogdi(f_progdi_id) ) as jurusan from v_jadwal  where "
    "(f_thakad, f_semester, f_perkuliahan) = (:thakad, :semester , :perkuliahan)  and f_jadwalgabungan_id in (select "
    "f_jadwal_id from tbl_jadwal where    (f_thakad, f_semester, f_perkuliahan, f_matakuliah_id, f_kelas ) = (:thakad, "
    ":semester , :perkuliahan,  :matakuliah_id , :kelas))  order by f_progdi_id, f_kelas, f_kodemk , f_kurikulum ");
const QString kAdd = QStringLiteral(
    " select fn_inputjadwalgabungan(cint8(:jadwal_id), cint8(:matakuliah_id), :username, :komputer)");
} // namespace jadwalprogdi

TfrmJadwalProgdi::TfrmJadwalProgdi(ScheduleDetailScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmJadwalProgdi, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmJadwalProgdi"));
    for (plat::StringGrid *g : {Grid, GridGabungan}) {
        g->setCellVerticalAlignment(Qt::AlignBottom);
        g->setRowSelect(true);
        // Both grids use the same column positions, so one hook serves them: names are
        // left-aligned, titles and the rest centred.
        g->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
            h = row > 0 && (col == ColNama || col == ColJurusan) ? Qt::AlignLeft : Qt::AlignHCenter;
        });
    }
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmJadwalProgdi::btnTambahClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmJadwalProgdi::btnKeluarClick);
}

void TfrmJadwalProgdi::FormCreate()
{
    const ScheduleSelection &s = m_scope.selection;
    m_jadwalId = s.jadwalId;
    m_matakuliahId = s.matakuliahId;
    m_kelas = s.kelas;
    m_thakad = s.period.thakad;
    m_semester = s.period.semester;
    m_perkuliahan = s.period.perkuliahan;
    // Opened without a selected host: empty lists rather than a statement the server refuses.
    for (QString *key : {&m_jadwalId, &m_matakuliahId, &m_semester})
        if (key->isEmpty())
            *key = QStringLiteral("0");
    InitIdenticalGrid();
    InitJointGrid();
    LoadIdenticalGrid();
    LoadJointGrid();
}

// Sets up the columns common to both grids. The third one differs in use: a tick box among the
// identical courses, the class among the joined schedules, hence the title passed in.
void TfrmJadwalProgdi::initGrid(plat::StringGrid *g, const QString &thirdTitle)
{
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    g->initList({QStringLiteral("No"), QStringLiteral("ID "), thirdTitle, QStringLiteral("Kode MK "),
                 QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Kurikulum"),
                 QStringLiteral("Jurusan")});
    g->setFixedCols(0);
    g->setRowHeight(0, 30);
    g->autoSizeColumns(20);
    g->setColWidth(ColId, 0);
}

void TfrmJadwalProgdi::InitIdenticalGrid()
{
    initGrid(Grid, QStringLiteral("Cek"));
    // Ticks belong to Grid alone; GridGabungan is for reading.
    Grid->setCheckBoxColumn(ColCek);
    Grid->setColumnEditable(ColCek);
}

void TfrmJadwalProgdi::InitJointGrid() { initGrid(GridGabungan, QStringLiteral("Kelas ")); }

void TfrmJadwalProgdi::LoadIdenticalGrid()
{
    InitIdenticalGrid();
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, jadwalprogdi::kIdentical, {{QStringLiteral("matakuliah_id"), m_matakuliahId}});
        plat::GridUpdate update(Grid);
        // The id column takes the identical course's id, not the host course's, because
        // btnTambahClick sends it as the course to join.
        Grid->loadRows(*q, {{ColId, "f_matakuliah_id_identik"}, {ColKode, "f_kodemk"}, {ColNama, "f_namamk"},
                            {ColSks, "f_sks"}, {ColKurikulum, "f_kurikulum"}, {ColJurusan, "jurusan"}});
        Grid->setCheckBoxColumn(ColCek);
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->setColWidth(ColId, 0);
    NumberDataRows(Grid);
}

void TfrmJadwalProgdi::LoadJointGrid()
{
    InitJointGrid();
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, jadwalprogdi::kMembers, {{QStringLiteral("thakad"), m_thakad}, {QStringLiteral("semester"), m_semester},
                                {QStringLiteral("perkuliahan"), m_perkuliahan},
                                {QStringLiteral("matakuliah_id"), m_matakuliahId}, {QStringLiteral("kelas"), m_kelas}});
        plat::GridUpdate update(GridGabungan);
        // ColCek carries the class here, in line with the title InitJointGrid gives that column.
        GridGabungan->loadRows(*q, {{ColId, "f_matakuliah_id"}, {ColCek, "f_kelas"}, {ColKode, "f_kodemk"},
                                    {ColNama, "f_namamk"}, {ColSks, "f_sks"}, {ColKurikulum, "f_kurikulum"},
                                    {ColJurusan, "jurusan"}});
    }
    plat::GridUpdate update(GridGabungan);
    GridGabungan->autoSizeColumns(10);
    GridGabungan->setColWidth(ColId, 0);
    NumberDataRows(GridGabungan);
}

void TfrmJadwalProgdi::btnTambahClick()
{
    // Held until the method returns, across the calls for the ticked courses and the final reload.
    TDM::Hold oneConnection;
    if (!Grid->isEmptyList()) {
        for (int r = 1; r < Grid->rowCount(); ++r) {
            const QString course = Grid->cell(ColId, r).trimmed();
            if (course.isEmpty() || !Grid->isChecked(ColCek, r))
                continue;
            const SqlParams params{{QStringLiteral("jadwal_id"), m_jadwalId},
                                   {QStringLiteral("matakuliah_id"), course},
                                   {QStringLiteral("username"), gUserName},
                                   {QStringLiteral("komputer"), gComputerName}};
            const QString answer = CallServerFunction(jadwalprogdi::kAdd, params);
            // An empty answer means the server had nothing to report; otherwise its text is shown
            // with the course and programme it concerns.
            if (!answer.isEmpty())
                ShowMessageBox(QStringLiteral(" MATAKULIAH ") + Grid->cell(ColNama, r) + QStringLiteral(" JURUSAN ")
                                   + Grid->cell(ColJurusan, r) + QLatin1Char('\r') + answer,
                               0);
            // Lets repaints and other waiting events through between the calls, so the window does
            // not stand still during a long run.
            QCoreApplication::processEvents();
            // Sent again as the dialog always has: the server answers a repeat as the first call.
            ExecuteStatement(jadwalprogdi::kAdd, params);
        }
    }
    // Grid is not reloaded, so its ticks stay as they were.
    LoadJointGrid();
}

void TfrmJadwalProgdi::FormCloseQuery()
{
    // The callback may be unset, so it is tested before the call.
    if (m_scope.closed)
        m_scope.closed();
}

void TfrmJadwalProgdi::done(int result)
{
    // Runs ahead of QDialog::done, whose finished signal thus comes after the opener's callback.
    plat::runGuarded([this] { FormCloseQuery(); });
    QDialog::done(result);
}
