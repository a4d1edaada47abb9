#pragma once
// The shared fillers of every coded choice: multi-column lists from the database (programmes,
// class lists, semesters, any statement a form gives), plain lists of fixed codes, year lists,
// and the selectors that put a list on the active period. All lists look alike: key column
// white on blue, text columns blue on light green.
//
// The database fillers run on DM->ZQueryRx, except FillComboFromSql (DM->ZQueryRs). A filler
// that takes a statement also takes its parameters: values go to the server bound, never
// pasted into the statement.
//
// Codes of the fixed lists: a form stores the chosen position + 1 (ChosenCode) and loads it back
// with SelectByCode, so 0 shows no choice. FillAcademicStatus and FillAcademicRanks are stored
// as the bare position (currentIndex / SelectPosition).

#include "core/helpers.h"  // SqlParams
#include "platform/columncombo.h"

#include <QColor>
#include <QString>

class QComboBox;

// ---- what the lists that may be empty offer, as the person calls it: a statement reads their key
// by chosenKey, which names the choice when none was made (a staff account with no programmes or
// class lists yet, a class list whose semester system has no periods)
extern const QString kProgrammeChoice;  // "Program Studi"
extern const QString kClassListChoice;  // "Program Perkuliahan"
extern const QString kSemesterChoice;   // "Semester"

// ---- looks shared by every list
QColor ListKeyBackground();   // pure blue
QColor ListKeyForeground();   // white
QColor ListLightGreen();      // RGB 220, 251, 209
QColor ListTextForeground();  // blue
plat::ColumnComboBox::Column ComboKeyColumn(int width, Qt::Alignment alignment = Qt::AlignHCenter,
                                            bool bold = false);
plat::ColumnComboBox::Column ComboTextColumn(int width, Qt::Alignment alignment = Qt::AlignLeft);
void SetLightGreenBackground(QComboBox *box);

// ---- the user restriction: every user but "supervisor" (exact case) sees only his own
// programmes and class lists
bool IsRestrictedUser();

// ---- multi-column lists from the database; each clears the box, selects the first item
// (none when the statement returned no row)
void FillProgdiComboForUser(plat::ColumnComboBox *box);         // id, code, name with level
void FillProgdiFacultyComboForUser(plat::ColumnComboBox *box);  // id, code, name, faculty; no programme 0
void FillProgdiComboAll(plat::ColumnComboBox *box);             // id, code, name
void FillClassComboForUser(plat::ColumnComboBox *box);          // id, name, semester system
void FillClassComboAll(plat::ColumnComboBox *box);
void FillClassComboAll2(plat::ColumnComboBox *box);
// The periods of a semester system ("A" ...); then the item at gActiveSemester - 1.
void FillSemesterCombo(plat::ColumnComboBox *box, const QString &semesterSystem);
// Any statement: key and text of the first two fields.
void FillColumnCombo2(plat::ColumnComboBox *box, const QString &sql, SqlParams params = {});
void FillColumnCombo2W(plat::ColumnComboBox *box, const QString &sql, int keyWidth, int textWidth,
                       SqlParams params = {});
// Hidden id, code, name.
void FillColumnCombo3(plat::ColumnComboBox *box, const QString &sql, SqlParams params = {});
// Hidden id, code, text (7 pixels per character of its longest value), a right-aligned fourth.
void FillColumnCombo4(plat::ColumnComboBox *box, const QString &sql, SqlParams params = {});
// Hidden id, code, text, right-aligned fourth, centred fifth.
void FillColumnCombo5(plat::ColumnComboBox *box, const QString &sql, SqlParams params = {});

// ---- plain lists from the database
void FillClassLetterCombo(QComboBox *box);  // the active class letters of tbl_kelas
// The first field of every row, each put at the top, so the list runs in reverse row order
// with the last row selected. Runs on DM->ZQueryRs.
void FillComboFromSql(QComboBox *box, const QString &sql, SqlParams params = {});

// ---- fixed lists; each appends its items (callers give an empty box)
void FillOddEvenCombo(QComboBox *box);
void FillOddEvenListCombo(QComboBox *box);
void FillOneToEight(QComboBox *box);
void FillOneToFourteen(QComboBox *box);
void FillGradeLetters(QComboBox *box);  // "D" selected
void FillIdentityKinds(QComboBox *box);
void FillExamKinds(QComboBox *box);
void FillCapacityKinds(QComboBox *box);
void FillAcademicStatus(QComboBox *box);  // bare position = status code
void FillWeekdays(QComboBox *box);
void FillStaffKinds(QComboBox *box);
void FillLectureKinds(QComboBox *box);  // selects gActiveLectureKind - 1
void FillLectureKindsList(QComboBox *box);
void FillReligions(QComboBox *box);
void FillParentJobs(QComboBox *box);
void FillGenders(QComboBox *box);
void FillCitizenships(QComboBox *box);
void FillStaffStatus(QComboBox *box);
void FillActiveInactive(QComboBox *box);
void FillMaritalStatus(QComboBox *box);
void FillAcademicRanks(QComboBox *box);  // bare position: "6-Lain" is stored as 5
void FillRegistrationHistory(QComboBox *box);
void FillCivilServiceGrades(QComboBox *box);
void FillEducationLevels(QComboBox *box);
void FillAliveDeceased(QComboBox *box);
void FillActivityLevels(QComboBox *box);
void FillFundingSources(QComboBox *box);
void FillClassTimes(QComboBox *box);
void FillResidenceKinds(QComboBox *box);
void FillPaymentStatus(QComboBox *box);

// The code rule of the fixed lists: position + 1, 0 for no choice.
int ChosenCode(const QComboBox *box);
void SelectByCode(QComboBox *box, int code);  // no choice for 0 or a code beyond the list
// The bare-position lists (academic status, academic rank): no choice outside the list.
void SelectPosition(QComboBox *box, int position);

// ---- year lists (Y = the year of ServerNow at the time of filling); appended
void FillYearCombo(QComboBox *box);              // gBaseYear .. Y+2, Y selected
void FillYearsFrom2015(QComboBox *box);          // 2015 .. Y, the last selected
void FillAcademicYearCombo(QComboBox *box);      // "y/y+1" for gBaseYear .. Y+2, gActiveAcademicYear selected
void FillAcademicYearListCombo(QComboBox *box);  // the same, (Y-1)/Y selected
void FillAcademicYearsFrom(QComboBox *box, int firstYear);  // firstYear .. Y+2, the first selected

// ---- selectors
void SelectColumnComboByKey(plat::ColumnComboBox *box, const QString &key);  // exact case; none when absent
void SelectComboByText(QComboBox *box, const QString &text);                 // any case; none when absent
// The active period of a semester system (tbl_periodeaktif); without its row nothing changes.
void SelectActiveYear(QComboBox *box, const QString &semesterSystem);
void SelectActiveSemester(plat::ColumnComboBox *box, const QString &semesterSystem);
void SelectActiveLectureKind(QComboBox *box, const QString &semesterSystem);
