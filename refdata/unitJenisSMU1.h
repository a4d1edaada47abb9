/*
 * Declares the dialog for one school type; it adds no overrides to the TRefEdit base.
 */
#pragma once
#include "core/refedit.h"
#include "ui_unitJenisSMU1.h"

class TfrmJenisSMU1 : public TRefEdit, public Ui::TfrmJenisSMU1 {
    Q_OBJECT
public:
    explicit TfrmJenisSMU1(EditorOpening opening);

private:
    FormInstance<TfrmJenisSMU1> m_instance;
};

extern TfrmJenisSMU1 *frmJenisSMU1;
