#pragma once
#include "krs/krsstudent.h"
#include "lookup/lookupregistry.h"
#include "ui_unitKRSCetak.h"

// One student's KRS of a period, read only: the entry window's photo and summary, and his KRS
// rows with the old-scheme marks.
class TfrmKRSCetak : public TKrsStudentWindow, public Ui::TfrmKRSCetak {
    Q_OBJECT
public:
    explicit TfrmKRSCetak(QWidget *parent = nullptr);

    void edtNIMChange();
    void btnBrowseClick();
    void btnSearchMHSClick();
    // The view keeps its period and rows when the programme changes; the next load reads them.
    void cmbJurusanClick() override {}

protected:
    bool FollowsActivePeriod() const override { return false; }
    bool ClearsPhoto() const override { return false; }
    void AfterSizing() override { Grid->setColWidth(8, 80); }

private:
    FormInstance<TfrmKRSCetak> m_instance;
    LookupTargets m_lookups;
};

extern TfrmKRSCetak *frmKRSCetak;
