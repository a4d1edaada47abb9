/*
 * Shows, per course of a curriculum, five cohort counts under year headings. Choosing a programme
 * refills the curricula and empties the grid; Browse has a server function prepare the rows and
 * then reads them from rpt_jadwalbelumdiambil. The user id ties the two steps together: it is
 * passed to the function and filters the reading, so the function has to run first. InitGrid() and
 * LoadRecap() also depend on each other, as headings and cells must follow the same column order.
 */
#include "schedule/unitJadwalBelumDiAmbil.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

TfrmJadwalBelumDiAmbil *frmJadwalBelumDiAmbil = nullptr;

TfrmJadwalBelumDiAmbil::TfrmJadwalBelumDiAmbil(QWidget *parent)
    : TRecapGridWindow(QStringLiteral("Klik Browse Untuk Melihat Jumlah Mahasiswa Yang Belum Lulus Matakuliah "), parent),
      m_instance(frmJadwalBelumDiAmbil, this)
{
    setObjectName(QStringLiteral("frmJadwalBelumDiAmbil"));
    setWindowTitle(QStringLiteral("Rekap Mahasiswa Yang Belum Lulus Matakuliah"));
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 200, this);
    AddChoice(QStringLiteral("Jurusan"), cmbJurusan);
    cmbKurikulum = MakePanelList(QStringLiteral("cmbKurikulum"), this);
    AddChoice(QStringLiteral("Kurikulum"), cmbKurikulum);
    AddFindButton(QStringLiteral("Cari Jadwal Tertentu"));
    Grid->setSortOnTitleClick(true);
    // Column 3 holds the course name, in the order of the titles set by InitGrid().
    Grid->setColumnAlignment(3, Qt::AlignLeft);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmJadwalBelumDiAmbil::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmJadwalBelumDiAmbil::cmbKurikulumClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmJadwalBelumDiAmbil::btnBrowseClick);
}

// Returns the stored function by reference, so assigning to it changes the clock for all later
// calls. Reading the date therefore takes two pairs of brackets: the first fetches the function,
// the second runs it.
std::function<QDate()> &TfrmJadwalBelumDiAmbil::Today()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

void TfrmJadwalBelumDiAmbil::FillChoices()
{
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    // Called by hand because activated() is emitted only for a choice made by the user; without it
    // the curriculum list would stay unfilled at the start.
    cmbJurusanClick();
}

// Offers the two highest curricula of the programme, highest first. The grid is reset as well, so
// rows of the former programme do not stay under the new choice.
void TfrmJadwalBelumDiAmbil::cmbJurusanClick()
{
    // The programme key is bound, not pasted into the statement.
    FillComboFromSql(cmbKurikulum,
                     QStringLiteral("select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = cint4(:progdi_id) "
                                    "order by f_kurikulum DESC LIMIT 2"),
                     {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    InitGrid();
}

void TfrmJadwalBelumDiAmbil::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadRecap(); });
}

void TfrmJadwalBelumDiAmbil::InitGrid()
{
    const int y = Today()().year();
    QStringList titles{QStringLiteral("No"), QStringLiteral("ID MK"), QStringLiteral("Kode MK"),
                       QStringLiteral("Matakuliah"), QStringLiteral("Semester"), QStringLiteral("Sks")};
    // Counts down from the current year: in 2024 the headings are 2024, 2023, 2022, 2021 and 2020,
    // in columns 6 to 10.
    for (int i = 0; i < 5; ++i)
        titles << QString::number(y - i);
    ResetGrid(titles, 5, {1});
}

void TfrmJadwalBelumDiAmbil::LoadRecap()
{
    // Empties the grid before the server work starts, so no earlier result is left if that fails.
    InitGrid();
    // Run for its effect on the report table; the value it selects is not used.
    ExecuteStatement(QStringLiteral("select fn_rekapitulasi_jadwal_belum_diambil(:progdi_id, :kurikulum, :user)"),
                     {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                      {QStringLiteral("kurikulum"), cmbKurikulum->currentText()},
                      {QStringLiteral("user"), gUserId}});
    // Lets waiting events such as repaints be handled between the two server steps, before the
    // shared query is opened, so no handler runs while its rows are being read.
    QApplication::processEvents();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, QStringLiteral("SELECT * FROM rpt_jadwalbelumdiambil WHERE f_userid = :user ORDER BY f_semester, f_kodemk "),
              {{QStringLiteral("user"), gUserId}});
    plat::WaitCursor wait;
    {
        plat::GridUpdate update(Grid);
        for (; !q->eof(); q->next()) {
            const int r = Grid->addRow();
            // The first cell stays empty, being the "No" column. The code is stored with a leading
            // space, so anything comparing this cell has to trim it.
            QStringList cells{QString(), q->field(QStringLiteral("f_matakuliah_id")).asString(),
                              QLatin1Char(' ') + q->field(QStringLiteral("f_kodemk")).asString(),
                              q->field(QStringLiteral("f_namamk")).asString(),
                              q->field(QStringLiteral("f_semester")).asString(),
                              q->field(QStringLiteral("f_sks")).asString()};
            // Field i lands in column 5 + i: f_angkatan_1 under the current year, f_angkatan_5
            // under the year four before it. Changing the number of cohorts means changing this
            // loop and the one in InitGrid() alike.
            for (int i = 1; i <= 5; ++i)
                cells << q->field(QStringLiteral("f_angkatan_%1").arg(i)).asString();
            Grid->setRowTexts(r, cells);
        }
    }
    FinishGrid(20, 10, {1});
}
