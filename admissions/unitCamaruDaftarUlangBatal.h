#pragma once
#include "admissions/reregistrationdialog.h"
#include "core/forminstance.h"

// "Batal Daftar Ulang Camaru": undoes the re-registration of an applicant who has a NIM.
class TfrmCamaruDaftarUlangBatal : public TReRegistrationDialog {
    Q_OBJECT
public:
    explicit TfrmCamaruDaftarUlangBatal(QWidget *parent = nullptr);

private:
    FormInstance<TfrmCamaruDaftarUlangBatal> m_instance;
};

extern TfrmCamaruDaftarUlangBatal *frmCamaruDaftarUlangBatal;
