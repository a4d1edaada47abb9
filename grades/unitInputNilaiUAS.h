#pragma once
#include "core/forminstance.h"
#include "grades/lecturerworkspace.h"
#include "grades/scoregrid.h"

// The lecturer's old-scheme final-exam workspace: attendance, assignment and UAS marks with the
// final mark, the class's weights, the UAS list with letter counts and the UAS hand-over.
class TfrmInputNilaiUAS : public TLecturerWorkspace {
    Q_OBJECT
public:
    explicit TfrmInputNilaiUAS(QWidget *parent = nullptr);
    void btnUbahBobotClick() override;

protected:
    void OpenScoreWindow() override;
    void SetWeightVariables() override;

private:
    FormInstance<TfrmInputNilaiUAS> m_instance;
};
extern TfrmInputNilaiUAS *frmInputNilaiUAS;

class TfrmInputNilaiUAS1 : public TLecturerScoreWindow {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColKrsId, ColNim, ColNama, ColAbsen, ColTugas, ColUas, ColUts, ColNA, ColHuruf, ColUser, ColKomputer,
        ColTanggal, ColStatus
    };
    static const QString kAbsenAboveMeetings;

    explicit TfrmInputNilaiUAS1(TLecturerWorkspace *workspace, QWidget *parent = nullptr);

    void ResetGrid() override;
    void LoadScores() override;
    void LoadWeights() override;
    void SaveEditedRows() override;

    // The unrounded final mark of a row as the text sent to the server's rounding: up to 15
    // significant digits, "." as the separator.
    QString RawFinalMark(int row) const;

    int Meetings = 1;
    int WeightAbsen = 0;
    int WeightTugas = 0;
    int WeightUTS = 0;
    int WeightUAS = 0;

private:
    ScoreGridRules::Verdict checkMark(int col, int row, const QString &value) const;
};
