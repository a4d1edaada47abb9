#pragma once
// One day band of the honorarium rates: first and last day and the rate, written through the
// server (which refuses an inverted or overlapping band: the dialog then stays open).

#include "core/refedit.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class TfrmTarifVakasi;

class TfrmTarifVakasi1 : public TRefEdit {
    Q_OBJECT
public:
    explicit TfrmTarifVakasi1(TfrmTarifVakasi *browse);

    QSpinBox *edtHariKe1;
    QSpinBox *edtHariKe2;
    QLineEdit *edtTarif;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;

    void SaveRecord() override;

private:
    TfrmTarifVakasi *m_vakasi;
    FormInstance<TfrmTarifVakasi1> m_instance;
};

extern TfrmTarifVakasi1 *frmTarifVakasi1;
