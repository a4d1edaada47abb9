#pragma once
// The student record as the biodata forms show and write it: the 77 columns of tbl_mahasiswa
// in statement order, each with the component (by object name) that shows it and its coding.
// The editor and the read-only detail window share it; a form without one of the components
// simply does not show that column.

#include "core/biodatarecord.h"
#include "core/refbrowse.h"

#include <QString>

class QWidget;
namespace plat {
class Query;
}

using StudentCoding = BiodataCoding;
using StudentColumn = BiodataColumn;

// The columns of the student browse and the student search after "No" and "ID MHS": NIM, name,
// programme ("jurusan"), specialisation, admission path, an optional column (a title and its
// field) and the audit columns user, computer and date.
QList<BrowseColumn> StudentListColumns(const QString &extraTitle = {}, const QString &extraField = {});

// The 77 columns in statement order.
const BiodataColumns &StudentColumns();

// The record of one student with the names the lookups show (parameter :mahasiswa_id).
extern const QString kStudentRecordSql;
// Insert and update of the 77 columns (the update's key parameter: :mahasiswa_id).
QString StudentInsertSql();
QString StudentUpdateSql();

// Fills the multi-column and fixed lists of the biodata pages.
void FillStudentLists(QWidget *form);
// Every field empty (ClearBiodataFields).
inline void ClearStudentFields(QWidget *form) { ClearBiodataFields(form); }

struct StudentShowOptions {
    // The editor shows NEM and STTB scores cut to their first 4 characters; the viewer whole.
    bool cutScores = true;
};

// The loaded row into the form's components.
void ShowStudentRecord(QWidget *form, const plat::Query &q, const StudentShowOptions &options = {});
// The form's components into the parameters of the insert or update, the audit values included.
void BindStudentRecord(QWidget *form, plat::Query &q);
