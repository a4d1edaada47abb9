#include "platform/guard.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"

namespace plat {

void reportException(const std::exception &e)
{
    // A choice not made is no failure: it is said as the windows' own warnings are.
    if (const auto *missing = dynamic_cast<const ChoiceMissing *>(&e)) {
        dialogs().message(QStringLiteral("Warning"), missing->message().toUpper(), MessageIcon::None);
        return;
    }
    dialogs().error(ErrorDialogText(e));
}

void reportUnknownException()
{
    dialogs().error(QStringLiteral("An unexpected error occurred"));
}

} // namespace plat
