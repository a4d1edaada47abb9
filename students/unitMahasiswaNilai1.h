#pragma once
#include "core/forminstance.h"
#include "ui_unitMahasiswaNilai1.h"

#include <QDialog>

class TfrmMahasiswaNilai;

// Which grades of the list's current student to view: one period's or the cumulative ones.
// It stays open for another choice until "&Keluar".
class TfrmMahasiswaNilai1 : public QDialog, public Ui::TfrmMahasiswaNilai1 {
    Q_OBJECT
public:
    explicit TfrmMahasiswaNilai1(TfrmMahasiswaNilai *list);

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void cmbPerkuliahanClick();  // any of the three period lists

    TfrmMahasiswaNilai *List() const { return m_list; }

private:
    TfrmMahasiswaNilai *m_list;
    FormInstance<TfrmMahasiswaNilai1> m_instance;
};

extern TfrmMahasiswaNilai1 *frmMahasiswaNilai1;
