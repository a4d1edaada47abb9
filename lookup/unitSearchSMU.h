#pragma once
// The school lookup: by code or name, or the schools of one regency chosen by province and city.

#include "lookup/searchdialog.h"

class QComboBox;
class QLabel;

class TfrmSearchSMU;
extern TfrmSearchSMU *frmSearchSMU;

class TfrmSearchSMU : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchSMU(QWidget *parent = nullptr);

    QComboBox *cmbFilter;
    QLineEdit *edtSearch;  // the search edit
    plat::ColumnComboBox *cmbPropinsi;
    plat::ColumnComboBox *cmbKota;

    void FormCreate();
    void edtSearchKeyPress(int key) { edtCariKeyPress(key); }
    void cmbFilterChange();    // shows the controls of the chosen filter only
    void cmbPropinsiChange();  // the cities of the chosen province

protected:
    void loadGrid() override;

private:
    QLabel *m_lblPropinsi;
    QLabel *m_lblKota;
    FormInstance<TfrmSearchSMU> m_instance{frmSearchSMU, this};
};
