#pragma once
// The main menu as one table: every item of the menu bar in menu order, with what it opens and
// how. The menu bar is built from it, and every item's click goes through one dispatch.

#include <QList>
#include <QString>

enum class MenuHow {
    Submenu,              // opens a submenu
    Separator,
    MdiChild,             // a maximised MDI child, brought forward when already open
    ModalScreenCentre,    // a new modal instance, centred on the screen
    ModalMainFormCentre,  // a new modal instance, centred on the main window
    Modal,                // a new modal instance at its own position
    LecturerOnly,         // an MDI child for the lecturers' group only
    Nothing,              // chosen, does nothing
    Command,              // a handler of the main window itself (Window menu)
};

struct MenuEntry {
    int level;             // 1 menu bar, 2 submenu entry, 3 entry of a sub-submenu
    const char *name;      // item name; "N" + code for an item that carries a right
    const char *caption;   // "-" for a separator
    const char *formClass; // the form class it opens, "" for none
    MenuHow how;
};

const QList<MenuEntry> &MainMenuTable();

// "N1_1_1" gives "1_1_1"; an item that carries no code gives the empty text.
QString MenuCode(const QString &itemName);

// The form name the open test looks for: the class name without its leading "T".
QString FormNameOfClass(const QString &className);
