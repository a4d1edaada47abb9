#pragma once
#include "core/forminstance.h"
#include "ui_unitPeriodeAktifEDOM.h"

#include <QDialog>

// The one period in which students fill in the lecturer evaluation (the students' front end
// reads it).
class TfrmPeriodeAktifEDOM : public QDialog, public Ui::TfrmPeriodeAktifEDOM {
    Q_OBJECT
public:
    explicit TfrmPeriodeAktifEDOM(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJenisClick();
    void LoadPeriod();
    void SavePeriod();
    void btnSimpanClick() { SavePeriod(); }
    void btnKeluarClick() { reject(); }

private:
    FormInstance<TfrmPeriodeAktifEDOM> m_instance;
};

extern TfrmPeriodeAktifEDOM *frmPeriodeAktifEDOM;
