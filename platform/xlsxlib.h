#pragma once
// The workbook library, opened when the first workbook is written rather than when the program
// starts: it brings a zip library and OpenSSL's crypto library with it.

#include <QString>

#include <xlsxwriter.h>

namespace plat {

#define RUV_XLSX_FUNCTIONS(X)                                                                    \
    X(format_set_bold) X(format_set_num_format) X(lxw_strerror) X(workbook_add_format)           \
    X(workbook_add_worksheet) X(workbook_close) X(workbook_new) X(workbook_validate_sheet_name)  \
    X(worksheet_set_column) X(worksheet_write_number) X(worksheet_write_string)

struct XlsxLib {
#define RUV_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    RUV_XLSX_FUNCTIONS(RUV_XLSX_MEMBER)
#undef RUV_XLSX_MEMBER
};

// The library's functions, loaded on the first call (thread-safe); nullptr, with *failure
// saying why, when the library cannot be loaded.
const XlsxLib *xlsxlib(QString *failure);

} // namespace plat
