/*
 * Declares the editor for one transaction type, combining TRefEdit's behaviour with the generated
 * form.
 */
#pragma once
#include "core/refedit.h"
#include "ui_unitJenisKeuangan1.h"

class TfrmJenisKeuangan1 : public TRefEdit, public Ui::TfrmJenisKeuangan1 {
    Q_OBJECT
public:
    explicit TfrmJenisKeuangan1(EditorOpening opening);

private:
    FormInstance<TfrmJenisKeuangan1> m_instance;
};

extern TfrmJenisKeuangan1 *frmJenisKeuangan1;
