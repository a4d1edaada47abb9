#include "platform/libpq.h"

#include "platform/dberror.h"
#include "platform/lazylibrary.h"

namespace plat {

namespace {
// The library's soname; its interface has kept this number since PostgreSQL 8.
const char kLibPq[] = "libpq.so.5";

LibPq load(QString *failure)
{
    LibPq api;
    void *lib = OpenLazyLibrary(kLibPq, failure);
    if (!lib)
        return api;
#define RUV_LIBPQ_RESOLVE(name)                                                                  \
    api.name = reinterpret_cast<decltype(api.name)>(LazyLibraryFunction(lib, kLibPq, #name, failure));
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
        // Not the server's words: the sentence stands alone, the loader's reason below it.
        throw DbError(QStringLiteral("Pustaka klien PostgreSQL (%1) tidak dapat dimuat, sehingga program tidak dapat "
                                     "terhubung ke server database. Pasang paket libpq5, lalu jalankan program "
                                     "lagi.\n%2")
                          .arg(QString::fromLatin1(kLibPq), failure));
    return api;
}

} // namespace plat
