#pragma once
// Academic advisors: the students of a programme, class list and intake with their advisor;
// a lecturer, found by NIP or through the staff lookup, becomes the advisor of the ticked
// students, or the ticked students' advisor is cleared.

#include "lookup/lookupregistry.h"
#include "students/studentbulkedit.h"

class QLineEdit;
class QToolButton;

class TfrmPAMahasiswa : public TStudentBulkEdit {
    Q_OBJECT
public:
    explicit TfrmPAMahasiswa(QWidget *parent = nullptr);

    enum { ColProgdi = ColOwn, ColAngkatan, ColDosen, ColKelas };

    plat::ColumnComboBox *cmbDaftarKelas;
    QLineEdit *edtNIP;
    QToolButton *SpeedButton1;
    QLabel *txtNamaDosen;  // the lecturer's name; its hint holds the staff id
    QPushButton *btnUbah;
    QPushButton *btnReset;

    void FormCreate() override;
    void btnUbahClick();
    void btnResetClick();
    void edtNIPChange();
    void edtNIPKeyPress(int key);
    void SpeedButton1Click();
    void cmbJurusanClick() { ResetGrid(); }
    void cmbProgdiClick() { ResetGrid(); }
    void cmbAngkatanClick() { ResetGrid(); }
    void VerifyLecturer();
    // The chosen lecturer's staff id; empty when none is chosen.
    QString LecturerId() const;

protected:
    QString ListSql() const override;
    void BindListParams(plat::Query &q) const override;
    void RunFor(const QString &) override {}

private:
    FormInstance<TfrmPAMahasiswa> m_instance;
    LookupTargets m_lookups;
};

extern TfrmPAMahasiswa *frmPAMahasiswa;
