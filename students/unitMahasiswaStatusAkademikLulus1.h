#pragma once
// Graduation of the student chosen in the graduation window: the period's status 3 and the
// graduation columns of the student record.

#include "core/forminstance.h"
#include "ui_unitMahasiswaStatusAkademikLulus1.h"

#include <QDialog>

class TfrmMahasiswaStatusAkademikLulus;

class TfrmMahasiswaStatusAkademikLulus1 : public QDialog, public Ui::TfrmMahasiswaStatusAkademikLulus1 {
    Q_OBJECT
public:
    explicit TfrmMahasiswaStatusAkademikLulus1(TfrmMahasiswaStatusAkademikLulus *owner);

    void FormCreate();
    void LoadGraduation();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void cekTglLulusClick() { edtTglLulus->setVisible(!cekTglLulus->isChecked()); }
    void cekTglSKClick() { edtTglSK->setVisible(!cekTglSK->isChecked()); }

private:
    TfrmMahasiswaStatusAkademikLulus *m_owner;
    FormInstance<TfrmMahasiswaStatusAkademikLulus1> m_instance;
};

extern TfrmMahasiswaStatusAkademikLulus1 *frmMahasiswaStatusAkademikLulus1;
