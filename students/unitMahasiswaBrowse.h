#pragma once
#include "students/studentsearch.h"

// Any staff member finds students of the whole institution by part of the NIM or the name and
// opens the read-only detail of one.
class TfrmMahasiswaBrowse : public TStudentSearch {
    Q_OBJECT
public:
    explicit TfrmMahasiswaBrowse(QWidget *parent = nullptr);

    void FormCreate() override;

protected:
    TRefEdit *NewDialog() override { return nullptr; }  // rows open the detail window instead
    void OpenRow() override;

private:
    FormInstance<TfrmMahasiswaBrowse> m_instance;
};

extern TfrmMahasiswaBrowse *frmMahasiswaBrowse;
