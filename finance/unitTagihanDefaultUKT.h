#pragma once
// Posting of a cohort's UKT instalment bills: the students of a programme, class list and entry
// year with the instalment's bill in the period; the ticked students without one get it, at the
// tariff field's amount, through the server's posting; the ticked students' unpaid bills of the
// instalment can be removed.

#include "core/forminstance.h"
#include "finance/billposting.h"

class TfrmTagihanDefaultUKT : public TBillPosting {
    Q_OBJECT
public:
    enum Column {
        ColNo, ColIdMhs, ColCek, ColNim, ColNama, ColAngkatan, ColCicilan, ColTotal, ColBayar, ColKelompok, ColStatus
    };

    explicit TfrmTagihanDefaultUKT(QWidget *parent = nullptr);

    QComboBox *cmbTahap;

    void FormCreate() override;
    void btnBrowseClick() override;
    void btnPostingClick() override { PostBills(); }
    void cmbTahapClick();

    void FillInstalments();
    void ReadTariff();
    void LoadStudents();
    void PostBills();

protected:
    void DeleteUnpaidBills() override;

private:
    FormInstance<TfrmTagihanDefaultUKT> m_instance;
};

extern TfrmTagihanDefaultUKT *frmTagihanDefaultUKT;
