#pragma once
#include "core/refbrowse.h"

// Scholarship donors, by name; the list loads when opened and after each save.
class TfrmBeasiswaDonor : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmBeasiswaDonor(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmBeasiswaDonor> m_instance;
};

extern TfrmBeasiswaDonor *frmBeasiswaDonor;
