#pragma once
#include "core/refedit.h"
#include "ui_unitSMU1.h"

// A school of the browse's province: its regency (of that province) and type are chosen here,
// on insert and on edit.
class TfrmSMU1 : public TRefEdit, public Ui::TfrmSMU1 {
    Q_OBJECT
public:
    explicit TfrmSMU1(EditorOpening opening);

    void FormCreate() override;

private:
    FormInstance<TfrmSMU1> m_instance;
};

extern TfrmSMU1 *frmSMU1;
