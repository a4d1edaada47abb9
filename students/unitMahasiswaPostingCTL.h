#pragma once
// Posts leave without notice for the running period, institution-wide, after one confirmation.

#include "core/forminstance.h"
#include "ui_unitMahasiswaPostingCTL.h"

#include <QDialog>

class TfrmMahasiswaPostingCTL : public QDialog, public Ui::TfrmMahasiswaPostingCTL {
    Q_OBJECT
public:
    explicit TfrmMahasiswaPostingCTL(QWidget *parent = nullptr);

    void FormCreate();
    void btnProsesClick();
    void btnKeluarClick() { reject(); }

private:
    FormInstance<TfrmMahasiswaPostingCTL> m_instance;
};

extern TfrmMahasiswaPostingCTL *frmMahasiswaPostingCTL;
