#pragma once
#include "core/refbrowse.h"

// Bank accounts that take payments; one of them is the default. The "no account" row 0 is
// never listed.
class TfrmRekening : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmRekening(QWidget *parent = nullptr);
    void btnBrowseClick() { LoadGrid(); }
    void LoadGrid() override;

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmRekening> m_instance;
};

extern TfrmRekening *frmRekening;
