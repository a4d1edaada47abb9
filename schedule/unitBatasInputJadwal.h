#pragma once
#include "core/forminstance.h"
#include "ui_unitBatasInputJadwal.h"

#include <QDialog>

// The change window of one period and programme: the days on which the schedule window lets
// schedules be added and changed. Shows the stored window and who stored it, saves new dates
// through the server and lists every period's window of the programme.
class TfrmBatasInputJadwal : public QDialog, public Ui::TfrmBatasInputJadwal {
    Q_OBJECT
public:
    explicit TfrmBatasInputJadwal(QWidget *parent = nullptr);

    void FormCreate();
    void cmbClick() { LoadWindow(); }  // programme, year, semester and lecture kind
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

    void LoadWindow();
    void SaveWindow();
    void LoadWindowList();
    void InitWindowGrid();

private:
    FormInstance<TfrmBatasInputJadwal> m_instance;
};

extern TfrmBatasInputJadwal *frmBatasInputJadwal;
