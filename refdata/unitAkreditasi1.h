/*
 * The editor dialog for one grade; its widgets are members inherited from the generated Ui class.
 */
#pragma once
#include "core/refedit.h"
#include "ui_unitAkreditasi1.h"

// An accreditation grade with its national code.
class TfrmAkreditasi1 : public TRefEdit, public Ui::TfrmAkreditasi1 {
    Q_OBJECT
public:
    explicit TfrmAkreditasi1(EditorOpening opening);

    void FormCreate() override;

private:
    FormInstance<TfrmAkreditasi1> m_instance;
};

extern TfrmAkreditasi1 *frmAkreditasi1;
