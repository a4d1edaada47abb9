#pragma once
// Admission lists: the new students of a programme, and the applicant payments settled at one
// bank account within a range of dates.

#include "admissions/admissionreportwindow.h"
#include "core/forminstance.h"

class QDateEdit;

// The applicants of a programme who became students (a NIM of more than five characters).
class TfrmReportDaftarMhsBaruJurusan : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportDaftarMhsBaruJurusan(QWidget *parent = nullptr);
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbSemester;
    plat::ColumnComboBox *cmbJalurMasuk;
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportDaftarMhsBaruJurusan> m_instance;
};

// The applicant bill rows settled within a range of payment dates at one bank account.
class TfrmReportKeuanganBayarCamaru : public TReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBayarCamaru(QWidget *parent = nullptr);
    QDateEdit *edtTanggal1;
    QDateEdit *edtTanggal2;
    plat::ColumnComboBox *cmbLokasiBayar;
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportKeuanganBayarCamaru> m_instance;
};

extern TfrmReportDaftarMhsBaruJurusan *frmReportDaftarMhsBaruJurusan;
extern TfrmReportKeuanganBayarCamaru *frmReportKeuanganBayarCamaru;
