#pragma once
// The city lookup: regencies and cities by code or name, or those of one province.

#include "lookup/searchdialog.h"

class TfrmSearchKota;
extern TfrmSearchKota *frmSearchKota;

class TfrmSearchKota : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchKota(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbPropinsi;

    void FormCreate();

private:
    FormInstance<TfrmSearchKota> m_instance{frmSearchKota, this};
};
