/*
 * Lists the signed-in lecturer's classes of the chosen period in a read-only grid, one row for
 * each meeting. FormCreate fills the period lists and goes through cmbDaftarKelasClick, which
 * refills the semesters and loads the grid; the other period lists go straight to LoadTimetable.
 * Each load sets the grid up anew before it queries.
 */
#include "schedule/unitAbsensiDosenOnline1.h"

#include "core/academicperiod.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

namespace timetable {
// The lecturer and period conditions belong to the inner join, and the meetings are attached by a
// left join. A class with two meetings therefore gives two rows, and a class without a meeting
// still gives one, with null day, times and room.
const QString kTimetable = QStringLiteral(
    "select a.f_jadwal_id,(a.f_kodemk || ' - ' || a.f_namamk) as f_matakuliah, a.f_kelas , a.f_sks,  c.f_koderuang, "
    "c.hari, c.f_jammulai, c.f_jamselesai  from (v_jadwal a join v_jadwaldosen b  ON a.f_jadwal_id = b.f_jadwal_id and "
    "b.f_dosen_id = :dosen_id and  a.f_thakad = :thakad  and  a.f_semester = :semester  and  a.f_perkuliahan = "
    ":perkuliahan)  LEFT JOIN v_jadwalpertemuan c ON a.f_jadwal_id = c.f_jadwal_id  order by f_matakuliah_id, f_kelas ");

// Cuts the seconds off: 08:00:00 becomes 08:00. The null time of a class without a meeting becomes
// 00:00.
QString ShortTime(const plat::Field &f) { return f.isNull() ? QStringLiteral("00:00") : f.asString().left(5); }
} // namespace timetable

TfrmAbsensiDosenOnline1::TfrmAbsensiDosenOnline1(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    m_period.cmbDaftarKelas = cmbDaftarKelas;
    m_period.cmbThakad = cmbThakad;
    m_period.cmbSemester = cmbSemester;
    m_period.cmbPerkuliahan = cmbPerkuliahan;
    Grid->setColumnAlignment(2, Qt::AlignLeft);
    Grid->setSortOnTitleClick(true);
    // Refusing every cell makes the whole grid read-only.
    Grid->setCanEditHook([](int, int) { return false; });
    Grid->setDefaultRowHeight(25);
    // Row 0 is the heading and keeps its own look; odd rows are tinted and even rows white.
    Grid->setStyleHook([](int, int row, plat::CellStyle &style) {
        if (row > 0)
            style.background = row % 2 ? QColor(245, 255, 216) : QColor(Qt::white);
    });
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmAbsensiDosenOnline1::cmbDaftarKelasClick);
    // The cast gives the list a single element type, which a loop over a braced list requires.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmAbsensiDosenOnline1::cmbThakadClick);
    // Sorting moves the rows together with their old numbers, so the first column is numbered
    // again.
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { Grid->numberRows(); });
}

void TfrmAbsensiDosenOnline1::FormCreate()
{
    m_period.FillForUser();
    cmbDaftarKelasClick();
}

void TfrmAbsensiDosenOnline1::cmbDaftarKelasClick()
{
    // Column 2 of the chosen class list decides which semesters are offered, so this comes before
    // the load that reads the chosen semester.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    LoadTimetable();
}

void TfrmAbsensiDosenOnline1::LoadTimetable()
{
    plat::WaitCursor wait;
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Matakuliah"),
                    QStringLiteral("Jadwal Mengajar"), QStringLiteral("Ruangan")});
    Grid->setRowHeight(0, 25);
    if (m_period.period().semester.isEmpty())
        return;  // no period chosen: nothing to list
    SqlParamList params = m_period.Params(false);
    params.emplace_back(QStringLiteral("dosen_id"), gUserId);
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    OpenQuery(q, timetable::kTimetable, params);
    for (; !q->eof(); q->next()) {
        const int r = Grid->addRow();
        Grid->setCell(1, r, q->field(QStringLiteral("f_jadwal_id")).asString());
        // Code IF101, name Algoritma, class A and 3 credits give "IF101 - Algoritma - Kelas A -
        // (3)".
        Grid->setCell(2, r, q->field(QStringLiteral("f_matakuliah")).asString() + QStringLiteral(" - Kelas ")
                                + q->field(QStringLiteral("f_kelas")).asString() + QStringLiteral(" - (")
                                + q->field(QStringLiteral("f_sks")).asString() + QLatin1Char(')'));
        // A Monday meeting reads "Senin / 08:00-09:40"; without a meeting the time part is
        // 00:00-00:00.
        Grid->setCell(3, r, q->field(QStringLiteral("hari")).asString() + QStringLiteral(" / ")
                                + timetable::ShortTime(q->field(QStringLiteral("f_jammulai"))) + QLatin1Char('-')
                                + timetable::ShortTime(q->field(QStringLiteral("f_jamselesai"))));
        Grid->setCell(4, r, q->field(QStringLiteral("f_koderuang")).asString());
    }
    Grid->autoSizeColumns(10);
    // The schedule key stays in its cell but is not shown to the lecturer.
    Grid->hideColumn(1);
    Grid->numberRows();
}
