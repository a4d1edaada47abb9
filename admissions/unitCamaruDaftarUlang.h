#pragma once
#include "admissions/reregistrationdialog.h"
#include "core/forminstance.h"

// "Daftar Ulang Camaru": an accepted applicant without a NIM becomes a student.
class TfrmCamaruDaftarUlang : public TReRegistrationDialog {
    Q_OBJECT
public:
    explicit TfrmCamaruDaftarUlang(QWidget *parent = nullptr);

private:
    FormInstance<TfrmCamaruDaftarUlang> m_instance;
};

extern TfrmCamaruDaftarUlang *frmCamaruDaftarUlang;

// The confirmation of a re-registration (shared with the full re-registration window).
extern const QString kReRegistrationConfirmation;
extern const QString kReRegistrationCall;
