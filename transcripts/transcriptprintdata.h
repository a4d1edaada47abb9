#pragma once
// What the graduate, English and bilingual transcript windows share beyond the print base: the
// list of valid graded rows, dates as the prints write them, and the GPA refresh that also reads
// the predicate of the new GPA.

#include "platform/stringgrid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plat {
class Query;
}

// The statement that brings the student's validity flags and summary up to date (:id).
QString TranscriptValidateStatement();

// The list columns from 1: transcript id, course id, code (behind a blank), the name columns
// given (one or two), credits, letter, computer, user, time of change, specialisation code.
std::vector<plat::GridField> TranscriptGradedFields(const QStringList &nameFields);

// A date field of the student row as "DD MMMM YYYY" with the program's month names; '' without one.
QString TranscriptLongDate(const plat::Query &q, const QString &field);

struct TranscriptGpa {
    bool found = false;
    QString ipk;       // first four characters of the stored GPA
    QString predikat;  // of that GPA, for the student's level; English or Indonesian
};
// Recomputes the student's transcript summary and reads the GPA and its predicate.
TranscriptGpa RefreshTranscriptGpa(const QString &studentId, bool english);
