#pragma once
// The PostgreSQL client library, loaded when the program first talks to the server rather than
// when it starts: libpq brings Kerberos, LDAP and two TLS libraries with it, and loading and
// relocating them before main() was a good part of the time until the login window appeared.

#include <libpq-fe.h>

namespace plat {

#define RUV_LIBPQ_FUNCTIONS(X)                                                                   \
    X(PQbackendPID) X(PQcancel) X(PQclear) X(PQcmdTuples) X(PQconnectdbParams) X(PQconnectPoll)  \
    X(PQconnectStartParams) X(PQconsumeInput)                                                    \
    X(PQenterPipelineMode) X(PQerrorMessage) X(PQexec) X(PQexecParams) X(PQexitPipelineMode) X(PQfinish)   \
    X(PQfname) X(PQfreeCancel)                                                                   \
    X(PQfreemem) X(PQftype) X(PQgetCancel)                                                       \
    X(PQgetisnull) X(PQgetlength) X(PQgetResult) X(PQgetvalue) X(PQisBusy) X(PQnfields)          \
    X(PQntuples) X(PQpipelineStatus) X(PQpipelineSync) X(PQresultErrorField) X(PQresultStatus)            \
    X(PQsendQueryParams)                                                                         \
    X(PQserverVersion) X(PQsetNoticeProcessor) X(PQsocket) X(PQstatus) X(PQtransactionStatus) X(PQunescapeBytea)

struct LibPq {
#define RUV_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
    RUV_LIBPQ_FUNCTIONS(RUV_LIBPQ_MEMBER)
#undef RUV_LIBPQ_MEMBER
};

// The library's functions, loaded on the first call (thread-safe). A library that cannot be
// loaded raises DbError with SQLSTATE 08001, as an unreachable server does.
const LibPq &libpq();

} // namespace plat
