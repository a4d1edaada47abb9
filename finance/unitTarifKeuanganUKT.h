#pragma once
// The UKT tariff of a programme, cohort and class list: one row per instalment with its amount
// under each of the four payment plans, typed straight into the grid and saved at once; the
// server creates the missing instalments; the last load prints.

#include "finance/tariffbrowse.h"

class QComboBox;

class TfrmSetupTarifKeuanganUKT : public TTariffBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColAngkatan, ColCicilan, ColTarif1, ColTarif3, ColTarif6, ColTarif10 };

    explicit TfrmSetupTarifKeuanganUKT(QWidget *parent = nullptr);

    QComboBox *cmbThakad;  // the cohort year
    QLabel *lblKeterangan2;

    void FormCreate() override;
    void cmbThakadClick() { LoadGrid(); }
    // An edited amount: its digits alone stay in the cell and are saved; an emptied cell saves nothing.
    bool GridCellValidate(int col, int row, QString &value);

    void LoadGrid() override;
    void CreateDefaultTariffs() override;

protected:
    TRefEdit *NewDialog() override { return nullptr; }
    SqlParamList ListParams() const override;
    SqlParamList PrintVariables() const override;

private:
    FormInstance<TfrmSetupTarifKeuanganUKT> m_instance;
};

extern TfrmSetupTarifKeuanganUKT *frmSetupTarifKeuanganUKT;
