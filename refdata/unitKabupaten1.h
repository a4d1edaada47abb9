#pragma once
#include "core/refedit.h"
#include "ui_unitKabupaten1.h"

// A regency stays with its province: the province is written on insert only.
class TfrmKabupaten1 : public TRefEdit, public Ui::TfrmKabupaten1 {
    Q_OBJECT
public:
    explicit TfrmKabupaten1(EditorOpening opening);

private:
    FormInstance<TfrmKabupaten1> m_instance;
};

extern TfrmKabupaten1 *frmKabupaten1;
