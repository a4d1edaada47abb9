#pragma once
// The class participant lists (DPMK) of a programme, class list and period: schedules with
// participants in a grid, one list previewed by double-click or every ticked one printed,
// in portrait, landscape or by specialisation, optionally for one cohort.

#include "schedule/recapgrid.h"

class QCheckBox;
class QComboBox;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
}

namespace cetakdpmk {
// The window's class list of a programme, class list and period (bound: progdi_id,
// daftarkelas_id, thakad, semester, perkuliahan), without a function per class.
QString SchedulesSql(bool joint);
} // namespace cetakdpmk

class TfrmCetakDPMK : public TRecapGridWindow {
    Q_OBJECT
public:
    explicit TfrmCetakDPMK(QWidget *parent = nullptr);
    ~TfrmCetakDPMK() override;

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbLaporan;
    QComboBox *cmbAngkatan;
    QCheckBox *cekAll;
    QPushButton *btnCetak;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void cmbDaftarKelasClick();
    void cmbJurusanClick() { InitGrid(); }
    void cmbThakadClick() { InitGrid(); }
    void btnBrowseClick();
    void cekAllClick();
    void GridDblClick();
    void btnCetakClick();

    void InitGrid();
    void LoadSchedules();
    void WriteParticipantSnapshot(int row);
    // The list of a row: in the preview, or (false) left prepared for the batch that prints it.
    void PrintList(int row, bool preview);
    int Participants() const { return m_peserta; }

    enum Col { ColNo, ColId, ColKode, ColKelas, ColNamaMk, ColSks, ColPrint, ColKapasitas, ColPeserta, ColPertemuan,
               ColPengajar, ColSemester, ColGabungan };

protected:
    void FillChoices() override;

private:
    SchedulePeriodChoices m_period;
    int m_peserta = 0;
    FormInstance<TfrmCetakDPMK> m_instance;
};

extern TfrmCetakDPMK *frmCetakDPMK;
