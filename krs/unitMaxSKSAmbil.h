#pragma once
#include "core/refbrowse.h"

// The GPA bands of the programme chosen in the panel, by lower bound: how many credits a
// student whose GPA falls in a band may take next semester.
class TfrmMaxSKSAmbil : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmMaxSKSAmbil(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    void cmbJurusanClick() { LoadGrid(); }
    void GridClickSort() { Grid->numberRows(); }

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;

private:
    FormInstance<TfrmMaxSKSAmbil> m_instance;
};

extern TfrmMaxSKSAmbil *frmMaxSKSAmbil;
