#pragma once
#include "students/studentreportwindow.h"

// The register sheet: the full records of the students of one programme, class list and cohort.
class TfrmReportBukuInduk : public TStudentReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportBukuInduk(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbAngkatan;

    void btnBrowseClick() override { ShowRegister(); }
    void ShowRegister();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportBukuInduk> m_instance;
};

extern TfrmReportBukuInduk *frmReportBukuInduk;
