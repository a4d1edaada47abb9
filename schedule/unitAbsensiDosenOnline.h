#pragma once
// A lecturer checks in for the class he teaches right now: the window finds, among his
// schedules of the chosen period, the one meeting today whose time (widened by 15 minutes on
// both sides) holds the current time, asks for the material of the day and records it through
// the server. A clock runs while the window is open.

#include "core/periodchoices.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

// The time the check-in works with: the server's clock; tests set their own.
std::function<QDateTime()> &CheckInClock();

// An LCD-like display of a line of text (digits and month names alike).
class TLcdText : public QWidget {
    Q_OBJECT
public:
    explicit TLcdText(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

class TfrmAbsensiDosenOnline : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbsensiDosenOnline(QWidget *parent = nullptr);
    ~TfrmAbsensiDosenOnline() override;

    TLcdText *edtJamServer;
    TLcdText *edtTglServer;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QLineEdit *edtMatakuliah;
    QLineEdit *edtKelas;
    QPlainTextEdit *memoMateri;
    QPushButton *btnAbsen;
    QPushButton *Button1;  // "Refresh"
    QPushButton *btnJadwal;
    QPushButton *btnClose;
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

// The lecturer's classes of a period with their meeting days, times and rooms.
class TfrmAbsensiDosenOnline1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbsensiDosenOnline1(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    plat::StringGrid *Grid;

    void FormCreate();
    void cmbDaftarKelasClick();
    void cmbThakadClick() { LoadTimetable(); }
    void LoadTimetable();

private:
    SchedulePeriodChoices m_period;
};
