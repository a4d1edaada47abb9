#pragma once
// Posting of one finance type's default bill (older fee rules) for the ticked students of a
// programme, class list and entry year: the server makes each bill from the tariff field's
// amount. The list shows the type's bill, the credits taken and the previous semester's bill
// and credits; the ticked students' unpaid bills of the type in the period can be removed.

#include "core/forminstance.h"
#include "finance/billposting.h"

class TfrmTagihanDefault : public TBillPosting {
    Q_OBJECT
public:
    enum Column {
        ColNo, ColIdMhs, ColCek, ColNim, ColNama, ColAngkatanTarif, ColStatus, ColTagihan, ColSks, ColTotal,
        ColBayar, ColTagihanLalu, ColSksLalu, ColReduksi
    };

    explicit TfrmTagihanDefault(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJenis;
    QLabel *lblKeterangan;

    void FormCreate() override;
    void btnBrowseClick() override { LoadStudents(); }
    void btnPostingClick() override { PostBills(); }
    void cekAllClick() override;
    void cmbJenisClick();

    void ResetGrid() override;
    void ReadTariff();
    void LoadStudents();
    void PostBills();

    // The semester before the chosen one: the year text and the semester number.
    static std::pair<QString, int> PreviousPeriod(const QString &thakad, int semesterPosition);

protected:
    void DeleteUnpaidBills() override;

private:
    FormInstance<TfrmTagihanDefault> m_instance;
};

extern TfrmTagihanDefault *frmTagihanDefault;
