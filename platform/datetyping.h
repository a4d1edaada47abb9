#pragma once
// Dates and times typed by hand. Qt's pickers edit one part at a time and drop the digits typed
// past the part under the cursor, so a date typed whole would lose its day, and a time typed
// after a click lands in whatever part was clicked. A picker in day-month-year order takes the
// date typed whole instead: the digits fill day, month and year in turn (two, two and four), a
// separator ends a part early, and the date changes as the parts come in. A picker in
// hour-minute order takes times the same way: "1045", "10:45", "10.45" and "9:30" (a first
// digit that cannot start a two-digit part completes it). Any other key (a modifier pressed alone
// is none: the colon comes with Shift), a click or leaving the field starts anew.

class QDateTimeEdit;

namespace plat {

// Installs itself on any picker; it acts while the format is day-month-year or hour-minute.
void TakeTypedDates(QDateTimeEdit *edit);

} // namespace plat
