#pragma once
// One staff account: its group, its active flag, a replaced password, and the programmes and
// class lists the staff member may work on.

#include "lookup/lookupregistry.h"
#include "security/unitSetupUserShared.h"

class TfrmUser1 : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmUser1(EditorOpening opening, QWidget *parent = nullptr);
    ~TfrmUser1() override;

    plat::StringGrid *Grid;       // programmes
    plat::StringGrid *GridKelas;  // class lists
    QPushButton *btnUpdateKerja;
    QPushButton *btnUpdateKelas;

    void FormCreate();
    void edtNIPChange();
    void edtNIPKeyPress();  // Enter
    void btnSearchClick();
    void btnUpdateUserClick();
    void btnLupaPasswordClick();
    void btnUpdateKerjaClick();
    void btnUpdateKelasClick();

    void LoadAllProgrammes();
    void LoadAllClasses();
    void FindStaff();
    void LoadProgrammeRights();
    void LoadClassRights();
    void ResetProgrammeGrid();
    void ResetClassGrid();

private:
    LookupTargets m_lookups;
};

extern TfrmUser1 *frmUser1;
