#pragma once
#include "core/refedit.h"
#include "ui_unitRekening1.h"

// An account keyed by the operator (the key stays once saved); "Default" moves the default
// mark to it.
class TfrmRekening1 : public TRefEdit, public Ui::TfrmRekening1 {
    Q_OBJECT
public:
    explicit TfrmRekening1(EditorOpening opening);

    void FormCreate() override;
    void SaveRecord() override;

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;

private:
    FormInstance<TfrmRekening1> m_instance;
};

extern TfrmRekening1 *frmRekening1;
