#pragma once
#include "core/refbrowse.h"

// Schools of the province chosen in the panel, with their regency and type.
class TfrmSMU : public TRefProvinceBrowse {
    Q_OBJECT
public:
    explicit TfrmSMU(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmSMU> m_instance;
};

extern TfrmSMU *frmSMU;
