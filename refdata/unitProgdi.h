#pragma once
#include "core/refbrowse.h"

// Study programmes with their faculty and level, in list order.
class TfrmProgdi : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmProgdi(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmProgdi> m_instance;
};

extern TfrmProgdi *frmProgdi;
