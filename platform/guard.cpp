#include "platform/guard.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"

namespace plat {

void reportException(const std::exception &e)
{
    if (auto *err = dynamic_cast<const Error *>(&e))
        dialogs().error(err->message());
    else
        dialogs().error(QString::fromLocal8Bit(e.what()));
}

void reportUnknownException()
{
    dialogs().error(QStringLiteral("An unexpected error occurred"));
}

} // namespace plat
