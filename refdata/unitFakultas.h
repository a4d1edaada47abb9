#pragma once
#include "core/refbrowse.h"

// Faculties with their group, in list order.
class TfrmFakultas : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmFakultas(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmFakultas> m_instance;
};

extern TfrmFakultas *frmFakultas;
