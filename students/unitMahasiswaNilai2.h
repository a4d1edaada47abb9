#pragma once
#include "core/forminstance.h"
#include "ui_unitMahasiswaNilai2.h"

#include <QDialog>

// The student the grade windows show (the list's current row) and his class list's semester system.
struct GradesStudent {
    QString id, nim, nama, intake, semesterSystem;
};
// The period chosen in the choice dialog: its texts for the title, its codes for the statements.
struct GradesPeriod {
    QString thakad, semesterName, perkuliahanName;
    int semester = 0;     // the list position + 1
    int perkuliahan = 0;  // the list position + 1
};

// What the choice dialog chose to show: a period's courses and marks with the period's IPS, or
// the valid transcript rows in print order.
enum class GradesView { Period, Transcript };

// One student's grades as the choice dialog chose them.
class TfrmMahasiswaNilai2 : public QDialog, public Ui::TfrmMahasiswaNilai2 {
    Q_OBJECT
public:
    TfrmMahasiswaNilai2(GradesView view, GradesStudent student, GradesPeriod period, QWidget *parent);

    void FormCreate();
    void btnKeluarClick() { accept(); }
    void ResetPeriodGrid();
    void ResetCumulativeGrid();
    void LoadPeriodGrades();
    void LoadCumulativeGrades();

private:
    void resetGrid(const QStringList &titles);
    void loadGrid(const QString &sql, const std::vector<plat::GridField> &fields, bool period);
    GradesView m_view;
    GradesStudent m_student;
    GradesPeriod m_period;
    FormInstance<TfrmMahasiswaNilai2> m_instance;
};

extern TfrmMahasiswaNilai2 *frmMahasiswaNilai2;
