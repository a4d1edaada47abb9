#pragma once
// The eight amounts of one old-tariff row, found by the key of the browse's current row.

#include "core/refedit.h"

class QLineEdit;
class QPushButton;

class TfrmSetupTarifKeuangan1 : public TRefEdit {
    Q_OBJECT
public:
    explicit TfrmSetupTarifKeuangan1(EditorOpening opening);

    QLineEdit *edtAngkatan;
    QLineEdit *edtUKT;
    QLineEdit *edtRegistasi;
    QLineEdit *edtUKSM;
    QLineEdit *edtCuti;
    QLineEdit *edtSKS;
    QLineEdit *edtSPP;
    QLineEdit *edtUjianNegara;
    QLineEdit *edtSemesterPendek;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;

    void LoadRecord() override;
    void SaveRecord() override;
    // An amount field left empty reads 0.
    void edtUKTExit(QLineEdit *edit);
    QList<QLineEdit *> AmountFields() const;

private:
    FormInstance<TfrmSetupTarifKeuangan1> m_instance;
};

extern TfrmSetupTarifKeuangan1 *frmSetupTarifKeuangan1;
