#pragma once
// The gateway's paid payments of a range of bank dates beside what the system expects for
// each (red where the two differ, but for 2-character payment numbers), a sum row, and the
// lines of a payment chosen by a double-click. Reads only.

#include "core/forminstance.h"
#include "ui_unitBrowsePembayaranH2H.h"

#include <QWidget>

class TfrmBrowsePembayaranH2H : public QWidget, public Ui::TfrmBrowsePembayaranH2H {
    Q_OBJECT
public:
    enum Column {
        ColNo, ColProgdi, ColNama, ColId, ColTagihan, ColWaktu, ColNomor, ColJurnal, ColWaktuBank,
        ColBayar = 12, ColTarvesk = 13, ColBillref = 17, ColKeyVal3 = 22, ColKeterangan = 25, ColCount = 26
    };

    explicit TfrmBrowsePembayaranH2H(QWidget *parent = nullptr);
    ~TfrmBrowsePembayaranH2H() override;

    QLabel *Image1 = nullptr;

    void FormCreate();
    void btnBrowseClick() { LoadPayments(); }
    void edtTanggal1Change();
    void GridDblClickCell();
    void BitBtn1Click();
    void BitBtn2Click();
    void btnKeluarClick() { close(); }
    void GridClickSort();

    void ResetGrid();
    void ResetLineGrid();
    void LoadPayments();
    void LoadPaymentLines();

    // The row after the payments holding the two sums; -1 while the list is empty.
    int SumRow() const;
    qint64 SumPaid() const { return m_sumPaid; }
    qint64 SumExpected() const { return m_sumExpected; }

private:
    void writeSumRow(int row);
    qint64 m_sumPaid = 0;
    qint64 m_sumExpected = 0;
    FormInstance<TfrmBrowsePembayaranH2H> m_instance;
};

extern TfrmBrowsePembayaranH2H *frmBrowsePembayaranH2H;
