#pragma once
// One student account: its group, its active flag, and showing or replacing its password.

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
};

extern TfrmUserMhs1 *frmUserMhs1;

// The student lookup's pick for this dialog (caller code 1).
void RegisterUserMhs1Lookup();
