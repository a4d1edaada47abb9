#pragma once
#include "core/forminstance.h"
#include "ui_unitCamaruCetakKartuUjian.h"

#include <QDialog>

// One applicant takes the admission test or is exempt from it: the decision is recorded in the
// applicant's row (an exemption accepts at once) and the test card or the exemption letter is
// printed.
class TfrmCamaruCetakKartuUjian : public QDialog, public Ui::TfrmCamaruCetakKartuUjian {
    Q_OBJECT
public:
    explicit TfrmCamaruCetakKartuUjian(QWidget *parent = nullptr);

    void FormCreate();
    void edtCariFormulirChange();
    void btnCariClick();
    void rbBebasClick() { GrpUjian->setVisible(rbUjian->isChecked()); }
    void rbUjianClick() { GrpUjian->setVisible(rbUjian->isChecked()); }
    void btnCetakClick();
    void btnKeluarClick() { reject(); }

    // The found applicant's id (hint of lblNoFormulir); empty before a search succeeds.
    QString ApplicantId() const;

private:
    FormInstance<TfrmCamaruCetakKartuUjian> m_instance;
};

extern TfrmCamaruCetakKartuUjian *frmCamaruCetakKartuUjian;
