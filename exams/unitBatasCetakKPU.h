#pragma once
#include "core/forminstance.h"
#include "ui_unitBatasCetakKPU.h"

#include <QDialog>

// The days within which the exam cards of a period, exam kind and programme may be printed,
// and the list of every stored window of the chosen exam kind and programme.
class TfrmBatasCetakKPU : public QDialog, public Ui::TfrmBatasCetakKPU {
    Q_OBJECT
public:
    explicit TfrmBatasCetakKPU(QWidget *parent = nullptr);

    void FormCreate();
    void cmbClick() { LoadWindow(); }  // every combo
    void btnUpdateClick();
    void btnKeluarClick() { close(); }

    void LoadWindow();
    void LoadList();
    void SaveWindow();

private:
    FormInstance<TfrmBatasCetakKPU> m_instance;
};

extern TfrmBatasCetakKPU *frmBatasCetakKPU;
