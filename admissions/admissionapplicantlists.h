#pragma once
// The applicant lists of an intake and programme: form buyers (and their test attendance
// list) and the test attendance list with its title, test date and wave.

#include "admissions/admissionreportwindow.h"
#include "core/forminstance.h"

class QPushButton;

// Form buyers; "Cetak Absen Ujian" prints the same applicants as the test attendance list.
class TfrmReportPembeliFormulir : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportPembeliFormulir(QWidget *parent = nullptr);
    QPushButton *Button1;
    void btnBrowseClick() override { PrintReport(false); }
    void Button1Click() { PrintReport(true); }
    // The buyer list, or with `attendance` the attendance list, from one snapshot.
    void PrintReport(bool attendance);

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportPembeliFormulir> m_instance;
};

// The admission-test attendance list, or with the other title the receipt list of the results.
class TfrmReportDaftarHadirPMB : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportDaftarHadirPMB(QWidget *parent = nullptr);
    QComboBox *cmbJudul;
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportDaftarHadirPMB> m_instance;
};

extern TfrmReportPembeliFormulir *frmReportPembeliFormulir;
extern TfrmReportDaftarHadirPMB *frmReportDaftarHadirPMB;
