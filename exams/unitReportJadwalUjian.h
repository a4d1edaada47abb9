#pragma once
#include "exams/examreportwindow.h"

class QComboBox;
class QRadioButton;
namespace plat {
class ColumnComboBox;
}

// The printed exam timetable of one programme, class list, period, curriculum and exam kind,
// in one of four orders; the "Hari" order prints one line per exam room.
class TfrmReportJadwalUjian : public TExamReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportJadwalUjian(QWidget *parent = nullptr);

    QComboBox *cmbKurikulum;
    QComboBox *cmbSort;
    QRadioButton *rbUTS;
    QRadioButton *rbUAS;

    void cmbJurusanClick();
    void btnBrowseClick() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportJadwalUjian> m_instance;
};

extern TfrmReportJadwalUjian *frmReportJadwalUjian;
