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

// One student's grades as chosen in the choice dialog (gFormMode): 0 a period's courses and
// marks with the period's IPS, 1 the valid transcript rows in print order.
class TfrmMahasiswaNilai2 : public QDialog, public Ui::TfrmMahasiswaNilai2 {
    Q_OBJECT
public:
    TfrmMahasiswaNilai2(GradesStudent student, GradesPeriod period, QWidget *parent);

    void FormCreate();
    void btnKeluarClick() { accept(); }
    void ResetPeriodGrid();
    void ResetCumulativeGrid();
    void LoadPeriodGrades();
    void LoadCumulativeGrades();

private:
    void resetGrid(const QStringList &titles);
    void loadGrid(const QString &sql, const std::vector<plat::GridField> &fields, bool period);
    GradesStudent m_student;
    GradesPeriod m_period;
    FormInstance<TfrmMahasiswaNilai2> m_instance;
};

extern TfrmMahasiswaNilai2 *frmMahasiswaNilai2;
