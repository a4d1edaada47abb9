/*
 * Declares the donor editor, joining TRefEdit's record handling to the widgets of its generated
 * form.
 */
#pragma once
#include "core/refedit.h"
#include "ui_unitBeasiswaDonor1.h"

class TfrmBeasiswaDonor1 : public TRefEdit, public Ui::TfrmBeasiswaDonor1 {
    Q_OBJECT
public:
    explicit TfrmBeasiswaDonor1(EditorOpening opening);

private:
    FormInstance<TfrmBeasiswaDonor1> m_instance;
};

extern TfrmBeasiswaDonor1 *frmBeasiswaDonor1;
