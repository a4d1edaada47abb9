/*
 * Declares the dialog that looks up one student and changes his tariff cohort, with the buttons
 * forwarding to FindStudent's and SaveTariffCohort's side of the work.
 */
#pragma once
// Sets the cohort whose tariffs apply to one student.

#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "ui_unitGantiAngkatanTarif.h"

#include <QDialog>

class TfrmGantiAngkatanTarif : public QDialog, public Ui::TfrmGantiAngkatanTarif {
    Q_OBJECT
public:
    explicit TfrmGantiAngkatanTarif(QWidget *parent = nullptr);
    ~TfrmGantiAngkatanTarif() override;

    // Starts with empty fields and saving disabled, the state before a student is found.
    void FormCreate() { ClearStudent(); }
    void edtNIMKeyPress(int key);
    void edtNIMChange();
    void btnSearchClick();
    void btnSimpanClick() { SaveTariffCohort(); }
    void btnKeluarClick() { close(); }
    void FindStudent();
    void SaveTariffCohort();
    void ClearStudent();

private:
    FormInstance<TfrmGantiAngkatanTarif> m_instance;
    LookupTargets m_lookups;
};

extern TfrmGantiAngkatanTarif *frmGantiAngkatanTarif;
