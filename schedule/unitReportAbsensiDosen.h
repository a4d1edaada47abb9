#pragma once
#include "core/periodchoices.h"
#include "core/reportwindow.h"

class QComboBox;

// One line per lecturer and class schedule of a programme, class list and period with the
// number of meetings he was present, sick, excused or absent, over the whole period.
class TfrmReportAbsensiDosen : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportAbsensiDosen(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;

    void cmbDaftarKelasClick() { m_period.SelectListPeriod(); }
    void btnBrowseClick() override { ShowLecturerRecap(); }
    void ShowLecturerRecap();

protected:
    void FillChoices() override;

private:
    SchedulePeriodChoices m_period;
    FormInstance<TfrmReportAbsensiDosen> m_instance;
};

extern TfrmReportAbsensiDosen *frmReportAbsensiDosen;
