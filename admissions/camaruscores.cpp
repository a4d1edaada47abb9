/*
 * Shows one applicant's test scores in a grid and works out their average from the cells. Loading
 * resets the grid, adds the subject rows directly below the titles and then the average row;
 * Average() and AverageRow() find their rows from that order and from m_subjects. Since the
 * average is read from the cells, it follows scores changed in the grid whenever it is asked for
 * again.
 */
#include "admissions/camaruscores.h"

#include "core/forminstance.h"
#include "core/unitDM.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <algorithm>

namespace {
const QString kScores = QStringLiteral(
    "select *, fn_nilaiujiancamaru(cint8(:camaru_id), f_materiujiancamaru_id) from v_materiujiancamaru order by "
    "f_namamateriujian");
const QString kAverageTitle = QStringLiteral("    Rata - Rata : ");
// Most significant digits of the average's text.
constexpr int kAverageDigits = 15;
} // namespace

TCamaruScores::TCamaruScores(QWidget *parent) : plat::StringGrid(parent)
{
    setObjectName(QStringLiteral("GridNilai"));
    setBanding(true);
    setShowGrid(true);
    setDefaultRowHeight(40);
    setCellVerticalAlignment(Qt::AlignVCenter);
    ResetScoreGrid();
}

void TCamaruScores::ResetScoreGrid()
{
    plat::GridUpdate update(this);
    setFixedRows(1);
    setFixedCols(1);
    initList({QStringLiteral("No"), QString(), QStringLiteral("Materi Ujian"), QStringLiteral("Nilai")});
    setRowHeight(0, 30);
    setColumnAlignment(SubjectCol, Qt::AlignLeft);
    autoSizeColumns(10);
    // After the auto-sizing, which would otherwise give the id column a width again.
    setColWidth(IdCol, 0);
    m_subjects = 0;
    m_loaded = false;
    fitSubjectColumn();
}

void TCamaruScores::LoadScores(const QString &camaruId)
{
    // Reset before the query, so a failed load leaves no scores of the previous applicant and
    // AverageRow() stays -1.
    ResetScoreGrid();
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kScores);
        q->param(QStringLiteral("camaru_id")).setValue(camaruId);
        q->open();
        plat::GridUpdate update(this);
        const int id = q->fieldIndex(QStringLiteral("f_materiujiancamaru_id"));
        const int name = q->fieldIndex(QStringLiteral("f_namamateriujian"));
        const int score = q->fieldIndex(QStringLiteral("fn_nilaiujiancamaru"));
        for (int r = 0; r < q->rowCount(); ++r) {
            const int row = addRow();
            setCell(IdCol, row, q->text(r, id));
            setCell(SubjectCol, row, QLatin1Char(' ') + q->text(r, name));
            setCell(ScoreCol, row, q->text(r, score));
        }
        m_subjects = q->rowCount();
    }
    plat::GridUpdate update(this);
    // Numbered before the average row is added, so only subjects get a number.
    numberRows();
    const int average = addRow();
    setCell(NoCol, average, QString());
    setCell(SubjectCol, average, kAverageTitle);
    setCell(ScoreCol, average, AverageText());
    m_loaded = true;
    fitSubjectColumn();
    setCurrentCell(SubjectCol, average);
}

double TCamaruScores::Average() const
{
    if (m_subjects == 0)
        return 0;
    double sum = 0;
    for (int r = fixedRows(); r < fixedRows() + m_subjects; ++r)
        sum += cell(ScoreCol, r).trimmed().toDouble();  // an unscored subject counts 0
    return sum / m_subjects;
}

QString TCamaruScores::AverageText() const { return QString::number(Average(), 'g', kAverageDigits); }

void TCamaruScores::fitSubjectColumn()
{
    // The subject column takes what the others leave: 400 wide with 60 and 30 taken gives 300. The
    // hidden id column needs no share, and 40 is the minimum.
    setColWidth(SubjectCol, std::max(40, viewport()->width() - colWidth(ScoreCol) - colWidth(NoCol) - 10));
}

void TCamaruScores::resizeEvent(QResizeEvent *event)
{
    plat::StringGrid::resizeEvent(event);
    fitSubjectColumn();
}
