#pragma once
#include "students/studentreportwindow.h"

// The registration recap: for one programme, class list, period and status, the number of
// students per cohort year.
class TfrmReportRekapStatusAkademik : public TStudentReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapStatusAkademik(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbStatusAkademik;

    void btnBrowseClick() override { ShowRecap(); }
    void ShowRecap();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportRekapStatusAkademik> m_instance;
};

extern TfrmReportRekapStatusAkademik *frmReportRekapStatusAkademik;
