#pragma once
// The student's status history with add, edit and delete of a period's status.

#include "core/editoropening.h"
#include "core/forminstance.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

class TfrmMahasiswaStatusAkademik : public TMahasiswaStatusAkademikBase {
    Q_OBJECT
public:
    explicit TfrmMahasiswaStatusAkademik(QWidget *parent = nullptr);

    QPushButton *btnTagihan;  // "&Tambah"
    QLabel *lblKeterangan;

    void btnTagihanClick();
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);

private:
    void openDialog(FormMode mode);
    FormInstance<TfrmMahasiswaStatusAkademik> m_instance;
};

extern TfrmMahasiswaStatusAkademik *frmMahasiswaStatusAkademik;
