/*
 * Declares the province editor, which overrides nothing and is described wholly by its
 * constructor.
 */
#pragma once
#include "core/refedit.h"
#include "ui_unitPropinsi1.h"

class TfrmPropinsi1 : public TRefEdit, public Ui::TfrmPropinsi1 {
    Q_OBJECT
public:
    explicit TfrmPropinsi1(EditorOpening opening);

private:
    FormInstance<TfrmPropinsi1> m_instance;
};

extern TfrmPropinsi1 *frmPropinsi1;
