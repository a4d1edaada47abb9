#pragma once
#include "core/forminstance.h"
#include "grades/lecturerworkspace.h"
#include "grades/unitBobotNilaiKBK.h"

// The lecturer's KBK workspace: his classes from curriculum 2007 on, the six KBK scores, the
// class's KBK weights and the KBK grade list.
class TfrmInputNilaiKBK : public TLecturerWorkspace {
    Q_OBJECT
public:
    explicit TfrmInputNilaiKBK(QWidget *parent = nullptr);
    void btnUbahBobotClick() override;

protected:
    void OpenScoreWindow() override;
    void SetWeightVariables() override;

private:
    FormInstance<TfrmInputNilaiKBK> m_instance;
};
extern TfrmInputNilaiKBK *frmInputNilaiKBK;

// The six KBK scores of the ticked class; Escape on a student shows his transcript entry of
// the course.
class TfrmInputNilaiKBK1 : public TLecturerScoreWindow {
    Q_OBJECT
public:
    enum Col {
        ColNo, ColKrsId, ColNim, ColNama, ColUjiTulis, ColMakalah, ColModel, ColPresentasi, ColSimulasi, ColLain,
        ColNA, ColHuruf, ColUser, ColKomputer, ColTanggal, ColStatus, ColMahasiswaId, ColMatakuliahId
    };
    static QStringList ScoreTitles();

    explicit TfrmInputNilaiKBK1(TLecturerWorkspace *workspace, QWidget *parent = nullptr);

    void ResetGrid() override;
    void LoadScores() override;
    void LoadWeights() override;
    void SaveEditedRows() override;
    // Escape on a row with a KRS id: the grade history of its student and course.
    void GridEscape();

    KbkWeights Weights() const { return m_weights; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KbkWeights m_weights;
};

// The lecturer's change of the ticked class's six KBK weights.
class TfrmBobotNilaiKBKDosen : public TfrmBobotNilaiKBK {
    Q_OBJECT
public:
    explicit TfrmBobotNilaiKBKDosen(const QString &jadwalId, QWidget *parent = nullptr);
    void FormCreate();

private:
    QString m_scheduleId;
};
