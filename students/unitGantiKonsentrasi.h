/*
 * Declares the dialog that finds a single student and changes his specialisation; edtCari's
 * handlers and the buttons lead into the methods below.
 */
#pragma once
// Changes one student's specialisation to another of his programme and curriculum year.

#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "ui_unitGantiKonsentrasi.h"

#include <QDialog>

class TfrmGantiKonsentrasi : public QDialog, public Ui::TfrmGantiKonsentrasi {
    Q_OBJECT
public:
    explicit TfrmGantiKonsentrasi(QWidget *parent = nullptr);

    void FormCreate();
    void edtCariChange();
    void edtCariKeyPress(int key);
    void btnCariClick();
    void SpeedButton1Click();
    void btnProsesClick();
    // btnProsesClick writes straight to the database, so closing with reject() takes back nothing
    // already stored.
    void btnKeluarClick() { reject(); }

private:
    FormInstance<TfrmGantiKonsentrasi> m_instance;
    LookupTargets m_lookups;
};

extern TfrmGantiKonsentrasi *frmGantiKonsentrasi;
