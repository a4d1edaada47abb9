#pragma once
#include "core/reportwindow.h"

class QComboBox;
class QRadioButton;
namespace plat {
class ColumnComboBox;
}

// The printed exam timetable of one programme, class list, period, curriculum and exam kind,
// in one of four orders; the "Hari" order prints one line per exam room.
class TfrmReportJadwalUjian : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportJadwalUjian(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbKurikulum;
    QComboBox *cmbSort;
    QRadioButton *rbUTS;
    QRadioButton *rbUAS;

    void cmbJurusanClick();
    void cmbDaftarKelasClick();
    void btnBrowseClick() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportJadwalUjian> m_instance;
};

extern TfrmReportJadwalUjian *frmReportJadwalUjian;
