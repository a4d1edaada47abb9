#pragma once
// A call of the program's own, as a timer or a posted call runs it: it notes its name (" during
// the wait" added when it ran while a statement was still waited for), then runs a statement of
// its own and notes the answer.

#include "core/helpers.h"
#include "platform/serverwait.h"

#include <QStringList>

#include <functional>

namespace testsupport {

inline std::function<void()> notingCall(QStringList &order, const QString &name, const QString &sql)
{
    return [&order, name, sql] {
        order << name + (plat::ServerWait::waiting() ? QStringLiteral(" during the wait") : QString());
        QString out;
        QueryScalar(sql, out);
        order << out;
    };
}

} // namespace testsupport
