#pragma once
#include "core/refedit.h"
#include "ui_unitKelompokFakultas1.h"

class TfrmKelompokFakultas;

// A faculty group: an edit takes its code and position from the browse row, not the database.
class TfrmKelompokFakultas1 : public TRefEdit, public Ui::TfrmKelompokFakultas1 {
    Q_OBJECT
public:
    explicit TfrmKelompokFakultas1(TfrmKelompokFakultas *browse);

    void LoadRecord() override;

private:
    FormInstance<TfrmKelompokFakultas1> m_instance;
};

extern TfrmKelompokFakultas1 *frmKelompokFakultas1;
