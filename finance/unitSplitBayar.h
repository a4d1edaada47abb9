#pragma once
// Divides one paid ledger line into parts of their own period, instalment and amount (one bank
// payment that covered several instalments). The parts are staged and the server turns the
// line into them at once; the programme's UKT tariffs are shown beside them for reference.

#include "core/forminstance.h"
#include "finance/periodchoices.h"
#include "ui_unitSplitBayar.h"

#include <QDialog>

#include <functional>

// What the ledger hands the split dialog: the paid line (the ledger's current row), the
// student's programme, cohort and class list for the reference tariffs, and what to run once
// the server has split the line (the ledger reloads).
struct SplitPaymentScope {
    QString lineId;
    QString progdiId, angkatan, daftarkelasId;  // no programme: no tariffs shown
    std::function<void()> split;
};

class TfrmSplitBayar : public QDialog, public Ui::TfrmSplitBayar {
    Q_OBJECT
public:
    enum Column { ColNo, ColThakad, ColSemester, ColPerkuliahan, ColTahap, ColJumlah, ColCount };

    explicit TfrmSplitBayar(SplitPaymentScope scope, QWidget *parent = nullptr);
    ~TfrmSplitBayar() override;

    void FormCreate();
    void btnTambahClick();
    void GridKeyDown(int key);
    void btnProsesClick();

    void LoadPayment();
    void SetupGrid();
    void FillInstalments();
    void UpdateDifference();
    void SetupTariffGrid();
    void LoadTariffs();

    // The paid line being split (the ledger's current row when the dialog was made).
    QString LineId() const { return m_scope.lineId; }
    // Paid total less the parts, in whole rupiah.
    qint64 Difference() const { return m_difference; }
    // Rows of the parts grid that hold a part.
    int PartCount() const;

private:
    void numberParts();
    SplitPaymentScope m_scope;
    qint64 m_difference = 0;
    PeriodChoices m_period{};
    FormInstance<TfrmSplitBayar> m_instance;
};

extern TfrmSplitBayar *frmSplitBayar;
