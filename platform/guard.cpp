#include "platform/guard.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"

namespace plat {

void reportException(const std::exception &e)
{
    dialogs().error(ErrorDialogText(e));
}

void reportUnknownException()
{
    dialogs().error(QStringLiteral("An unexpected error occurred"));
}

} // namespace plat
