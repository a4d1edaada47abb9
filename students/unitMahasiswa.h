#pragma once
#include "students/studentlist.h"

// The academic office's entry to the student record: the students of a programme, class list
// and intake, with the biodata editor for adding and editing and Delete for removing one.
class TfrmMahasiswa : public TStudentList {
    Q_OBJECT
public:
    explicit TfrmMahasiswa(QWidget *parent = nullptr);

    QPushButton *btnPreview;  // carried by the form, never shown

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmMahasiswa> m_instance;
};

extern TfrmMahasiswa *frmMahasiswa;
