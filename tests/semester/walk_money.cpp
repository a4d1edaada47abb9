// The first half's steps and its invariants of money and KRS.

#include "tests/semester/walk.h"

namespace semester {

void stepIntake(Walk &) {}
void stepScores(Walk &) {}
void stepApplicantBills(Walk &) {}
void stepReRegistration(Walk &) {}
void stepKrsWindow(Walk &) {}
void stepKrsEntry(Walk &) {}
void stepUkvBills(Walk &) {}

QStringList checkMoney(Walk &) { return {}; }
QStringList checkKrs(Walk &) { return {}; }

} // namespace semester
