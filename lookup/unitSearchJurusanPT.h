#pragma once
// The lookup of study programmes of origin: by code (its end) or name, or all of them.

#include "lookup/searchdialog.h"

class TfrmSearchJurusanPT;
extern TfrmSearchJurusanPT *frmSearchJurusanPT;

class TfrmSearchJurusanPT : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchJurusanPT(QWidget *parent = nullptr);

private:
    FormInstance<TfrmSearchJurusanPT> m_instance{frmSearchJurusanPT, this};
};
