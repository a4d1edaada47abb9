#pragma once
#include "core/refbrowse.h"

class QComboBox;

// Specialisations of the programme and curriculum year chosen in the panel, by code. The years
// offered are those in which the programme has courses.
class TfrmPeminatan : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPeminatan(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;
    void cmbJurusanClick();
    void cmbKurikulumClick() { LoadGrid(); }
    void btnTambahClick();  // nothing without a curriculum year
    void LoadGrid() override;

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;
    void BindListParams(plat::Query &q) override;

private:
    void fillYears();

    FormInstance<TfrmPeminatan> m_instance;
};

extern TfrmPeminatan *frmPeminatan;
