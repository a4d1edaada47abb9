#include "platform/libpq.h"

#include "platform/dberror.h"

#include <dlfcn.h>

namespace plat {

namespace {
// The library's soname; its interface has kept this number since PostgreSQL 8.
const char kLibPq[] = "libpq.so.5";

LibPq load(QString *failure)
{
    LibPq api;
    void *lib = dlopen(kLibPq, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        *failure = QString::fromLocal8Bit(dlerror());
        return api;
    }
#define RUV_LIBPQ_RESOLVE(name)                                                                  \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(lib, #name));                          \
    if (!api.name && failure->isEmpty())                                                         \
        *failure = QStringLiteral("%1 lacks %2").arg(QLatin1String(kLibPq), QLatin1String(#name));
    RUV_LIBPQ_FUNCTIONS(RUV_LIBPQ_RESOLVE)
#undef RUV_LIBPQ_RESOLVE
    return api;
}
} // namespace

const LibPq &libpq()
{
    static QString failure;
    static const LibPq api = load(&failure);
    if (!failure.isEmpty())
        throw DbError(QStringLiteral("The PostgreSQL client library cannot be loaded: ") + failure, QStringLiteral("08001"));
    return api;
}

} // namespace plat
