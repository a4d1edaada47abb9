#pragma once
#include "core/refbrowse.h"

// Regencies and cities of the province chosen in the panel.
class TfrmKabupaten : public TRefProvinceBrowse {
    Q_OBJECT
public:
    explicit TfrmKabupaten(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmKabupaten> m_instance;
};

extern TfrmKabupaten *frmKabupaten;
