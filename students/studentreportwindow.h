#pragma once
// What the student registry reports share on top of the report window: their choice lists
// (programme, class list, cohort, registration status, period) and the texts their variables
// are made of.

#include "core/reportwindow.h"

class QComboBox;
namespace plat {
class ColumnComboBox;
}

class TStudentReportWindow : public TReportWindow {
    Q_OBJECT
public:
    // The class list's semester system sets the period lists to its active period.
    void cmbDaftarKelasClick();

protected:
    using TReportWindow::TReportWindow;

    plat::ColumnComboBox *AddColumnChoice(const QString &name, const QString &caption, int minimumWidth);
    QComboBox *AddListChoice(const QString &name, const QString &caption);
    // The class list (id, name, hidden semester system) whose choice moves the period lists
    // of the same window (when it has them) to the active period.
    plat::ColumnComboBox *AddClassListChoice(const QString &caption);
    void FillClassListChoice();
    // The period: academic year, semester and lecture kind under one caption.
    void AddPeriodChoices(const QString &caption);

    // "5-DO" gives "DO": the status item without its code and hyphen, upper-cased.
    static QString StatusWord(const QComboBox *status);
    // Code + " - " + name of a list of hidden id, code and name.
    static QString CodeAndName(const plat::ColumnComboBox *box);
    // The server's date and time as "DD MMM YYYY HH:mm".
    static QString ServerTimeText();
    // What both registration reports print on top: "program", "address", "universitas",
    // "tglcetak" and the status word under `statusVariable`.
    void SetRegistrationVariables(const QString &statusVariable, const QComboBox *status);

public:
    plat::ColumnComboBox *cmbDaftarKelas = nullptr;
    QComboBox *cmbThakad = nullptr;
    plat::ColumnComboBox *cmbSemester = nullptr;
    QComboBox *cmbPerkuliahan = nullptr;
};
