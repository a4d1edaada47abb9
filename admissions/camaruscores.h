#pragma once
// The test scores of one applicant: one row per active test subject (ordered by name) with
// the applicant's score, then the average over the subjects, an unscored subject counting 0.
// Read-only on the applicant browse; the acceptance screen edits the "Nilai" column.

#include "platform/stringgrid.h"

class TCamaruScores : public plat::StringGrid {
    Q_OBJECT
public:
    enum Col { NoCol = 0, IdCol = 1, SubjectCol = 2, ScoreCol = 3 };

    explicit TCamaruScores(QWidget *parent = nullptr);

    // The four titles, one hidden empty row, the hidden subject id.
    void ResetScoreGrid();
    // The subjects with the applicant's scores and the average row, which becomes current.
    void LoadScores(const QString &camaruId);
    // The average of the score column over the subject rows ("0" without a subject).
    QString AverageText() const;
    double Average() const;
    // The row of the average, after the subjects; -1 before a load.
    int AverageRow() const { return m_loaded ? fixedRows() + m_subjects : -1; }
    int SubjectCount() const { return m_subjects; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitSubjectColumn();
    int m_subjects = 0;
    bool m_loaded = false;
};
