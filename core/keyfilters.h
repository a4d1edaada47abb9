#pragma once
// Typing rules of edit fields: which characters a key may type, and upper-case input. Keys
// that type no character (arrows, Delete) and backspace, line feed and carriage return always
// pass; any other typed character outside the allowed set is discarded.

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// Only characters of `allowed` may be typed into edit.
void AllowOnly(QLineEdit *edit, const QString &allowed);
// As AllowOnly; a carriage return runs onReturn and is discarded.
void AllowOnly(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn);
// Every typed or pasted letter becomes a capital.
void UpperCaseInput(QLineEdit *edit);
// A carriage return in the field moves the focus on to the next field, and is not typed.
void EnterMovesOn(QWidget *field);
// Entering the field, by key or by click, selects its text: what is typed then replaces it.
void SelectAllOnEntry(QLineEdit *edit);

inline const QString kDigits = QStringLiteral("0123456789");
