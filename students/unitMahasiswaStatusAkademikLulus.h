#pragma once
// The student's status history with the graduation entry.

#include "core/forminstance.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

class TfrmMahasiswaStatusAkademikLulus : public TMahasiswaStatusAkademikBase {
    Q_OBJECT
public:
    explicit TfrmMahasiswaStatusAkademikLulus(QWidget *parent = nullptr);

    QPushButton *btnProses;  // "&Proses Kelulusan"

    void btnProsesClick();

private:
    FormInstance<TfrmMahasiswaStatusAkademikLulus> m_instance;
};

extern TfrmMahasiswaStatusAkademikLulus *frmMahasiswaStatusAkademikLulus;
