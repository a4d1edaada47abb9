#pragma once
// The window items of the main menu, each opened as a person opens it: the item is triggered,
// `check` gets its entry and the window in front (null when none came), and every window is
// closed again before the next item. Items the session's group may not use are passed over.

#include "app/UUtama.h"
#include "app/mainmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <functional>

inline void ForEachWindowItem(TfrmUtama *main, const std::function<void(const MenuEntry &, QMdiSubWindow *)> &check)
{
    QMdiArea *area = main->findChild<QMdiArea *>();
    QVERIFY(area);
    for (const MenuEntry &e : MainMenuTable()) {
        if (e.how != MenuHow::MdiChild || !*e.formClass)
            continue;
        QAction *item = main->menuItem(QLatin1String(e.name));
        if (!item || !item->isEnabled())
            continue;
        item->trigger();
        check(e, area->activeSubWindow());
        area->closeAllSubWindows();
        QTRY_COMPARE(area->subWindowList().size(), 0);
    }
}
