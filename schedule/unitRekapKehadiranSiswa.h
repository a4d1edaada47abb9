#pragma once
// The class schedules of a programme and period; Enter or a double-click prints the
// attendance count of each of the chosen schedule's students (a joint host: its members').

#include "schedule/recapgrid.h"

class QComboBox;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
}

class TfrmRekapKehadiranSiswa : public TRecapGridWindow {
    Q_OBJECT
public:
    explicit TfrmRekapKehadiranSiswa(QWidget *parent = nullptr);
    ~TfrmRekapKehadiranSiswa() override;

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    plat::ColumnComboBox *cmbDaftarKelas;  // shown; no statement uses it
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void cmbJurusanClick() { InitGrid(); }
    void btnBrowseClick();
    void GridKeyDown(int key);
    void GridDblClick();

    void InitGrid();
    void LoadSchedules();
    void PrintStudentRecap();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmRekapKehadiranSiswa> m_instance;
};

extern TfrmRekapKehadiranSiswa *frmRekapKehadiranSiswa;
