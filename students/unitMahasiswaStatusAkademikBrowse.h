/*
 * Declares a window that inherits search, photo and grid from the base class and adds only a
 * constructor and its instance member.
 */
#pragma once
// The student's status history, read only.

#include "core/forminstance.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

class TfrmMahasiswaStatusAkademikBrowse : public TMahasiswaStatusAkademikBase {
    Q_OBJECT
public:
    explicit TfrmMahasiswaStatusAkademikBrowse(QWidget *parent = nullptr);

private:
    FormInstance<TfrmMahasiswaStatusAkademikBrowse> m_instance;
};

extern TfrmMahasiswaStatusAkademikBrowse *frmMahasiswaStatusAkademikBrowse;
