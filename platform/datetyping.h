#pragma once
// Dates typed by hand. Qt's date picker edits one part at a time and drops the digits typed past
// the part under the cursor, so a date typed whole would lose its day. A picker in day-month-year
// order takes the date typed whole instead: the digits fill day, month and year in turn (two, two
// and four), a separator ends a part early, and the date changes as the parts come in. Any other
// key, a click or leaving the field starts a new date.

class QDateTimeEdit;

namespace plat {

void TakeTypedDates(QDateTimeEdit *edit);

} // namespace plat
