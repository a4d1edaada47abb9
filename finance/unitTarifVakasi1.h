#pragma once
// One day band of the honorarium rates: first and last day and the rate, written through the
// server (which refuses an inverted or overlapping band: the dialog then stays open).

#include "core/refedit.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// The rate table a band belongs to, as chosen in the browse.
struct VakasiScope {
    int examKind;
    QString programmeKey;
    QString classListKey;
};

class TfrmTarifVakasi1 : public TRefEdit {
    Q_OBJECT
public:
    TfrmTarifVakasi1(EditorOpening opening, VakasiScope scope);

    QSpinBox *edtHariKe1;
    QSpinBox *edtHariKe2;
    QLineEdit *edtTarif;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;

    void SaveRecord() override;

private:
    VakasiScope m_scope;
    FormInstance<TfrmTarifVakasi1> m_instance;
};

extern TfrmTarifVakasi1 *frmTarifVakasi1;
