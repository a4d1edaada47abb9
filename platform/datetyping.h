#pragma once
// Dates typed by hand. Qt's date picker edits one part at a time and drops digits typed past the
// part under the cursor, so "14/12/2026" typed into 01/01/2000 came out as 01/12/2026. A picker
// in day-month-year order takes the date typed whole instead: the digits fill day, month and
// year in turn (two, two and four), a separator ends a part early, and the date changes as the
// parts come in. Any other key, a click or leaving the field starts a new date.

class QDateTimeEdit;

namespace plat {

void TakeTypedDates(QDateTimeEdit *edit);

} // namespace plat
