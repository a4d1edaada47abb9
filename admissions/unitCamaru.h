#pragma once
#include "admissions/camarulist.h"

class QCheckBox;
class QSplitter;
class TCamaruScores;

// The admission office's list of applicants: add and edit through the entry dialog, delete
// while the applicant has no NIM, the applicant's test scores beside the list, and the
// form-fee receipts of the ticked rows.
class TfrmCamaru : public TCamaruList {
    Q_OBJECT
public:
    enum Col {
        TickCol = 2, FormNumberCol = 3, NimCol = 4, NameCol = 5, ProgrammeCol = 6, PriceCol = 14,
        PasswordCol = 16
    };

    explicit TfrmCamaru(QWidget *parent = nullptr);

    QCheckBox *cekNilai;
    QPushButton *btnCetak;

    void FormCreate() override;
    void LoadGrid() override;
    void cekNilaiClick();
    void GridClick();
    void GridKeyDown(int key) override;
    void btnCetakClick();
    void LoadScores();

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmCamaru> m_instance;
};

extern TfrmCamaru *frmCamaru;
