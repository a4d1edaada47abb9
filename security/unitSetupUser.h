/*
 * Leaves the window's behaviour to TAccountList and overrides only its group query, account
 * loading and choice of dialog.
 */
#pragma once
// The staff accounts of one authority group.

#include "security/unitSetupUserShared.h"

class TfrmSetupUser : public TAccountList {
    Q_OBJECT
public:
    explicit TfrmSetupUser(QWidget *parent = nullptr);
    ~TfrmSetupUser() override;

    void LoadAccounts() override;

protected:
    QString GroupSql() const override;
    QWidget *NewDialog() override;
};

extern TfrmSetupUser *frmSetupUser;
