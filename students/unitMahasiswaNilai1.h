#pragma once
#include "core/forminstance.h"
#include "students/unitMahasiswaNilai2.h"
#include "ui_unitMahasiswaNilai1.h"

#include <QDialog>

// Which grades of the list's current student to view: one period's or the cumulative ones.
// It stays open for another choice until "&Keluar".
class TfrmMahasiswaNilai1 : public QDialog, public Ui::TfrmMahasiswaNilai1 {
    Q_OBJECT
public:
    TfrmMahasiswaNilai1(GradesStudent student, QWidget *parent);

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void cmbPerkuliahanClick();  // any of the three period lists

private:
    GradesStudent m_student;
    FormInstance<TfrmMahasiswaNilai1> m_instance;
};

extern TfrmMahasiswaNilai1 *frmMahasiswaNilai1;
