/*
 * Declares the window that prints one room's schedule; its browse button goes straight to
 * ShowRoomUsage, which reads the four choices.
 */
#pragma once
#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

// The weekly use of one active lecture room in a period.
class TfrmReportJadwalRuang : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportJadwalRuang(QWidget *parent = nullptr);

    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    // Column 0 is the room id, column 1 the displayed code, column 2 the capacity.
    plat::ColumnComboBox *cmbRuang;

    void btnBrowseClick() override { ShowRoomUsage(); }
    void ShowRoomUsage();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportJadwalRuang> m_instance;
};

extern TfrmReportJadwalRuang *frmReportJadwalRuang;
