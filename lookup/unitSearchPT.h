#pragma once
// The lookup of universities of origin: by code (its end) or name, or all of them.

#include "lookup/searchdialog.h"

class TfrmSearchPT;
extern TfrmSearchPT *frmSearchPT;

class TfrmSearchPT : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchPT(QWidget *parent = nullptr);

private:
    FormInstance<TfrmSearchPT> m_instance{frmSearchPT, this};
};
