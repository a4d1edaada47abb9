/*
 * Declares the browse window for faculty groups, whose NewDialog also reads cells of the current
 * row.
 */
#pragma once
#include "core/refbrowse.h"

// Faculty groups, in list order.
class TfrmKelompokFakultas : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmKelompokFakultas(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmKelompokFakultas> m_instance;
};

extern TfrmKelompokFakultas *frmKelompokFakultas;
