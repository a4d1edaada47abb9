/*
 * Turns exceptions escaping event delivery into error reports, and sets glibc's heap limits.
 */
#include "platform/application.h"

#include "platform/guard.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // An event whose handler threw counts as not handled.
    return false;
}

void SetAllocatorPolicy()
{
#ifdef __GLIBC__
    // Shifting by 20 turns megabytes into bytes.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace plat
