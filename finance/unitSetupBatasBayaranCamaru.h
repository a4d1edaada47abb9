#pragma once
// The applicants' two payment windows at the bank gateway (form fee, re-registration), kept in
// a table of one row; each group saves by itself and reads the other group back.

#include "core/forminstance.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTimeEdit;

class TfrmBatasPeriodeBayarCamaru : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatasPeriodeBayarCamaru(QWidget *parent = nullptr);
    ~TfrmBatasPeriodeBayarCamaru() override;

    QDateEdit *edtTglMulai;
    QTimeEdit *edtJam1;
    QDateEdit *edtTglTutup;
    QTimeEdit *edtJam2;
    QPushButton *btnSimpan;
    QDateEdit *edtAwalHer;
    QTimeEdit *edtAwalHerJam;
    QDateEdit *edtAkhirHer;
    QTimeEdit *edtAkhirHerJam;
    QPushButton *btnProsesHer;

    void FormCreate();
    void btnSimpanClick();
    void btnProsesHerClick();
    void LoadFormFeeWindow();
    void LoadReRegistrationWindow();

private:
    FormInstance<TfrmBatasPeriodeBayarCamaru> m_instance;
};

extern TfrmBatasPeriodeBayarCamaru *frmBatasPeriodeBayarCamaru;
