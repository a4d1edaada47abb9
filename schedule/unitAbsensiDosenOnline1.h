#pragma once
// The lecturer's classes of a period with their meeting days, times and rooms, opened from the
// check-in window.

#include "core/periodchoices.h"
#include "ui_unitAbsensiDosenOnline1.h"

#include <QDialog>

class TfrmAbsensiDosenOnline1 : public QDialog, public Ui::TfrmAbsensiDosenOnline1 {
    Q_OBJECT
public:
    explicit TfrmAbsensiDosenOnline1(QWidget *parent = nullptr);

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbThakadClick() { LoadTimetable(); }
    void LoadTimetable();

private:
    SchedulePeriodChoices m_period;
};
