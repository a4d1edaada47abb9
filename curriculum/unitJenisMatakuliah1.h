#pragma once
#include "core/refedit.h"
#include "ui_unitJenisMatakuliah1.h"

// One course type: code, name and position in the type lists.
class TfrmJenisMatakuliah1 : public TRefEdit, public Ui::TfrmJenisMatakuliah1 {
    Q_OBJECT
public:
    explicit TfrmJenisMatakuliah1(EditorOpening opening);

private:
    FormInstance<TfrmJenisMatakuliah1> m_instance;
};

extern TfrmJenisMatakuliah1 *frmJenisMatakuliah1;
