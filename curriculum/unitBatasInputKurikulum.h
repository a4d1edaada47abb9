#pragma once
#include "core/refform.h"
#include "ui_unitBatasInputKurikulum.h"

#include <QDialog>

// Each programme's curriculum input window: the days on which courses may be added and the
// code, credits and year of existing courses changed.
class TfrmBatasInputKurikulum : public QDialog, public Ui::TfrmBatasInputKurikulum {
    Q_OBJECT
public:
    explicit TfrmBatasInputKurikulum(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJurusanClick() { LoadProgdiWindow(); }
    void btnSimpanClick() { SaveWindow(); }
    void btnKeluarClick() { reject(); }

    void LoadProgdiWindow();
    void SaveWindow();
    void LoadWindowList();
    void InitGrid();

private:
    FormInstance<TfrmBatasInputKurikulum> m_instance;
};

extern TfrmBatasInputKurikulum *frmBatasInputKurikulum;
