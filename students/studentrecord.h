#pragma once
// The student record as the biodata forms show and write it: the 77 columns of tbl_mahasiswa
// in statement order, each with the component (by object name) that shows it and its coding.
// The editor and the read-only detail window share it; a form without one of the components
// simply does not show that column.

#include "core/refbrowse.h"

#include <QString>

#include <vector>

class QWidget;
namespace plat {
class Query;
}

enum class StudentCoding {
    Text,      // the edit's text (a memo's whole text)
    Position,  // a fixed list: position + 1, 0 = no choice
    Key,       // a multi-column list: its key column
    LookupId,  // an id in the tag of a read-only edit showing the name (nameField of the row)
    Date,      // a date picker, sent as "DD/MM/YYYY"
    Server,    // now()
    Login      // the session's computer or user name
};

struct StudentColumn {
    QString column;     // f_npm ...; the statement's parameter has the same name
    QString component;  // the component on the form
    StudentCoding coding;
    QString nameField;  // LookupId: the load statement's name column
};

// The columns of the student browse and the student search after "No" and "ID MHS": NIM, name,
// programme ("jurusan"), specialisation, admission path, an optional column (a title and its
// field) and the audit columns user, computer and date.
QList<BrowseColumn> StudentListColumns(const QString &extraTitle = {}, const QString &extraField = {});

// The 77 columns in statement order.
const std::vector<StudentColumn> &StudentColumns();

// The record of one student with the names the lookups show (parameter :mahasiswa_id).
extern const QString kStudentRecordSql;
// Insert and update of the 77 columns (the update's key parameter: :mahasiswa_id).
QString StudentInsertSql();
QString StudentUpdateSql();

// Fills the multi-column and fixed lists of the biodata pages.
void FillStudentLists(QWidget *form);
// Every edit and memo empty, every list on its first item (the transfer history on
// "2-Tidak Terdaftar"), birth date today - 9000 days, diploma date today - 3000 days. The ids in
// the lookup edits' tags stay as they are.
void ClearStudentFields(QWidget *form);
// Refills the school majors from the school in the tag of edtSMU (none while it is 0) and
// selects the first.
void FillSchoolMajors(QWidget *form);

struct StudentShowOptions {
    // The editor shows NEM and STTB scores cut to their first 4 characters; the viewer whole.
    bool cutScores = true;
};
// The bar over the notebook BookCamaru: each button shows its page in the page's colour
// (Akademik yellow, Pribadi lime, Orangtua sky blue, Histori money green).
void ShowBiodataPage(QWidget *form, const QString &page);

// The loaded row into the form's components.
void ShowStudentRecord(QWidget *form, const plat::Query &q, const StudentShowOptions &options = {});
// The form's components into the parameters of the insert or update, the audit values included.
void BindStudentRecord(QWidget *form, plat::Query &q);
