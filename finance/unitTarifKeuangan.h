#pragma once
// The older fee rules' tariff of a programme and class list: one row per cohort with eight
// amounts. The server creates the missing cohorts' rows; a row is edited in its dialog,
// deleted with Delete; the last load prints.

#include "core/refbrowse.h"

namespace plat {
class ClientDataset;
class Report;
}

class TfrmSetupTarifKeuangan : public TRefBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColAngkatan, ColUkt, ColRegistrasi, ColUksm, ColCuti, ColSks, ColSpp, ColUn, ColSp };

    explicit TfrmSetupTarifKeuangan(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QPushButton *btnBrowse;
    QPushButton *BitBtn1;
    QPushButton *btnCetak;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate() override;
    void btnBrowseClick() { LoadGrid(); }
    void BitBtn1Click();
    void btnCetakClick();

    void LoadGrid() override;
    void CreateDefaultTariffs();

protected:
    TRefEdit *NewDialog() override;
    void BindListParams(plat::Query &q) override;

private:
    FormInstance<TfrmSetupTarifKeuangan> m_instance;
};

extern TfrmSetupTarifKeuangan *frmSetupTarifKeuangan;
