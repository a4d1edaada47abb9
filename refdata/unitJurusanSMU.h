#pragma once
#include "core/refbrowse.h"

// School majors of the school type chosen in the panel, by code.
class TfrmJurusanSMU : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmJurusanSMU(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJenisSMU;
    void cmbJenisSMUClick() { LoadGrid(); }

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;

private:
    FormInstance<TfrmJurusanSMU> m_instance;
};

extern TfrmJurusanSMU *frmJurusanSMU;
