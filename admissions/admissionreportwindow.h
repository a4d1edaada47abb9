#pragma once
// What the admission office's reports share on top of the report window: the intake, class
// list, programme or faculty lists, the test-date box, the variables every member prints and
// the correlated-count statement of the recaps.

#include "core/reportwindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
namespace plat {
class ColumnComboBox;
}

// What a recap counts and per what. Each row is a programme or a faculty of a faculty group
// (programme or faculty 0 left out); the counted table is filtered by :angkatan and
// :daftarkelas_id, and by :tgltest when `testDate` is set.
struct AdmissionRecap {
    enum Level { PerProgramme, PerFaculty };
    enum Counts { BySex, Funnel };
    Level level = PerFaculty;
    Counts counts = BySex;
    bool students = false;  // tbl_mahasiswa instead of tbl_camaru
    bool testDate = false;
    bool withLevelCode = false;  // adds f_kodejenjang (programme rows)
    QString name;                // the `nama` expression; the level's usual one when empty
};
QString AdmissionRecapSql(const AdmissionRecap &recap);

class TAdmissionReportWindow : public TReportWindow {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbDaftarKelas = nullptr;
    QComboBox *cmbAngkatan = nullptr;
    QCheckBox *cekTgltest = nullptr;
    QDateEdit *edtTglTest = nullptr;

    // The picker shows while the box is ticked.
    void cekTgltestClick();

protected:
    using TReportWindow::TReportWindow;

    plat::ColumnComboBox *AddColumnChoice(const QString &name, const QString &caption, int minimumWidth);
    QComboBox *AddListChoice(const QString &name, const QString &caption);
    void AddClassListChoice();  // cmbDaftarKelas "Program Perkuliahan"
    void AddYearChoice();       // cmbAngkatan "Angkatan"
    void AddTestDateChoice();   // cekTgltest "Tanggal Test" and its picker
    // The fills of the common controls that were added.
    void FillChoices() override;

    // The chosen class list's name upper-cased.
    QString ProgramText() const;
    // "2020/2021" for 2020; the year alone with `yearOnly`.
    QString AcademicYearText(bool yearOnly = false) const;
    // The picker's date in `format` when ticked, else `otherwise`.
    QString TestDateText(const QString &format, const QString &otherwise) const;
    // The intake and class list parameters, with :tgltest when the box is ticked.
    SqlParamList IntakeParams() const;
    bool TestDateTicked() const;
    // The variables the recaps print on top: "program", "thakad" (as `yearOnly` says) and
    // "tanggal"; `withHeading` adds "address" and "universitas".
    void SetRecapVariables(bool yearOnly, bool withHeading);
    void SetVariable(const QString &name, const QVariant &value);

    // The fills of the applicant lists' filters that were added (at FillChoices).
    void FillListChoices();
    // The applicant lists' filters: the programme ("Program Studi", its name with level), the
    // semester of entry, the payment status, the wave and the entry-path box with its list.
    void AddProgrammeChoice();
    // The faculty ("Fakultas", every faculty but 0) in place of the programme.
    void AddFacultyChoice();
    void AddSemesterEntryChoice();
    void AddPaymentStatusChoice();
    void AddWaveChoice(bool withAll);
    void AddPathFilter(bool boxEnablesList);
    // The payment-status, entry-path and wave conditions as the choices say, each bound.
    QString ApplicantFilterSql(bool withWave) const;
    void AddApplicantFilterParams(SqlParamList &params, bool withWave) const;
    // The chosen path's name when the box is ticked, else "Seluruhnya".
    QString PathText() const;
    // "program", "address", "universitas", "thakad", "fakultas" (the programme) and "tanggal".
    void SetListVariables();

public:
    plat::ColumnComboBox *cmbFakultas = nullptr;
    QComboBox *cmbSemesterMasuk = nullptr;
    QComboBox *cmbStatus = nullptr;
    QComboBox *cmbGelombang = nullptr;
    QCheckBox *cekJalurmasuk = nullptr;
    plat::ColumnComboBox *cmbJalurmasuk = nullptr;
    void cekJalurmasukClick();

private:
    bool m_pathBoxEnablesList = true;
    bool m_waveWithAll = true;
    bool m_faculties = false;
};
