#pragma once
// One student account: its group, its active flag, and showing or replacing its password.

#include "lookup/lookupregistry.h"
#include "security/unitSetupUserShared.h"

class TfrmUserMhs1 : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmUserMhs1(EditorOpening opening, QWidget *parent = nullptr);
    ~TfrmUserMhs1() override;

    void FormCreate();
    void edtNIPChange();
    void edtNIPKeyPress() { FindStudent(); }  // Enter
    void btnSearchClick();
    void btnUpdateUserClick();
    void btnLupaPasswordClick();
    void FindStudent();

private:
    LookupTargets m_lookups;
};

extern TfrmUserMhs1 *frmUserMhs1;
