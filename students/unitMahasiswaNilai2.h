#pragma once
#include "core/academicperiod.h"
#include "core/forminstance.h"
#include "ui_unitMahasiswaNilai2.h"

#include <QDialog>

// The student the grade windows show (the list's current row) and his class list's semester system.
struct GradesStudent {
    QString id, nim, nama, intake, semesterSystem;
};

// What the choice dialog chose to show: a period's courses and marks with the period's IPS, or
// the valid transcript rows in print order.
enum class GradesView { Period, Transcript };

// One student's grades as the choice dialog chose them.
class TfrmMahasiswaNilai2 : public QDialog, public Ui::TfrmMahasiswaNilai2 {
    Q_OBJECT
public:
    TfrmMahasiswaNilai2(GradesView view, GradesStudent student, ShownPeriod period, QWidget *parent);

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
    ShownPeriod m_period;
    FormInstance<TfrmMahasiswaNilai2> m_instance;
};

extern TfrmMahasiswaNilai2 *frmMahasiswaNilai2;
