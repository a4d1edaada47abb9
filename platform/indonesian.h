#pragma once
// The program speaks Indonesian in the widgets Qt words itself: calendars and date pickers show
// Indonesian month and day names, and the common dialogs take Qt's own Indonesian translation
// where the system has one. Only those widgets get the Indonesian locale: the program's number
// and date formats (".", ",", "dd/mm/yyyy") stay as the program sets them. Every date picker
// also takes a date typed whole (datetyping.h).

class QApplication;

namespace plat {

// From now on every date picker, calendar and common dialog gets the Indonesian locale, and
// every date picker takes typed dates.
void UseIndonesianWidgets(QApplication *app);
// Installs Qt's own Indonesian translation when the system has it; false when it has none.
bool LoadQtIndonesian(QApplication *app);

} // namespace plat
