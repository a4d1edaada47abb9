#pragma once
// Staff record each meeting of a class schedule: its date, times and lecturer. The window
// lists the schedules of a programme and period and shows the twenty meetings of the chosen
// one with the lecturer's attendance and the students' counts; a meeting opens in
// TfrmAbsenDosen1.

#include "core/forminstance.h"
#include "core/periodchoices.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmAbsenDosen : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAbsenDosen(QWidget *parent = nullptr);

    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    plat::ColumnComboBox *cmbKelas;
    QPlainTextEdit *memoKelas;
    QToolButton *SpeedButton2;  // "Browse Jadwal"
    QToolButton *SpeedButton1;  // find
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void cmbDaftarKelasClick() { m_period.SelectListPeriod(); }
    void cmbJurusanClick();
    void SpeedButton2Click();
    void cmbKelasClick();
    void btnBrowseClick();
    void SpeedButton1Click();
    void GridKeyDown(int key);
    void GridDblClickCell();
    void btnKeluarClick() { close(); }

    void InitGrid();
    void LoadSchedules();
    void ShowScheduleInfo();
    void LoadMeetings();
    void LoadMeetingRow(int n);

    QString JadwalId() const;  // the selected schedule's key; empty without one
    // The meeting dialog for the grid's current row, modal over the main window.
    void OpenMeeting();

private:
    SchedulePeriodChoices m_period;
    FormInstance<TfrmAbsenDosen> m_instance;
};

extern TfrmAbsenDosen *frmAbsenDosen;
