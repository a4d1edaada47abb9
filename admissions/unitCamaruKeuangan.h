#pragma once
#include "admissions/camarulist.h"
#include "core/forminstance.h"

#include <functional>

class QCheckBox;

// "Posting Tagihan Daftar Ulang Camaru": the accepted applicants of one intake, programme and
// class list with their re-registration bill; the ticked ones without a NIM get the typed
// amount posted, or their open bill removed.
class TfrmCamaruKeuangan : public TCamaruList {
    Q_OBJECT
public:
    enum Col { TickCol = 2, FormNumberCol = 3, PriceCol = 4, UktCol = 8, ReRegisteredCol = 9, NimCol = 10,
               NameCol = 11, ProgrammeCol = 12, PathCol = 13 };

    explicit TfrmCamaruKeuangan(QWidget *parent = nullptr);

    QLineEdit *edtJumlah;
    QCheckBox *cekAll;
    QPushButton *btnSimpan;
    QPushButton *BitBtn1;
    QPushButton *Button1;

    void FormCreate() override;
    void LoadGrid() override;
    void cekAllClick();
    void btnSimpanClick();
    void BitBtn1Click();
    void Button1Click();
    bool GridCanEditCell(int col, int row) const;

protected:
    void FillClassLists() override;
    void FillProgrammes() override;
    QString ListSql() const override;
    TRefEdit *NewDialog() override { return nullptr; }

private:
    // Brings each applicant row into view in turn and runs onTicked on the ticked ones without NIM.
    void forEachRowInView(const std::function<void(int row)> &onTicked);
    FormInstance<TfrmCamaruKeuangan> m_instance;
};

extern TfrmCamaruKeuangan *frmCamaruKeuangan;
