#pragma once
#include "core/refbrowse.h"

// Graduation predicates of the level chosen in the panel, by lower GPA bound.
class TfrmPredikatLulus : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPredikatLulus(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJenjang;
    QPushButton *btnBrowse;
    void cmbJenjangClick() { LoadGrid(); }
    void btnBrowseClick() { LoadGrid(); }

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;

private:
    FormInstance<TfrmPredikatLulus> m_instance;
};

extern TfrmPredikatLulus *frmPredikatLulus;
