#pragma once
// The walk's second half: exams, grades, the result card and the transcript, each step doing
// its screens' work, and the invariants that tie grades, transcripts and exam rooms together.

#include "bench/semester/walk.h"

namespace semester {

// The steps, in walk order (the runner calls them through step()).
void stepExamTimetable(Walk &w);      // UTS and UAS slots of the cohort's classes, rooms and seats
void stepExamCards(Walk &w);          // UAS cards: the paid and the dispensed admitted, owingId not
void stepGradeWindow(Walk &w);        // the UAS grade-entry window of the cohort's class lists
void stepGrades(Walk &w);             // KBK grades through the lecturer's workspace
void stepGradeCorrection(Walk &w);    // one graded row saved again with other marks
void stepHandOver(Walk &w);           // the lecturer's hand-over and the office's receipt
void stepKhs(Walk &w);                // the result card (KHS) with its IPS
void stepTranscript(Walk &w);         // the transcript editor's rows and IPK
void stepProvisionalTranscript(Walk &w);  // one provisional transcript's snapshot

// The second half's steps with their names, in walk order.
QList<std::pair<const char *, Step>> gradeSteps();

// The second half's invariants.
QStringList checkGrades(Walk &w);     // graded KRS rows on the transcript; IPS and IPK = their sums
QStringList checkExamRooms(Walk &w);  // no exam room above its seats
// Adds both to the walk.
void addGradeInvariants(Walk &w);

} // namespace semester
