#pragma once
// The finance office's lists and recaps of bills and payments, each a finance report window
// that states only its choices, statement and variables.

#include "core/forminstance.h"
#include "finance/financereportwindow.h"

namespace financereports {
// The unpaid report's students (:progdi_id, :daftarkelas_id, :statusaktif, the period; :angkatan
// when oneCohort).
QString UnpaidStudentsSql(bool oneCohort);
} // namespace financereports

class QCheckBox;
class QComboBox;
class QDateEdit;

// Payments settled in a date range into one account, optionally of one programme, class list
// and period.
class TfrmReportKeuanganBayarPerJurusan : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBayarPerJurusan(QWidget *parent = nullptr);
    QCheckBox *CekProdi;
    QCheckBox *cekKelas;
    QDateEdit *edtTanggal1;
    QDateEdit *edtTanggal2;
    plat::ColumnComboBox *cmbLokasiBayar;
    QCheckBox *cekThakad;
    void PrintReport() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportKeuanganBayarPerJurusan> m_instance;
};

// Tuition paid from scholarships, per programme and period.
class TfrmReportKeuanganBeasiswa : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBeasiswa(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganBeasiswa> m_instance;
};

// The recipients of one scholarship of a period.
class TfrmReportKeuanganDonor : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganDonor(QWidget *parent = nullptr);
    plat::ColumnComboBox *cmbBeasiswa;
    // The period's scholarships.
    void cmbThakadClick();
    void PrintReport() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportKeuanganDonor> m_instance;
};

// Paid totals of one finance type per programme of a faculty.
class TfrmReportKeuanganRekapBayarMhs : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganRekapBayarMhs(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganRekapBayarMhs> m_instance;
};

// Students of a programme whose bills of a type (or all) in the period are paid.
class TfrmReportKeuanganBayarPerJurusanLunas : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBayarPerJurusanLunas(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganBayarPerJurusanLunas> m_instance;
};

// Students of a programme with an open bill in the period, their UKT and UKV amounts.
class TfrmReportKeuanganBayarPerJurusanTidakLunas : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBayarPerJurusanTidakLunas(QWidget *parent = nullptr);
    QComboBox *cmbStatus;
    void PrintReport() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportKeuanganBayarPerJurusanTidakLunas> m_instance;
};

// Paid and unpaid active students counted per programme.
class TfrmReportKeuanganBayarLTL : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganBayarLTL(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganBayarLTL> m_instance;
};

// Bill and paid totals per programme of a faculty.
class TfrmReportKeuanganFakultas : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganFakultas(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganFakultas> m_instance;
};

// Bill and paid totals per faculty and programme of the institution.
class TfrmReportKeuanganRUVO : public TFinanceReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganRUVO(QWidget *parent = nullptr);
    void PrintReport() override;

private:
    FormInstance<TfrmReportKeuanganRUVO> m_instance;
};

extern TfrmReportKeuanganBayarPerJurusan *frmReportKeuanganBayarPerJurusan;
extern TfrmReportKeuanganBeasiswa *frmReportKeuanganBeasiswa;
extern TfrmReportKeuanganDonor *frmReportKeuanganDonor;
extern TfrmReportKeuanganRekapBayarMhs *frmReportKeuanganRekapBayarMhs;
extern TfrmReportKeuanganBayarPerJurusanLunas *frmReportKeuanganBayarPerJurusanLunas;
extern TfrmReportKeuanganBayarPerJurusanTidakLunas *frmReportKeuanganBayarPerJurusanTidakLunas;
extern TfrmReportKeuanganBayarLTL *frmReportKeuanganBayarLTL;
extern TfrmReportKeuanganFakultas *frmReportKeuanganFakultas;
extern TfrmReportKeuanganRUVO *frmReportKeuanganRUVO;
