#pragma once
#include "core/periodchoices.h"
#include "core/reportwindow.h"

class QComboBox;

// The class timetable of one programme, class list, period and curriculum, with the courses'
// prerequisites, in one of three orders.
class TfrmReportJadwal : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportJadwal(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QComboBox *cmbKurikulum;
    QComboBox *cmbSort;
    QComboBox *cmbPilihan;

    void cmbJurusanClick();
    void cmbDaftarKelasClick() { m_period.SelectListPeriod(); }
    void btnBrowseClick() override { ShowTimetable(); }
    void ShowTimetable();

protected:
    void FillChoices() override;

private:
    SchedulePeriodChoices m_period;
    FormInstance<TfrmReportJadwal> m_instance;
};

extern TfrmReportJadwal *frmReportJadwal;
