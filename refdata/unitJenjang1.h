#pragma once
#include "core/refedit.h"
#include "ui_unitJenjang1.h"

// A level with its national level code; an edit leaves the time of insertion.
class TfrmJenjang1 : public TRefEdit, public Ui::TfrmJenjang1 {
    Q_OBJECT
public:
    explicit TfrmJenjang1(EditorOpening opening);

    void FormCreate() override;

private:
    FormInstance<TfrmJenjang1> m_instance;
};

extern TfrmJenjang1 *frmJenjang1;
