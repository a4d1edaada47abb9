#pragma once
#include "core/refedit.h"
#include "ui_unitRuang1.h"

// A room: faculty, trimmed code, the three capacities (digits only) and the active flag.
class TfrmRuang1 : public TRefEdit, public Ui::TfrmRuang1 {
    Q_OBJECT
public:
    explicit TfrmRuang1(EditorOpening opening);

    void FormCreate() override;
    void SaveRecord() override;
    void LoadRoom() { LoadRecord(); }
    void SaveRoom() { SaveRecord(); }

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;

private:
    FormInstance<TfrmRuang1> m_instance;
};

extern TfrmRuang1 *frmRuang1;
