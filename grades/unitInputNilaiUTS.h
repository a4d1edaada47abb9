#pragma once
#include "core/forminstance.h"
#include "grades/lecturerworkspace.h"

// The lecturer's old-scheme mid-term workspace: his classes, the UTS mark, the UTS list and the
// hand-over of the UTS slot.
class TfrmInputNilaiUTS : public TLecturerWorkspace {
    Q_OBJECT
public:
    explicit TfrmInputNilaiUTS(QWidget *parent = nullptr);

protected:
    void OpenScoreWindow() override;

private:
    FormInstance<TfrmInputNilaiUTS> m_instance;
};
extern TfrmInputNilaiUTS *frmInputNilaiUTS;

class TfrmInputNilaiUTS1 : public TLecturerScoreWindow {
    Q_OBJECT
public:
    enum Col { ColNo, ColKrsId, ColNim, ColNama, ColUts, ColUser, ColKomputer, ColTanggal, ColStatus };

    explicit TfrmInputNilaiUTS1(TLecturerWorkspace *workspace, QWidget *parent = nullptr);

    void ResetGrid() override;
    void LoadScores() override;
    void SaveEditedRows() override;
};
