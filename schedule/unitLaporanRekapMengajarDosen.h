#pragma once
// The classes of a faculty (or a programme) in a period with their main lecturer, ordered by
// lecturer or by course; printed on demand.

#include "schedule/recapgrid.h"

class QComboBox;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
}

class TfrmLaporanRekapMengajarDosen : public TRecapGridWindow {
    Q_OBJECT
public:
    explicit TfrmLaporanRekapMengajarDosen(QWidget *parent = nullptr);
    ~TfrmLaporanRekapMengajarDosen() override;

    QComboBox *cmbPilihan;
    plat::ColumnComboBox *cmbJurusan;  // faculties, or programmes in the programme mode
    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbOrderBy;
    QPushButton *btnCetak;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void cmbPilihanClick();
    void btnBrowseClick() { LoadTeaching(); }
    void btnCetakClick();

    void InitGrid();
    void LoadTeaching();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmLaporanRekapMengajarDosen> m_instance;
};

extern TfrmLaporanRekapMengajarDosen *frmLaporanRekapMengajarDosen;
