#pragma once
#include "core/forminstance.h"
#include "core/studentperiodflags.h"
#include "lookup/lookupregistry.h"
#include "ui_unitDispensasiKPU.h"

// Grants or withdraws the exam-card dispensation (flag 8) of one student and period, so that a
// student who pays by instalments may have his exam card printed.
class TfrmDispensasiKPU : public TStudentPeriodFlagsDialog, public Ui::TfrmDispensasiKPU {
    Q_OBJECT
public:
    explicit TfrmDispensasiKPU(QWidget *parent = nullptr);

    void ClearStudent() override;
    void btnSearchMHSClick();
    void btnProsesClick();
    void btnResetClick();

protected:
    void ShowFlags() override;
    void StudentLoaded(const plat::Query &q) override;

private:
    void offerButton(QPushButton *offered);

    FormInstance<TfrmDispensasiKPU> m_instance;
    LookupTargets m_lookups;
};

extern TfrmDispensasiKPU *frmDispensasiKPU;
