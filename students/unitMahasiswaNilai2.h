#pragma once
#include "core/forminstance.h"
#include "ui_unitMahasiswaNilai2.h"

#include <QDialog>

class TfrmMahasiswaNilai1;

// One student's grades as chosen in the choice dialog (gFormMode): 0 a period's courses and
// marks with the period's IPS, 1 the valid transcript rows in print order.
class TfrmMahasiswaNilai2 : public QDialog, public Ui::TfrmMahasiswaNilai2 {
    Q_OBJECT
public:
    explicit TfrmMahasiswaNilai2(TfrmMahasiswaNilai1 *choice);

    void FormCreate();
    void btnKeluarClick() { accept(); }
    void ResetPeriodGrid();
    void ResetCumulativeGrid();
    void LoadPeriodGrades();
    void LoadCumulativeGrades();

private:
    void resetGrid(const QStringList &titles);
    void loadGrid(const QString &sql, const std::vector<plat::GridField> &fields, bool period);
    QString studentId() const;
    TfrmMahasiswaNilai1 *m_choice;
    FormInstance<TfrmMahasiswaNilai2> m_instance;
};

extern TfrmMahasiswaNilai2 *frmMahasiswaNilai2;
