#pragma once
#include "core/academicperiod.h"
#include "core/forminstance.h"
#include "ui_unitMahasiswaNilai2.h"

#include <QDialog>

// The student the grade windows show (the list's current row) and his class list's semester system.
struct GradesStudent {
    QString id, nim, nama, intake, semesterSystem;
};

// One student's grades as chosen in the choice dialog (gFormMode): 0 a period's courses and
// marks with the period's IPS, 1 the valid transcript rows in print order.
class TfrmMahasiswaNilai2 : public QDialog, public Ui::TfrmMahasiswaNilai2 {
    Q_OBJECT
public:
    TfrmMahasiswaNilai2(GradesStudent student, ShownPeriod period, QWidget *parent);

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
    ShownPeriod m_period;
    FormInstance<TfrmMahasiswaNilai2> m_instance;
};

extern TfrmMahasiswaNilai2 *frmMahasiswaNilai2;
