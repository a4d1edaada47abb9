/*
 * Wraps dlopen and dlsym so that a problem comes back as text; the handle from the first call is
 * what the second searches.
 */
#include "platform/lazylibrary.h"

#include <dlfcn.h>

namespace plat {

void *OpenLazyLibrary(const char *soname, QString *failure)
{
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        *failure = QString::fromLocal8Bit(dlerror());
    return library;
}

void *LazyLibraryFunction(void *library, const char *soname, const char *name, QString *failure)
{
    void *function = dlsym(library, name);
    // Keeps the first missing name when several lookups fail.
    if (!function && failure->isEmpty())
        *failure = QStringLiteral("%1 lacks %2").arg(QLatin1String(soname), QLatin1String(name));
    return function;
}

} // namespace plat
