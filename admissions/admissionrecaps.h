#pragma once
// The admission recaps: form buyers, test participants, applicants and new students counted
// per programme or faculty, and the admission funnel per faculty.

#include "admissions/admissionreportwindow.h"
#include "core/forminstance.h"

// Form buyers by sex, per programme ("Jurusan") or faculty ("Fakultas").
class TfrmReportRekapPembeliFormulir : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapPembeliFormulir(QWidget *parent = nullptr);
    QComboBox *cmbFilter;
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportRekapPembeliFormulir> m_instance;
};

// Test participants by sex per faculty, on a test date or all.
class TfrmReportRekapCamaruFakultas : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapCamaruFakultas(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapCamaruFakultas> m_instance;
};

// Test participants by sex per programme, on a test date or all.
class TfrmReportRekapCamaruJurusan : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapCamaruJurusan(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapCamaruJurusan> m_instance;
};

// All applicants by sex per programme.
class TfrmReportRekapCamaruPerJurusan : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapCamaruPerJurusan(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapCamaruPerJurusan> m_instance;
};

// All applicants by sex per faculty.
class TfrmReportRekapCamaruPerFakultas : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapCamaruPerFakultas(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapCamaruPerFakultas> m_instance;
};

// New students (the student record) by sex per programme.
class TfrmReportRekapMhsBaruPerJurusan : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapMhsBaruPerJurusan(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapMhsBaruPerJurusan> m_instance;
};

// The admission funnel per faculty: applicants, accepted, re-registered.
class TfrmReportRekapMhsBaruPerFakultas : public TAdmissionReportWindow {
    Q_OBJECT
public:
    explicit TfrmReportRekapMhsBaruPerFakultas(QWidget *parent = nullptr);
    void btnBrowseClick() override { PrintReport(); }
    void PrintReport();

private:
    FormInstance<TfrmReportRekapMhsBaruPerFakultas> m_instance;
};

extern TfrmReportRekapPembeliFormulir *frmReportRekapPembeliFormulir;
extern TfrmReportRekapCamaruFakultas *frmReportRekapCamaruFakultas;
extern TfrmReportRekapCamaruJurusan *frmReportRekapCamaruJurusan;
extern TfrmReportRekapCamaruPerJurusan *frmReportRekapCamaruPerJurusan;
extern TfrmReportRekapCamaruPerFakultas *frmReportRekapCamaruPerFakultas;
extern TfrmReportRekapMhsBaruPerJurusan *frmReportRekapMhsBaruPerJurusan;
extern TfrmReportRekapMhsBaruPerFakultas *frmReportRekapMhsBaruPerFakultas;
