#pragma once
// The UKT tariff of a programme, cohort and class list: one row per instalment with its amount
// under each of the four payment plans, typed straight into the grid and saved at once; the
// server creates the missing instalments; the last load prints.

#include "core/refbrowse.h"

class QComboBox;
namespace plat {
class ClientDataset;
class Report;
}

class TfrmSetupTarifKeuanganUKT : public TRefBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColAngkatan, ColCicilan, ColTarif1, ColTarif3, ColTarif6, ColTarif10 };

    explicit TfrmSetupTarifKeuanganUKT(QWidget *parent = nullptr);

    QComboBox *cmbThakad;  // the cohort year
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QPushButton *btnBrowse;
    QPushButton *BitBtn1;
    QPushButton *btnCetak;
    QLabel *lblKeterangan2;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate() override;
    void btnBrowseClick() { LoadGrid(); }
    void cmbThakadClick() { LoadGrid(); }
    void BitBtn1Click();
    void btnCetakClick();
    // An edited amount: its digits alone stay in the cell and are saved; an emptied cell saves nothing.
    bool GridCellValidate(int col, int row, QString &value);

    void LoadGrid() override;
    void CreateDefaultTariffs();

protected:
    TRefEdit *NewDialog() override { return nullptr; }
    void BindListParams(plat::Query &q) override;

private:
    FormInstance<TfrmSetupTarifKeuanganUKT> m_instance;
};

extern TfrmSetupTarifKeuanganUKT *frmSetupTarifKeuanganUKT;
