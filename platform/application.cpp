#include "platform/application.h"

#include "platform/guard.h"

namespace plat {

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportException(e);
    } catch (...) {
        reportUnknownException();
    }
    return false;
}

} // namespace plat
