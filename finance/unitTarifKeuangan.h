#pragma once
// The older fee rules' tariff of a programme and class list: one row per cohort with eight
// amounts. The server creates the missing cohorts' rows; a row is edited in its dialog,
// deleted with Delete; the last load prints.

#include "finance/tariffbrowse.h"

class TfrmSetupTarifKeuangan : public TTariffBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColAngkatan, ColUkt, ColRegistrasi, ColUksm, ColCuti, ColSks, ColSpp, ColUn, ColSp };

    explicit TfrmSetupTarifKeuangan(QWidget *parent = nullptr);

    void CreateDefaultTariffs() override;

protected:
    TRefEdit *NewDialog() override;
    SqlParamList ListParams() const override;
    SqlParamList PrintVariables() const override;

private:
    FormInstance<TfrmSetupTarifKeuangan> m_instance;
};

extern TfrmSetupTarifKeuangan *frmSetupTarifKeuangan;
