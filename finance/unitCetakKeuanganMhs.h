#pragma once
// Payment receipts of one student and one period. For the regular lecture kind the operator
// types the payment and prints the regular receipt with the amount in words; for the short
// and make-up kinds the credit-fee (UKV) payments of the period are ticked and printed in
// TfrmCetakKeuanganMhs1. Nothing is written to the database.

#include "core/forminstance.h"
#include "finance/periodchoices.h"
#include "lookup/lookupregistry.h"
#include "ui_unitCetakKeuanganMhs.h"

#include <QWidget>

struct CreditFeeReceiptScope;

class TfrmCetakKeuanganMhs : public QWidget, public Ui::TfrmCetakKeuanganMhs {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColTanggal, ColKuitansi, ColUraian, ColDebet, ColKredit, ColCount };

    explicit TfrmCetakKeuanganMhs(QWidget *parent = nullptr);
    ~TfrmCetakKeuanganMhs() override;

    QLabel *Image1 = nullptr;

    void FormCreate();
    void edtNIMChange() { ClearStudent(); }
    void edtNIMKeyPress(int key);
    void btnBrowseMhsClick();
    void cmbJurusanClick() { ClearStudent(); }
    void cmbThakadClick() { LoadLedger(); }
    void cmbPerkuliahanClick();
    void btnCetakClick();
    void BitBtn2Click() { close(); }

    void SetupGrid();
    void LoadStudent();
    void ClearStudent();
    void LoadLedger();
    void PrintRegularReceipt();

    // The loaded student's id (the hint of "N a m a"); empty while none is loaded.
    QString StudentId() const;
    // The student's semester-system code (the hint of "Prog. Perkuliahan").
    QString SemesterSystem() const;
    const PeriodChoices &Period() const { return m_period; }
    bool IsRegular() const { return cmbPerkuliahan->currentIndex() == 0; }
    // What the credit-fee dialog is handed: this form's student and period.
    CreditFeeReceiptScope CreditFeeScope() const;

private:
    PeriodChoices m_period{};
    FormInstance<TfrmCetakKeuanganMhs> m_instance;
    LookupTargets m_lookups;
};

extern TfrmCetakKeuanganMhs *frmCetakKeuanganMhs;
