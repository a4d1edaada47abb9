#pragma once
// Graduation of the student chosen in the graduation window: the period's status 3 and the
// graduation columns of the student record. The opening's filter key is the student; saved()
// runs after a write (the window reloads the history).

#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitMahasiswaStatusAkademikLulus1.h"

#include <QDialog>

class TfrmMahasiswaStatusAkademikLulus1 : public QDialog, public Ui::TfrmMahasiswaStatusAkademikLulus1 {
    Q_OBJECT
public:
    TfrmMahasiswaStatusAkademikLulus1(EditorOpening opening, QString semesterSystem, QWidget *parent);

    void FormCreate();
    void LoadGraduation();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void cekTglLulusClick() { edtTglLulus->setVisible(!cekTglLulus->isChecked()); }
    void cekTglSKClick() { edtTglSK->setVisible(!cekTglSK->isChecked()); }

private:
    EditorOpening m_opening;
    QString m_semesterSystem;
    FormInstance<TfrmMahasiswaStatusAkademikLulus1> m_instance;
};

extern TfrmMahasiswaStatusAkademikLulus1 *frmMahasiswaStatusAkademikLulus1;
