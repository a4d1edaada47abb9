#pragma once
// "Edit Data Tagihan": marks the chosen applicant bill paid (receipt number, date, account) or,
// for a paid bill, unpaid again. The opening's key is the bill; its saved() runs after either
// write (the window searches again).

#include "core/editoropening.h"
#include "core/forminstance.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace plat {
class ColumnComboBox;
}

class TfrmEditTagihanCamaru1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditTagihanCamaru1(EditorOpening opening, QWidget *parent = nullptr);

    QLineEdit *edtJenisTagihan;
    QLineEdit *edtCicilan;
    QLineEdit *edtNoKuitansi;
    QLineEdit *edtJumlah;
    QDateEdit *edtTanggal;
    plat::ColumnComboBox *cmbLokasiBayar;
    QCheckBox *cekLunas;
    QLineEdit *edtID;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;
    QPushButton *btnBatalLunas;

    void FormCreate();
    void FillBankAccounts();
    void btnSimpanClick();
    void btnBatalLunasClick();
    void btnKeluarClick() { reject(); }

private:
    EditorOpening m_opening;
    FormInstance<TfrmEditTagihanCamaru1> m_instance;
};

extern TfrmEditTagihanCamaru1 *frmEditTagihanCamaru1;
