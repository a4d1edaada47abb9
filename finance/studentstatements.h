#pragma once
// The money side of students: one student's statement of a period and his whole history (one
// student-report piece on the report window: the number, the lookup, the name, "&Browse"
// searches and prints), and the bill, payment and balance of a programme's cohort in a grid
// from which a student's detail ledger opens.

#include "core/forminstance.h"
#include "core/reportwindow.h"
#include "lookup/lookupregistry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
namespace plat {
class ClientDataset;
class ColumnComboBox;
class Report;
class StringGrid;
} // namespace plat

// The cohort list's statement over all time (bound: angkatan, progdi_id), in NIM order.
QString CohortLedgerAllTimeSql();

// A report of one student: "Ketikkan NIM Mahasiswa dan tekan Enter...", the lookup (".."),
// the name; "&Browse" (Enter in the number) searches the number as typed and prints.
class TStudentStatementWindow : public TReportWindow {
    Q_OBJECT
public:
    QLineEdit *edtNIM;
    QToolButton *btnBrowseMhs;
    QLineEdit *edtNama;

    void btnBrowseClick() override { LoadStudent(); }
    void btnBrowseMhsClick();
    // Finds the student by number; prints when found, else says so.
    void LoadStudent();
    virtual void PrintStatement() = 0;

protected:
    TStudentStatementWindow(QWidget *parent, quint8 lookupCode);
    QString StudentId() const;
    // "address", "jurusan", "nama", "nim" and the server's date as "tanggal".
    void SetStudentVariables();

private:
    quint8 m_lookupCode;
    LookupTargets m_lookups;
};

// One student's ledger lines of a period.
class TfrmReportKeuanganMhs : public TStudentStatementWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganMhs(QWidget *parent = nullptr);
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    void PrintStatement() override;

protected:
    void FillChoices() override;

private:
    FormInstance<TfrmReportKeuanganMhs> m_instance;
};

// One student's whole history, grouped by semester and academic year.
class TfrmReportKeuanganMhsHistori : public TStudentStatementWindow {
    Q_OBJECT
public:
    explicit TfrmReportKeuanganMhsHistori(QWidget *parent = nullptr);
    void PrintStatement() override;

private:
    FormInstance<TfrmReportKeuanganMhsHistori> m_instance;
};

// Bill, payment and balance of every student of a programme and cohort, for a period or all time.
class TfrmLaporanKeuanganSemester : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLaporanKeuanganSemester(QWidget *parent = nullptr);
    ~TfrmLaporanKeuanganSemester() override;

    QFrame *Panel1;
    QLabel *Image1;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbAngkatan;
    QCheckBox *cekSemester;
    QComboBox *cmbThakad;
    plat::ColumnComboBox *cmbSemester;
    QComboBox *cmbPerkuliahan;
    QPushButton *btnBrowse;
    QPushButton *btnCetak;
    QPushButton *BitBtn2;
    plat::StringGrid *Grid;
    plat::Report *frReport1;
    plat::ClientDataset *RsReport;

    void FormCreate();
    void ResetGrid();
    void LoadStudents();
    void btnBrowseClick();
    void cekSemesterClick();
    void GridKeyDown(int key);
    void GridDblClick();
    void btnCetakClick();

private:
    QString PeriodText() const;
    FormInstance<TfrmLaporanKeuanganSemester> m_instance;
};

extern TfrmReportKeuanganMhs *frmReportKeuanganMhs;
extern TfrmReportKeuanganMhsHistori *frmReportKeuanganMhsHistori;
extern TfrmLaporanKeuanganSemester *frmLaporanKeuanganSemester;
