#pragma once
// "Tagihan Camaru": an applicant found by form number and intake, his re-registration bills
// under his test number; a double-click (or Enter) on a bill opens "Edit Data Tagihan", which
// marks it paid or takes the payment back.

#include "admissions/applicantheader.h"
#include "core/forminstance.h"
#include "platform/stringgrid.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

class TfrmEditTagihanCamaru : public QWidget {
    Q_OBJECT
public:
    enum Col { NoCol, IdCol, TypeCol, DateCol, RefCol, AmountCol, PaidCol, ReceiptCol, AccountCol, UserCol, PcCol,
               ColCount };

    explicit TfrmEditTagihanCamaru(QWidget *parent = nullptr);

    QLineEdit *edtCariFormulir;
    QPushButton *btnCari;
    TApplicantHeader *Header;
    plat::StringGrid *Grid;

    void FormCreate();
    void edtCariFormulirChange();
    void edtCariFormulirExit();
    void btnCariClick() { FindApplicant(); }
    void FindApplicant();
    void LoadBills();
    void ResetGrid();
    void GridDblClick() { GridKeyDown(Qt::Key_Return); }
    void GridKeyDown(int key);
    void FormClose() { close(); }

    // The bill of the grid's current row; empty on the empty list.
    QString CurrentBillId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormInstance<TfrmEditTagihanCamaru> m_instance;
};

extern TfrmEditTagihanCamaru *frmEditTagihanCamaru;
