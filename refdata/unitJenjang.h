#pragma once
#include "core/refbrowse.h"

// Levels of study, in list order.
class TfrmJenjang : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmJenjang(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmJenjang> m_instance;
};

extern TfrmJenjang *frmJenjang;
