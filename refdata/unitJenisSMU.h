/*
 * Declares the browse window for school types, which supplies its own edit dialog through
 * NewDialog.
 */
#pragma once
#include "core/refbrowse.h"

// Secondary school types, by code.
class TfrmJenisSMU : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmJenisSMU(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmJenisSMU> m_instance;
};

extern TfrmJenisSMU *frmJenisSMU;
