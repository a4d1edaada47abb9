/*
 * Lists a student's registrations for one course in a modal dialog. ShowForRow is the entry: it
 * checks the row, builds the dialog with the two ids, has FormCreate fill the grid and then shows
 * it. The grid is read once, before the dialog appears.
 */
#include "transcripts/unitCetakHSK1.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

namespace cetakhsk1 {
const QString kHistory = QStringLiteral(
    "select f_krs_id, f_thakad, f_semester, f_perkuliahan, f_nilaihuruf from tbl_krs where f_mahasiswa_id = "
    "cint8(:mahasiswa_id) and f_matakuliah_id = cint8(:matakuliah_id) order by f_thakad desc, f_semester desc, "
    "f_perkuliahan desc ");
} // namespace cetakhsk1

TfrmCetakHSK1::TfrmCetakHSK1(const QString &studentId, const QString &courseId, QWidget *parent)
    : QDialog(parent), m_studentId(studentId), m_courseId(courseId)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCetakHSK1"));
    Grid->setSortOnTitleClick(false);
    Grid->setBanding(true, QColor(233, 233, 233));
    // Every cell is centred, whatever its column or row.
    Grid->setAlignmentHook([](int, int, Qt::Alignment &h) { h = Qt::AlignHCenter; });
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmCetakHSK1::btnKeluarClick);
}

TfrmCetakHSK1::~TfrmCetakHSK1() = default;

void TfrmCetakHSK1::FormCreate()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("NO"), QStringLiteral("ID KRS"), QStringLiteral("THAKAD"), QStringLiteral("SEMESTER"),
                    QStringLiteral("PERKULIAHAN"), QStringLiteral("NILAIHURUF")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, cetakhsk1::kHistory,
              {{QStringLiteral("mahasiswa_id"), m_studentId}, {QStringLiteral("matakuliah_id"), m_courseId}});
    Grid->loadRows(*q, {{1, "f_krs_id"}, {2, "f_thakad"}, {3, "f_semester"}, {4, "f_perkuliahan"}, {5, "f_nilaihuruf"}});
    // Closed as soon as the rows are in the grid, since the query is shared and the dialog stays
    // open for as long as the user likes.
    q->close();
    Grid->numberRows();
    Grid->autoSizeColumns(20);
    // Comes after the automatic sizing, which would otherwise give the hidden id column a width
    // again.
    Grid->setColWidth(1, 0);
}

bool TfrmCetakHSK1::ShowForRow(QWidget *parent, const QString &studentId, const QString &transcriptId,
                               const QString &courseId, int row)
{
    // The transcript id serves only as a test that the course has a transcript row; the history
    // itself is found by student and course.
    if (row < 1 || transcriptId.isEmpty() || studentId.isEmpty())
        return false;
    TfrmCetakHSK1 dialog(studentId, courseId, parent);
    dialog.FormCreate();
    CentreOnDesktop(&dialog);
    plat::dialogs().showModal(&dialog);
    // True means the dialog was shown, however it was closed.
    return true;
}
