#pragma once
#include "core/forminstance.h"
#include "ui_unitPeriodeAktifEDOM.h"

#include <QDialog>

class QComboBox;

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

// The result screens' year, odd/even and lecture-kind lists start on the answering period: the
// answers a newcomer looks for first. A period the lists cannot show leaves them as filled.
void SelectAnsweringPeriod(QComboBox *year, QComboBox *semester, QComboBox *lectureKind);
