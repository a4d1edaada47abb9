#pragma once
#include "students/studentreportwindow.h"

// The students of one programme, class list, cohort and current status by grade-point average.
class TfrmReportRangkingMhs : public TStudentReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRangkingMhs(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbStatusAkademik;
    QComboBox *cmbAngkatan;

    void btnBrowseClick() override { ShowRanking(); }
    void ShowRanking();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportRangkingMhs> m_instance;
};

extern TfrmReportRangkingMhs *frmReportRangkingMhs;
