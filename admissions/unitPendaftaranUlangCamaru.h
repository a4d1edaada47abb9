#pragma once
// "Form Pendaftaran Ulang Camaru": one screen for an applicant's re-registration. The applicant
// found by form number or test number; his bills under his test number (unpaid ones deleted
// with Del, new ones entered by hand) and what the bank gateway holds for his payment number;
// and the re-registration call itself.

#include "admissions/applicantheader.h"
#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmPendaftaranUlang : public QDialog {
    Q_OBJECT
public:
    enum BillCol { BNoCol, BIdCol, BDateCol, BTypeCol, BTahapCol, BAmountCol, BPaidDateCol, BAccountCol, BReceiptCol,
                   BPeriodCol, BActiveCol, BColCount };

    explicit TfrmPendaftaranUlang(QWidget *parent = nullptr);

    QLineEdit *edtNoFormulir;
    QPushButton *btnOK;
    QPushButton *btnResetData;
    QPushButton *btnRefreshData;
    QTabWidget *PageControl1;
    QWidget *TabKewajiban;
    QWidget *TabBiodata;
    plat::StringGrid *GridBayar;
    plat::StringGrid *GridHost;
    QPushButton *btnEntriManualTagihan;
    TApplicantHeader *Header;
    QPushButton *btnProses;

    void FormCreate();
    void btnOKClick();
    void edtNoFormulirChange() { ClearApplicant(); }
    void btnRefreshDataClick();
    void btnResetDataClick();
    void ClearApplicant();
    void FindApplicant();
    void LoadBills();
    void LoadHostBills();
    void ResetBillGrid();
    void ResetHostGrid();
    bool IsAlreadyStudent() const { return Header->IsAlreadyStudent(); }
    void GridBayarKeyDown(int key);
    void btnEntriManualTagihanClick();
    void btnProsesClick();

    // The applicant whose data are shown; empty when none.
    QString HeldId() const { return Header->HeldId(); }

private:
    // Whether the applicant last searched is accepted (the manual entry refuses one who is not).
    bool m_accepted = false;
    FormInstance<TfrmPendaftaranUlang> m_instance;
};

extern TfrmPendaftaranUlang *frmPendaftaranUlang;
