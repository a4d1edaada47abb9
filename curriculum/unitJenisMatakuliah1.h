#pragma once
#include "core/refedit.h"
#include "ui_unitJenisMatakuliah1.h"

class TfrmJenisMatakuliah;

// One course type: code, name and position in the type lists.
class TfrmJenisMatakuliah1 : public TRefEdit, public Ui::TfrmJenisMatakuliah1 {
    Q_OBJECT
public:
    explicit TfrmJenisMatakuliah1(TfrmJenisMatakuliah *browse);

private:
    FormInstance<TfrmJenisMatakuliah1> m_instance;
};

extern TfrmJenisMatakuliah1 *frmJenisMatakuliah1;
