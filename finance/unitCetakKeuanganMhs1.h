#pragma once
// The credit-fee (UKV) payments of the receipts form's student and period, ticked for one
// receipt with their total in words. The student and period are handed over by the form.

#include "core/academicperiod.h"
#include "core/forminstance.h"
#include "ui_unitCetakKeuanganMhs1.h"

#include <QDialog>

// What the receipts form hands its credit-fee dialog: its loaded student (id, name, NIM,
// programme), his semester system and the chosen period.
struct CreditFeeReceiptScope {
    QString studentId, semesterSystem, nama, nim, jurusan;
    AcademicPeriod period;
};

class TfrmCetakKeuanganMhs1 : public QDialog, public Ui::TfrmCetakKeuanganMhs1 {
    Q_OBJECT
public:
    enum Column { ColCetak, ColId, ColTanggal, ColUraian, ColSaldo, ColKeterangan, ColCount };

    explicit TfrmCetakKeuanganMhs1(CreditFeeReceiptScope scope, QWidget *parent = nullptr);
    ~TfrmCetakKeuanganMhs1() override;

    void FormCreate();
    void cekAllClick();
    void btnCetakClick();
    void BitBtn2Click() { close(); }
    bool GridCanEditCell(int col, int row) const;

    void SetupGrid();
    void LoadPayments();
    void PrintCreditFeeReceipt();

    // The ticked total of the last print, in whole rupiah.
    qint64 TickedTotal() const { return m_total; }

private:
    CreditFeeReceiptScope m_scope;
    qint64 m_total = 0;
    FormInstance<TfrmCetakKeuanganMhs1> m_instance;
};

extern TfrmCetakKeuanganMhs1 *frmCetakKeuanganMhs1;
