#pragma once
// A lecturer checks in for the class he teaches right now: the window finds, among his
// schedules of the chosen period, the one meeting today whose time (widened by 15 minutes on
// both sides) holds the current time, asks for the material of the day and records it through
// the server. A clock runs while the window is open.

#include "core/periodchoices.h"
#include "ui_unitAbsensiDosenOnline.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QTimer;

// The time the check-in works with: the server's clock; tests set their own.
std::function<QDateTime()> &CheckInClock();

class TfrmAbsensiDosenOnline : public QDialog, public Ui::TfrmAbsensiDosenOnline {
    Q_OBJECT
public:
    explicit TfrmAbsensiDosenOnline(QWidget *parent = nullptr);
    ~TfrmAbsensiDosenOnline() override;

    QTimer *Timer1;

    void FormCreate();
    void cmbDaftarKelasClick() { m_period.SelectListPeriod(); }
    void Timer1Timer();
    void Button1Click();
    void btnJadwalClick();
    void btnAbsenClick();
    void btnCloseClick() { close(); }

    void FindCurrentClass();
    bool ClassFound() const { return m_found; }
    QString FoundSchedule() const;  // kept as the course field's tag

    // Every way of closing stops the clock.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SchedulePeriodChoices m_period;
    bool m_found = false;
};
