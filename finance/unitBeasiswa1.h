#pragma once
#include "core/refedit.h"
#include "ui_unitBeasiswa1.h"

// One scholarship fund: code, name, donor, period, total and the optional IPK minimum.
class TfrmBeasiswa1 : public TRefEdit, public Ui::TfrmBeasiswa1 {
    Q_OBJECT
public:
    explicit TfrmBeasiswa1(EditorOpening opening);

    void FormCreate() override;
    void SaveRecord() override;
    // The minimum may not exceed 4 (4 itself is fine); leaving the field checks it.
    void edtIPKExit();

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormInstance<TfrmBeasiswa1> m_instance;
};

extern TfrmBeasiswa1 *frmBeasiswa1;
