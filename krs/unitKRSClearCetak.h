#pragma once
#include "core/forminstance.h"
#include "core/studentperiodflags.h"
#include "lookup/lookupregistry.h"
#include "ui_unitKRSClearCetak.h"

// Shows and clears the printed and validated marks (flags 1, 2 and 3) of one student's KRS of
// a period, so that it can be filled in or changed again.
class TfrmKRSClearCetak : public TStudentPeriodFlagsDialog, public Ui::TfrmKRSClearCetak {
    Q_OBJECT
public:
    explicit TfrmKRSClearCetak(QWidget *parent = nullptr);

    void ClearStudent() override;
    void btnSearchMHSClick();
    void btnResetClick();

protected:
    void ShowFlags() override;

private:
    FormInstance<TfrmKRSClearCetak> m_instance;
    LookupTargets m_lookups;
};

extern TfrmKRSClearCetak *frmKRSClearCetak;
