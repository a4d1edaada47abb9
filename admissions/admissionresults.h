#pragma once
// The admission results of a faculty: test-score components, acceptance letters with their
// envelopes, and the accepted or rejected applicants.

#include "admissions/admissionreportwindow.h"
#include "core/forminstance.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

// The test-score components of the applicants of one faculty (applicants without scores left out).
class TfrmReportKomponenNilaiPMB : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKomponenNilaiPMB(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportKomponenNilaiPMB> m_instance;
};

// Acceptance letters ("&Surat") and their envelopes ("&Amplop") from one snapshot.
class TfrmReportPemberitahuanLulus : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportPemberitahuanLulus(QWidget *parent = nullptr);
    QComboBox *cmbPilihan;
    QDateEdit *edtTglDaftarUlang;
    QLineEdit *edtPenanggungjawab;
    QPushButton *BitBtn1;
    void btnBrowseClick() override { PrintReport(false); }
    void BitBtn1Click() { PrintReport(true); }
    void PrintReport(bool envelopes);

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportPemberitahuanLulus> m_instance;
};

// The accepted ("Lulus") or rejected ("Tidak Lulus") applicants of a faculty.
class TfrmReportDaftarLTLCamaru : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportDaftarLTLCamaru(QWidget *parent = nullptr);
    QComboBox *cmbPilihan;
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportDaftarLTLCamaru> m_instance;
};

extern TfrmReportKomponenNilaiPMB *frmReportKomponenNilaiPMB;
extern TfrmReportPemberitahuanLulus *frmReportPemberitahuanLulus;
extern TfrmReportDaftarLTLCamaru *frmReportDaftarLTLCamaru;
