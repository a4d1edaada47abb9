#pragma once
// A server function's answer as the program gets it through the data module (the application
// role): its answer, or "ERROR: " and the server's message when it raised.

#include "core/helpers.h"
#include "platform/dberror.h"

#include <QString>

namespace testsupport {

inline QString serverAnswer(const QString &sql, SqlParams params = {})
{
    try {
        return CallServerFunction(sql, params);
    } catch (const plat::DbError &e) {
        return QStringLiteral("ERROR: ") + e.message();
    }
}

} // namespace testsupport
