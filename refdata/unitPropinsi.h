/*
 * Declares the browse form for provinces, which adds only its own editor dialog to TRefBrowse.
 */
#pragma once
#include "core/refbrowse.h"

// Provinces, in list order.
class TfrmPropinsi : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPropinsi(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmPropinsi> m_instance;
};

extern TfrmPropinsi *frmPropinsi;
