/*
 * Collects the items of a menu bar's second and third levels and changes those whose object name
 * matches a code from a list. Both changes go through forEachMatch, which gathers the items once
 * per call and passes each match, with its trimmed code, to a small function.
 */
#include "security/menurights.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QList<QAction *> CodedLevelItems(QMenuBar *menu)
{
    QList<QAction *> items;
    if (!menu)
        return items;
    for (QAction *top : menu->actions()) {
        if (!top->menu())
            continue;
        for (QAction *second : top->menu()->actions()) {
            items << second;
            if (second->menu())
                items << second->menu()->actions();
        }
    }
    return items;
}

namespace {
template <class F>
void forEachMatch(QMenuBar *menu, const QStringList &codes, F f)
{
    const QList<QAction *> items = CodedLevelItems(menu);
    for (const QString &code : codes) {
        // Code "3_1" looks for the item named "N3_1"; blanks around either are ignored, but case
        // counts.
        const QString name = QStringLiteral("N") + code.trimmed();
        for (QAction *item : items)
            if (item->objectName().trimmed() == name)
                f(item, code.trimmed());
    }
}
} // namespace

void PrefixMenuCodes(QMenuBar *menu, const QStringList &codes)
{
    forEachMatch(menu, codes, [](QAction *item, const QString &code) {
        item->setText(QString(code).replace(QLatin1Char('_'), QLatin1Char('.')) + QStringLiteral("  ") + item->text());
    });
}

void DisableMenuCodes(QMenuBar *menu, const QStringList &codes)
{
    forEachMatch(menu, codes, [](QAction *item, const QString &) { item->setEnabled(false); });
}
