#pragma once
#include "core/refedit.h"
#include "ui_unitJurusanSMU1.h"

// A major stays with its school type: the type is written on insert only.
class TfrmJurusanSMU1 : public TRefEdit, public Ui::TfrmJurusanSMU1 {
    Q_OBJECT
public:
    explicit TfrmJurusanSMU1(EditorOpening opening);

private:
    FormInstance<TfrmJurusanSMU1> m_instance;
};

extern TfrmJurusanSMU1 *frmJurusanSMU1;
