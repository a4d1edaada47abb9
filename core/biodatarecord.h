#pragma once
// A person's biodata as the biodata forms show and write it (a student, an applicant): the
// table's columns in statement order, each with the component (by object name) that shows it
// and its coding. A form without one of the components simply does not show that column.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QWidget;
namespace plat {
class Query;
}

enum class BiodataCoding {
    Text,      // the edit's text (a memo's whole text, a plain list's chosen item text)
    Position,  // a fixed list: position + 1, 0 = no choice
    Key,       // a multi-column list: its key column
    LookupId,  // an id in the tag of a read-only edit showing the name (nameField of the row)
    Date,      // a date picker, sent as "DD/MM/YYYY"
    Server,    // now()
    Login,     // the session's computer name (f_komputer) or user name
    Literal    // a constant of the statement (nameField holds it)
};

enum class BiodataWrite { Always, InsertOnly, UpdateOnly };

struct BiodataColumn {
    QString column;     // f_npm ...
    QString component;  // the component on the form
    BiodataCoding coding;
    QString nameField;  // LookupId: the load statement's name column; Literal: the value
    QString param = {};      // the statement's parameter; empty: the column's name
    BiodataWrite write = BiodataWrite::Always;

    QString paramName() const { return param.isEmpty() ? column : param; }
    bool WrittenBy(bool insert) const
    {
        return write == BiodataWrite::Always || (write == BiodataWrite::InsertOnly) == insert;
    }
};
using BiodataColumns = std::vector<BiodataColumn>;

// The runs of columns the student and the applicant record share, in statement order; each
// record joins them with its own columns between (JoinBiodata).
// f_nama .. f_waktukuliah; the intake year shown in intakeYearEdit.
BiodataColumns BiodataStudyColumns(const QString &intakeYearEdit);
// Who pays, work, marriage.
BiodataColumns BiodataCircumstanceColumns();
// Residence, sports, arts, sex, birth date and town, citizenship, religion.
BiodataColumns BiodataPersonColumns();
// E-mail, identity card number and the home address up to the postcode.
BiodataColumns BiodataAddressColumns();
// Home telephone and mobile, the parents, the school and the university transferred from.
BiodataColumns BiodataFamilySchoolColumns();
// The office (job title, other job, name, address, telephone, fax); parameters named after the
// column, or (shortParams) the column without its "f_".
BiodataColumns BiodataOfficeColumns(bool shortParams);
BiodataColumns JoinBiodata(std::initializer_list<BiodataColumns> runs);

// The multi-column lists both records fill, and the filling of the ones a form has.
extern const QString kBiodataProgrammesSql;
extern const QString kBiodataAdmissionPathsSql;
extern const QString kBiodataCampusesSql;
struct BiodataList {
    const char *component;
    int columns;  // 2 or 3 (FillColumnCombo2 / FillColumnCombo3)
    QString sql;
};
// Each list the form has filled and showing its chosen name, then the school majors' name shown.
void FillBiodataLists(QWidget *form, std::initializer_list<BiodataList> lists);

// Insert and update of the columns each writes, with the given condition
// ("f_mahasiswa_id =:mahasiswa_id").
QString BiodataInsertSql(const QString &table, const BiodataColumns &columns);
QString BiodataUpdateSql(const QString &table, const BiodataColumns &columns, const QString &condition);

// The four pages of a biodata form (the notebook BookCamaru), each painted in its colour when
// shown: academic yellow, personal lime, family sky blue, history money green.
enum class BiodataPage { Akademik, Pribadi, Orangtua, Histori };
void ShowBiodataPage(QWidget *form, BiodataPage page);

// The fixed lists of the biodata pages (religion, sex ... residence), each where the form has it.
void FillBiodataFixedLists(QWidget *form);
// Every edit and memo empty, the hint of edtNama empty, every list on its first item (the
// transfer history on "2-Tidak Terdaftar"), birth date today - 9000 days, diploma date today -
// 3000 days. The ids in the lookup edits' tags stay as they are.
void ClearBiodataFields(QWidget *form);
// Refills the school majors (cmbJurusanSMU) from the school in the tag of edtSMU (none while it
// is 0) and selects the first.
void FillSchoolMajors(QWidget *form);

// The loaded row into the form's components; the row's idColumn into the hint of edtNama.
// Texts of the columns in cutColumns are shown by their first 4 characters.
void ShowBiodata(QWidget *form, const plat::Query &q, const BiodataColumns &columns, const QString &idColumn,
                 const QStringList &cutColumns = {});
// The form's components into the parameters of the insert (insert) or update, the audit values
// included.
void BindBiodata(QWidget *form, plat::Query &q, const BiodataColumns &columns, bool insert);
