#pragma once
// The status of one period of the student chosen in the edit window: a new period, or the
// status of the opened row (whose period stays as it is).

#include "core/forminstance.h"
#include "ui_unitMahasiswaStatusAkademik1.h"

#include <QDialog>

class TfrmMahasiswaStatusAkademik;

class TfrmMahasiswaStatusAkademik1 : public QDialog, public Ui::TfrmMahasiswaStatusAkademik1 {
    Q_OBJECT
public:
    explicit TfrmMahasiswaStatusAkademik1(TfrmMahasiswaStatusAkademik *owner);

    void FormCreate();
    void LoadHistoryRow();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

private:
    TfrmMahasiswaStatusAkademik *m_owner;
    QString m_rowId;         // edit mode: the opened row
    bool m_rowGone = false;  // edit mode: the row was deleted meanwhile
    FormInstance<TfrmMahasiswaStatusAkademik1> m_instance;
};

extern TfrmMahasiswaStatusAkademik1 *frmMahasiswaStatusAkademik1;
