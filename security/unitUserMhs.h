#pragma once
// The student accounts of the student group for one programme and intake year.

#include "security/unitSetupUserShared.h"

class TfrmUserMhs : public TAccountList {
    Q_OBJECT
public:
    explicit TfrmUserMhs(QWidget *parent = nullptr);
    ~TfrmUserMhs() override;

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbAngkatan;

    void FormCreate() override;
    void LoadAccounts() override;

protected:
    QString GroupSql() const override;
    QWidget *NewDialog() override;
};

extern TfrmUserMhs *frmUserMhs;
