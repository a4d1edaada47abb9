#pragma once
// The student lookup: search by NIM or name, or list one programme; the pick writes into the
// field registered for the student caller code.

#include "lookup/searchdialog.h"

class TfrmSearchMahasiswa;
extern TfrmSearchMahasiswa *frmSearchMahasiswa;

class TfrmSearchMahasiswa : public lookup::PersonSearchDialog {
    Q_OBJECT
public:
    explicit TfrmSearchMahasiswa(QWidget *parent = nullptr);

private:
    FormInstance<TfrmSearchMahasiswa> m_instance{frmSearchMahasiswa, this};
};
