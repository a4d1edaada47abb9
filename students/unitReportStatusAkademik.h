#pragma once
#include "students/studentreportwindow.h"

// The registration list of one period and status: the number of students per programme of
// the institution or of one faculty, or the students of one programme.
class TfrmReportStatusAkademik : public TStudentReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportStatusAkademik(QWidget *parent = nullptr);

    enum Level { Institution, Faculty, Programme };

    QComboBox *cmbPilihan;
    plat::ColumnComboBox *cmbFakultas;  // "Fakultas / Jurusan": faculties or programmes by level
    QComboBox *cmbStatusAkademik;

    void btnBrowseClick() override { ShowList(); }
    void cmbPilihanClick();
    void ShowList();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportStatusAkademik> m_instance;
};

extern TfrmReportStatusAkademik *frmReportStatusAkademik;
