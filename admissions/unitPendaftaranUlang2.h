#pragma once
// "Entri Tagihan Camaru Manual": a bill of any type entered by hand for the applicant the
// re-registration window holds; the database gives it his test number, intake period and the
// next instalment of its type.

#include "core/forminstance.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TfrmPendaftaranUlang;
namespace plat {
class ColumnComboBox;
}

class TfrmPendaftaranUlang2 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPendaftaranUlang2(TfrmPendaftaranUlang *owner);

    plat::ColumnComboBox *cmbTagihan;
    QLineEdit *edtTagihan;
    QCheckBox *isTagihanAktif;
    QPushButton *Button1;
    QPushButton *Button2;

    void FormCreate();
    void Button1Click();
    void Button2Click() { reject(); }

private:
    TfrmPendaftaranUlang *m_owner;
    FormInstance<TfrmPendaftaranUlang2> m_instance;
};

extern TfrmPendaftaranUlang2 *frmPendaftaranUlang2;
