#pragma once
#include "core/refbrowse.h"

class QComboBox;

// Scholarship funds, listed for one donor or for one academic period; the list waits for a
// choice (or "&Browse") and reloads after each save.
class TfrmBeasiswa : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmBeasiswa(QWidget *parent = nullptr);

    QComboBox *cmbFilter;
    plat::ColumnComboBox *cmbDonor;
    QComboBox *cmbThakad;
    QComboBox *cmbSemester;
    QPushButton *btnBrowse;

    void FormCreate() override;
    void cmbFilterClick();
    void cmbDonorClick() { LoadGrid(); }
    void btnBrowseClick() { LoadGrid(); }
    void LoadScholarships() { LoadGrid(); }
    void LoadGrid() override;

    bool ByDonor() const;

protected:
    TRefEdit *NewDialog() override;
    QString ListSql() const override;
    void BindListParams(plat::Query &q) override;

private:
    FormInstance<TfrmBeasiswa> m_instance;
};

extern TfrmBeasiswa *frmBeasiswa;
