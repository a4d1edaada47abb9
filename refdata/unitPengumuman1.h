#pragma once
#include "core/refedit.h"
#include "ui_unitPengumuman1.h"

// An announcement stays with the user group it was entered for; it has no audit columns.
class TfrmPengumuman1 : public TRefEdit, public Ui::TfrmPengumuman1 {
    Q_OBJECT
public:
    explicit TfrmPengumuman1(EditorOpening opening);

    void FormCreate() override;

private:
    FormInstance<TfrmPengumuman1> m_instance;
};

extern TfrmPengumuman1 *frmPengumuman1;
