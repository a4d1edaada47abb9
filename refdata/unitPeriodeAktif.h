#pragma once
#include "core/refform.h"
#include "ui_unitPeriodeAktif.h"

#include <QDialog>

class QComboBox;
namespace plat {
class ColumnComboBox;
class Query;
}

// What both period forms share: the semester systems, the academic years and the lecture
// kinds to choose from, and a stored period shown in those choices.
void FillPeriodChoices(plat::ColumnComboBox *jenis, QComboBox *angkatan, QComboBox *perkuliahan);
void ShowStoredPeriod(const plat::Query &q, QComboBox *angkatan, QComboBox *perkuliahan,
                      plat::ColumnComboBox *semester);

// The active period of each semester system, which the login and the period selectors read.
class TfrmPeriodeAktif : public QDialog, public Ui::TfrmPeriodeAktif {
    Q_OBJECT
public:
    explicit TfrmPeriodeAktif(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJenisClick();
    void btnSimpanClick() { SavePeriod(); }
    void btnKeluarClick() { reject(); }
    void LoadPeriod();
    void SavePeriod();

private:
    FormInstance<TfrmPeriodeAktif> m_instance;
};

extern TfrmPeriodeAktif *frmPeriodeAktif;
