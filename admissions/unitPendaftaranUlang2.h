#pragma once
// "Entri Tagihan Camaru Manual": a bill of any type entered by hand for the applicant the
// re-registration window holds; the database gives it his test number, intake period and the
// next instalment of its type. The opening's key is the applicant; its saved() runs after the
// bill is stored (the window shows the applicant again).

#include "core/editoropening.h"
#include "core/forminstance.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace plat {
class ColumnComboBox;
}

class TfrmPendaftaranUlang2 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPendaftaranUlang2(EditorOpening opening, QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbTagihan;
    QLineEdit *edtTagihan;
    QCheckBox *isTagihanAktif;
    QPushButton *Button1;
    QPushButton *Button2;

    void FormCreate();
    void Button1Click();
    void Button2Click() { reject(); }

private:
    EditorOpening m_opening;
    FormInstance<TfrmPendaftaranUlang2> m_instance;
};

extern TfrmPendaftaranUlang2 *frmPendaftaranUlang2;
