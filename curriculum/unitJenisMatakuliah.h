#pragma once
#include "core/refbrowse.h"

// Course types, in their list order; every course has one, and course codes carry its code.
class TfrmJenisMatakuliah : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmJenisMatakuliah(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmJenisMatakuliah> m_instance;
};

extern TfrmJenisMatakuliah *frmJenisMatakuliah;
