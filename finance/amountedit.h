#pragma once
// Amount and count fields of the finance screens take only the digits 0 to 9 (Backspace and
// Enter still work; Enter moves on to the next field). The watcher also receives the field's
// focus events, where the screens strip and add thousands separators.

class QLineEdit;
class QObject;

void AttachAmountFilter(QLineEdit *edit, QObject *focusWatcher = nullptr);
