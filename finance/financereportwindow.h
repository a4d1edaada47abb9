#pragma once
// What the finance office's report windows share on top of the report window: the programme,
// class list, period, cohort, faculty and finance-type choices, the class list moving the
// period to its own semester system's active period, the period and print-time titles, and
// "address" printed by every member. A member adds its choices, then states its statement,
// parameters and variables.

#include "core/periodchoices.h"
#include "core/reportwindow.h"

class QCheckBox;
class QComboBox;
namespace plat {
class ColumnComboBox;
}

class TFinanceReportWindow : public TReportWindow {
    Q_OBJECT
public:
    plat::ColumnComboBox *cmbJurusan = nullptr;
    plat::ColumnComboBox *cmbDaftarKelas = nullptr;
    QComboBox *cmbThakad = nullptr;
    plat::ColumnComboBox *cmbSemester = nullptr;  // the semesters of a semester system
    QComboBox *cmbSemesterGG = nullptr;           // "Ganjil" / "Genap" (object name cmbSemester)
    QComboBox *cmbPerkuliahan = nullptr;
    QComboBox *cmbAngkatan = nullptr;
    plat::ColumnComboBox *cmbFakultas = nullptr;
    plat::ColumnComboBox *cmbJenis = nullptr;

    // The class list's semester system's semesters and active period.
    void cmbDaftarKelasClick();

    void btnBrowseClick() override;
    // The member's report: statement, parameters, variables.
    virtual void PrintReport() = 0;

protected:
    using TReportWindow::TReportWindow;

    enum class Scope { ForUser, All };
    void SetUp(const char *name, const QString &caption);
    plat::ColumnComboBox *AddColumnChoice(const QString &name, const QString &caption, int minimumWidth);
    QComboBox *AddListChoice(const QString &name, const QString &caption);
    QCheckBox *AddTick(const QString &name, const QString &caption, const std::vector<QWidget *> &enables);
    void AddProgrammeChoice(Scope scope);
    // `followsPeriod`: choosing a class list moves the period to its active period.
    void AddClassListChoice(Scope scope, bool followsPeriod);
    // Academic year, semesters of a semester system and lecture kind.
    void AddPeriodChoice(const QString &caption = QStringLiteral("Tahun Akademik"));
    // Academic year and "Ganjil" / "Genap" ("Genap" chosen).
    void AddOddEvenPeriodChoice();
    // The years with "Semua Angkatan" in front.
    void AddCohortChoice();
    void AddFacultyChoice(const QString &sql, int nameColumn, bool narrowKey);
    // The finance types; `withAll` puts "Semua Tagihan" (id 0) in place of the first.
    void AddTypeChoice(bool withAll);
    void FillChoices() override;

    // The statement's parameters of the chosen period: :thakad, :semester (the semester code
    // or, `semesterPosition`, the list position + 1) and :perkuliahan (position + 1).
    SqlParamList PeriodParams(bool semesterPosition) const;
    bool AllCohorts() const;
    QString CohortText() const { return AllCohorts() ? QString() : cmbAngkatanText(); }
    QString cmbAngkatanText() const;

    // Academic year, semester name and lecture kind joined by `separator`.
    QString PeriodTitle(const QString &separator = QStringLiteral(" ")) const;
    // Academic year, "Ganjil"/"Genap" and " Reguler".
    QString OddEvenPeriodTitle() const;
    // The server's time as "DD MMM YYYY HH:mm", without "Tgl Cetak ".
    static QString ServerTimeText();

    // The prepared report's variables: "address" first, then the member's.
    void SetVariables(const SqlParamList &variables);
    // Snapshot road, variables, preview.
    void Print(const QString &name, const QString &sql, const SqlParamList &params, const SqlParamList &variables);

    bool m_busy = false;  // "&Browse" disabled and the hourglass while the report runs

private:
    bool m_classListFollowsPeriod = false;
    Scope m_programmes = Scope::All;
    Scope m_classLists = Scope::All;
    QString m_facultySql;
    int m_facultyNameColumn = 1;
    bool m_facultyNarrowKey = false;
    bool m_typeWithAll = false;
};
