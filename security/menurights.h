#pragma once
// The group choice's changes to the main menu. Only items of the second level (the entries of
// a menu) and of the third level (the entries of their submenus) are touched; an item is found
// by its name, "N" followed by the menu code.

#include <QStringList>

class QAction;
class QMenuBar;

// Every item of the two levels, in menu order.
QList<QAction *> CodedLevelItems(QMenuBar *menu);

// Puts the code, with "." for "_", and two blanks in front of each matching item's caption; a
// code listed twice is put in front twice.
void PrefixMenuCodes(QMenuBar *menu, const QStringList &codes);

// Disables each matching item; a disabled submenu entry closes its whole submenu.
void DisableMenuCodes(QMenuBar *menu, const QStringList &codes);
