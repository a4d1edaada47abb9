/*
 * Shows one student's available courses with a checkbox each and adds the ticked ones to his
 * transcript, one server call per course. The header's FormCreate fills the list through
 * LoadCourses, and btnSimpanClick later reads the course ids back from column 0, so that column
 * has to stay filled although it has no width. The student comes from m_opening and the term from
 * m_period, both handed over at construction.
 */
#include "transcripts/unitEntriKonversi1.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QApplication>

namespace entrikonversi1 {
const QString kCourses = QStringLiteral(
    " select f_matakuliah_id, f_kodemk, f_namamk, f_sks, f_kurikulum from tbl_matakuliah  where f_progdi_id "
    "=:progdi_id and f_statusaktif = 1 and f_kurikulum in  ( select f_kurikulum  from tbl_mahasiswakurikulum where "
    "f_mahasiswa_id = :mahasiswa_id  ) order by f_kurikulum desc,  f_namamk");
const QString kAdd = QStringLiteral(
    "select fn_inputnilaitranskrip(cint8(:matakuliah_id), cint8(:mahasiswa_id),  :nilaihuruf, :username, :komputer, "
    ":thakad, cint2(:semester), cint2(:perkuliahan))");
} // namespace entrikonversi1

TfrmEntriKonversi1::TfrmEntriKonversi1(EditorOpening opening, AcademicPeriod period, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_period(std::move(period))
{
    setupUi(this);
    setObjectName(QStringLiteral("frmEntriKonversi1"));
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(false);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    // Only the course name in data rows is left-aligned; the title row and the other columns are
    // centred.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && col == 3) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmEntriKonversi1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmEntriKonversi1::btnKeluarClick);
}

TfrmEntriKonversi1::~TfrmEntriKonversi1() = default;

void TfrmEntriKonversi1::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("ID"), QStringLiteral("Pilih"), QStringLiteral("Kode Matakuliah"),
                    QStringLiteral("Matakuliah"), QStringLiteral("SKS"), QStringLiteral("Kurikulum")});
    Grid->setColumnEditable(1);
    Grid->setFixedCols(0);
    Grid->setAutoNumber(false);
    Grid->setRowHeight(0, 30);
    Grid->setColWidth(0, 0);
}

void TfrmEntriKonversi1::LoadCourses()
{
    plat::WaitCursor wait;
    ResetGrid();
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, entrikonversi1::kCourses,
              {{QStringLiteral("progdi_id"), m_opening.filterKey}, {QStringLiteral("mahasiswa_id"), m_opening.key}});
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{0, "f_matakuliah_id"}, {2, "f_kodemk"}, {3, "f_namamk"}, {4, "f_sks"}, {5, "f_kurikulum"}});
    // The boxes are added before the query is closed because its row count is the loop's limit: 12
    // courses give boxes in rows 1 to 12, all unticked.
    for (int r = 1; r <= q->rowCount(); ++r)
        Grid->addCheckBox(1, r, false);
    q->close();
    Grid->autoSizeColumns(10);
    // Repeated after the automatic sizing, so that the id column ends hidden whatever width it was
    // given.
    Grid->setColWidth(0, 0);
}

void TfrmEntriKonversi1::btnSimpanClick()
{
    TDM::Hold oneConnection;
    for (int r = 1; r < Grid->rowCount(); ++r) {
        const QString id = Grid->cell(0, r);
        // A row needs both an id and a tick; without an id there is no course to send.
        if (id.isEmpty() || !Grid->isChecked(1, r))
            continue;
        // The grade is passed as a null string, so the course joins the transcript ungraded.
        ExecuteStatement(entrikonversi1::kAdd, {{QStringLiteral("matakuliah_id"), id},
                                                {QStringLiteral("mahasiswa_id"), m_opening.key},
                                                {QStringLiteral("nilaihuruf"), QString()},
                                                {QStringLiteral("username"), gUserName},
                                                {QStringLiteral("komputer"), gComputerName},
                                                {QStringLiteral("thakad"), m_period.thakad},
                                                {QStringLiteral("semester"), m_period.semester},
                                                {QStringLiteral("perkuliahan"), m_period.perkuliahan}});
        // Lets the window repaint between calls when many courses are ticked.
        QApplication::processEvents();
    }
    // Saved() runs before the dialog closes, and also when no row was ticked.
    m_opening.Saved();
    accept();
}
