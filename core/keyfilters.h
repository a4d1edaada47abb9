#pragma once
// Typing rules of edit fields: which characters a key may type, and upper-case input. Keys
// that type no character (Tab, Escape, Delete, the arrows, Home/End, shortcuts such as Ctrl+A
// and Ctrl+C) and backspace, line feed and carriage return always pass, so the field is left
// and edited as any other; any other typed character outside the allowed set is discarded, and
// a paste (keys, menu, middle button, drop) keeps only the allowed characters.

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Tab, Escape, Delete (their text is a control character), the arrows and Home/End (no text),
// and shortcuts such as Ctrl+A and Ctrl+C: keys a typing rule lets through.
bool TypesNoCharacter(const QKeyEvent *key);
// Only characters of `allowed` may be typed into edit.
void AllowOnly(QLineEdit *edit, const QString &allowed);
// As AllowOnly; a carriage return runs onReturn and is discarded.
void AllowOnly(QLineEdit *edit, const QString &allowed, std::function<void()> onReturn);
// Every typed or pasted letter becomes a capital.
void UpperCaseInput(QLineEdit *edit);
// A carriage return in the field moves the focus on to the next field, and is not typed.
void EnterMovesOn(QWidget *field);
// Tab from `list` and from what follows it comes back round to the list instead of landing on
// the form's first choice box after it (whose change lists something else): a box is reached by
// Shift+Tab, its shortcut or a click. Covers the boxes `form` holds now.
void TabRoadReturnsToList(QWidget *form, QWidget *list);
// The road of every window with a "&Browse" (`btnBrowse`) and a list: Browse leaves the focus on
// the list it filled, where the arrows move in the list instead of choosing something else in a
// box above it, and Tab from the list comes back round to it (TabRoadReturnsToList) unless a box
// follows the list in the Tab order. A Browse that lists nothing and left the focus in a text
// field (a search refused) keeps it there. The form registry gives the road to every form it
// makes, after the form's own Browse handler.
void BrowseLeavesFocusOnList(QWidget *form);
// Entering the field, by key or by click, selects its text: what is typed then replaces it.
void SelectAllOnEntry(QLineEdit *edit);

inline const QString kDigits = QStringLiteral("0123456789");
