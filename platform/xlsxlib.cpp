/*
 * Fills a table of function pointers from the workbook library on first use and hands the same
 * table to later callers, or reports why that failed.
 */
#include "platform/xlsxlib.h"

#include "platform/lazylibrary.h"

namespace plat {

namespace {
// The soname of the library the build found (platform/CMakeLists.txt).
const char kXlsxWriter[] = RUV_XLSXWRITER_SONAME;

XlsxLib load(QString *failure)
{
    XlsxLib api;
    void *lib = OpenLazyLibrary(kXlsxWriter, failure);
    if (!lib)
        return api;
#define RUV_XLSX_RESOLVE(name)                                                                   \
    api.name = reinterpret_cast<decltype(api.name)>(LazyLibraryFunction(lib, kXlsxWriter, #name, failure));
    // The list in the header drives both the struct members and these lookups, so a function added
    // there is resolved here too.
    RUV_XLSX_FUNCTIONS(RUV_XLSX_RESOLVE)
#undef RUV_XLSX_RESOLVE
    return api;
}
} // namespace

const XlsxLib *xlsxlib(QString *failure)
{
    static QString problem;
    // problem is declared first because load writes to it. Both are static, so a failure is
    // remembered and reported again without another attempt.
    static const XlsxLib api = load(&problem);
    if (!problem.isEmpty()) {
        *failure = problem;
        return nullptr;
    }
    return &api;
}

} // namespace plat
