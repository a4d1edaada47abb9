#pragma once
#include "core/refbrowse.h"

class QComboBox;

// The awards of one scholarship fund, chosen by period; awards are given (again) through the
// dialog or deleted, never edited here.
class TfrmPenerimaBeasiswa : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPenerimaBeasiswa(QWidget *parent = nullptr);

    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    plat::ColumnComboBox *cmbBeasiswa;
    QPushButton *btnBrowse;

    void FormCreate() override;
    void cmbThakadClick();
    void cmbBeasiswaClick() { LoadGrid(); }
    void btnBrowseClick() { LoadGrid(); }

protected:
    TRefEdit *NewDialog() override;
    void OpenRow() override {}

private:
    FormInstance<TfrmPenerimaBeasiswa> m_instance;
};

extern TfrmPenerimaBeasiswa *frmPenerimaBeasiswa;
