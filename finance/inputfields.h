#pragma once
// Amount and count fields of the finance screens take only the digits 0 to 9 (Backspace, Enter
// and the keys that type nothing, Tab and Escape among them, still work; Enter moves on to the
// next field). The watcher also receives the field's
// focus events, where the screens strip and add thousands separators.

#include "core/helpers.h"

class QLineEdit;
class QObject;

void AttachAmountFilter(QLineEdit *edit, QObject *focusWatcher = nullptr);

// A field that holds a whole amount as plain digits: typing as above, and pasted text keeps
// only its digits ("1,500,000" becomes 1500000), so the amount is never read with a decimal mark.
void AttachDigitsOnly(QLineEdit *edit);

// A NIM box shows what is typed in capitals. Answers false when it has just rewritten the text
// (the change handler then runs once more with the capitals and should do nothing now).
bool KeepUpperCase(QLineEdit *edit);

