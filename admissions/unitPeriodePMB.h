#pragma once
#include "core/refform.h"
#include "ui_unitPeriodePMB.h"

#include <QDialog>

// The current intake: its year and entry semester, the one row every applicant screen reads.
class TfrmPeriodePMB : public QDialog, public Ui::TfrmPeriodePMB {
    Q_OBJECT
public:
    explicit TfrmPeriodePMB(QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick() { SaveIntake(); }
    void btnKeluarClick() { reject(); }
    void LoadIntake();
    void SaveIntake();

private:
    FormInstance<TfrmPeriodePMB> m_instance;
};

extern TfrmPeriodePMB *frmPeriodePMB;
