#pragma once
#include "core/forminstance.h"
#include "core/studentperiodflags.h"
#include "lookup/lookupregistry.h"
#include "ui_unitDispensasiKRS.h"

// Grants or withdraws the KRS dispensation (flag 6) of one student and period, so that a
// student who pays by instalments may fill in his KRS before he has paid.
class TfrmDispensasiKRS : public TStudentPeriodFlagsDialog, public Ui::TfrmDispensasiKRS {
    Q_OBJECT
public:
    explicit TfrmDispensasiKRS(QWidget *parent = nullptr);

    void ClearStudent() override;
    void btnSearchMHSClick();
    void btnProsesClick();
    void btnResetClick();

protected:
    void ShowFlags() override;
    void StudentLoaded(const plat::Query &q) override;

private:
    FormInstance<TfrmDispensasiKRS> m_instance;
    LookupTargets m_lookups;
};

extern TfrmDispensasiKRS *frmDispensasiKRS;
