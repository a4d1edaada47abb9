#pragma once
#include "core/refbrowse.h"

// Signatories by their code, which the operator chooses and the list shows.
class TfrmPejabat : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPejabat(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmPejabat> m_instance;
};

extern TfrmPejabat *frmPejabat;
