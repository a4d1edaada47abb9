/*
 * Checks an index against a count and, when it is out of range, logs which component was asked for
 * what.
 */
#include "platform/misuse.h"

#include <QDebug>
#include <QObject>

namespace plat {

void warnNotThere(const QObject *component, const char *call, const char *what, int index, int count)
{
    const QString name = component->objectName();
    // The arguments go in together, so a "%1" inside an object name is not taken for a marker.
    qWarning().noquote() << QStringLiteral("%1%2: %3(%4): no %5 %4 (it has %6)")
                                .arg(QString::fromLatin1(component->metaObject()->className()),
                                     name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name),
                                     QString::fromLatin1(call), QString::number(index), QString::fromLatin1(what),
                                     QString::number(count));
}

bool checkThere(const QObject *component, const char *call, const char *what, int index, int count)
{
    // With a count of 0 no index passes.
    if (index >= 0 && index < count)
        return true;
    warnNotThere(component, call, what, index, count);
    return false;
}

} // namespace plat
