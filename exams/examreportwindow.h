#pragma once
#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// The report windows of one programme, class list and period: those choices first in the
// header band (all programmes, all class lists); choosing a class list moves the period to its
// active one. A window adds its own choices after them.
class TExamReportWindow : public TReportWindow {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;

    void cmbDaftarKelasClick();

protected:
    explicit TExamReportWindow(QWidget *parent = nullptr);
    // Programmes, class lists, years and lecture kinds, then the class-list event.
    void FillPeriodChoices();
};
