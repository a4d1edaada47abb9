#include "platform/connection.h"

#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/libpq.h"
#include "platform/query.h"
#include "platform/serverwait.h"
#include "platform/waitcursor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>


#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace plat {

void PgResultDeleter::operator()(pg_result *r) const { libpq().PQclear(r); }

namespace {

QString fromServer(const char *s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

// The program disconnects after most statements (the status bar's light shows it), and every
// connect makes the server start a process and fill its caches afresh: about 30 ms on a quiet
// local server, more across a network. So a connection let go is kept idle for a short while and
// handed to the next connect with exactly the same settings (server, role, password, database,
// options), cleaned by DISCARD ALL so it starts as a new one would. The main thread's alone.
struct IdleConnection {
    QByteArray key;
    PGconn *conn;
    QDeadlineTimer expires;
    bool throughPooler;
};

int gKeepIdleSeconds = 30;
constexpr size_t kMaxIdle = 4;

std::vector<IdleConnection> &idleConnections()
{
    static std::vector<IdleConnection> list;
    return list;
}

void closeExpired()
{
    auto &list = idleConnections();
    for (auto it = list.begin(); it != list.end();) {
        if (it->expires.hasExpired()) {
            libpq().PQfinish(it->conn);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// One timer closes what has waited too long, so an idle program holds no server process.
void scheduleSweep()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            closeExpired();
            if (!idleConnections().empty())
                scheduleSweep();
        });
        qAddPostRoutine(&Connection::closeIdleConnections);
    }
    qint64 next = -1;
    for (const IdleConnection &c : idleConnections()) {
        const qint64 left = c.expires.remainingTime();
        next = next < 0 ? left : std::min(next, left);
    }
    if (next >= 0)
        timer->start(int(next) + 10);
}

// Parks a connection the program let go; false when it cannot be reused as it stands.
bool park(const QByteArray &key, PGconn *conn, bool throughPooler)
{
    if (gKeepIdleSeconds <= 0 || key.isEmpty() || !QCoreApplication::instance()
        || libpq().PQstatus(conn) != CONNECTION_OK || libpq().PQtransactionStatus(conn) != PQTRANS_IDLE
        || libpq().PQpipelineStatus(conn) != PQ_PIPELINE_OFF)
        return false;
    auto &list = idleConnections();
    if (list.size() >= kMaxIdle) {
        libpq().PQfinish(list.front().conn);
        list.erase(list.begin());
    }
    list.push_back({key, conn, QDeadlineTimer(qint64(gKeepIdleSeconds) * 1000), throughPooler});
    scheduleSweep();
    return true;
}

// Waits until the next result on c can be read without blocking (or the connection failed, which
// PQgetResult then reports), the deadline cut to graceMs once the wait's "Batal" was pressed;
// false when the time ran out.
bool awaitResult(PGconn *c, QDeadlineTimer &deadline, bool &shortened, ServerWait &wait, qint64 graceMs)
{
    while (libpq().PQisBusy(c)) {
        if (deadline.hasExpired())
            return false;
        const bool readable = wait.waitReadable(libpq().PQsocket(c), deadline);
        if (wait.cancelled() && !shortened) {
            // A server that does not end the statement when asked is given up like a silent one.
            shortened = true;
            const QDeadlineTimer soon(graceMs);
            if (deadline.isForever() || soon.deadline() < deadline.deadline())
                deadline = soon;
        }
        if (readable && !libpq().PQconsumeInput(c))
            break;
    }
    return true;
}

// Collects the answer of the statement just sent on c, waiting no longer than ms (< 0: without
// end), and no longer than graceMs once the wait's "Batal" was pressed: the first error result,
// else the last one. nullptr with *gaveUp when the time ran out; nullptr alone when the
// connection failed (PQerrorMessage says why).
PGresult *collectAnswer(PGconn *c, qint64 ms, bool *gaveUp, ServerWait &wait, qint64 graceMs)
{
    *gaveUp = false;
    QDeadlineTimer deadline = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
    bool shortened = false;
    PGresult *kept = nullptr;
    for (;;) {
        if (!awaitResult(c, deadline, shortened, wait, graceMs)) {
            libpq().PQclear(kept);
            *gaveUp = true;
            return nullptr;
        }
        PGresult *r = libpq().PQgetResult(c);
        if (!r)
            return kept;
        if (kept && libpq().PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            libpq().PQclear(r);
            continue;
        }
        libpq().PQclear(kept);
        kept = r;
    }
}

// The server's word that it ended the session (an administrator, a shutdown or restart, a crash
// of another server process): it undid whatever the session had begun.
bool sessionEndedByServer(const PGresult *r)
{
    const char *state = libpq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && (qstrcmp(state, "57P01") == 0 || qstrcmp(state, "57P02") == 0);
}

// One statement with a deadline; see collectAnswer.
PGresult *sendAndCollect(PGconn *c, const char *sql, int n, const Oid *types, const char *const *values,
                         qint64 ms, bool *gaveUp, ServerWait &wait, qint64 graceMs)
{
    *gaveUp = false;
    if (!libpq().PQsendQueryParams(c, sql, n, types, values, nullptr, nullptr, 0))
        return nullptr;
    return collectAnswer(c, ms, gaveUp, wait, graceMs);
}

// Whether the link was closed while the program held it idle (the server ended the session, or
// something between cut it): found before anything is sent on it, so nothing sent can have run.
bool closedWhileIdle(PGconn *c)
{
    pollfd pfd{libpq().PQsocket(c), POLLIN, 0};
    if (pfd.fd < 0)
        return true;
    if (::poll(&pfd, 1, 0) <= 0)
        return false;
    return !libpq().PQconsumeInput(c) || libpq().PQstatus(c) != CONNECTION_OK;
}

// A refusal of the server itself: its transaction was undone, whatever became of the link. Not a
// pooler's word (class 08), nor the end of the session (FATAL), which may come after a commit.
bool refusedByServer(const PGresult *r)
{
    const char *severity = libpq().PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
    const char *state = libpq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return severity && qstrcmp(severity, "ERROR") == 0 && state && qstrncmp(state, "08", 2) != 0;
}

// A statement behind what it relies on (the isolation level, then the settings), sent together in
// one implicit transaction (one round trip, libpq's pipeline, no BEGIN): the settings end with
// that transaction, whatever server session a pooler lends the next one. The statement's answer
// as sendAndCollect gives it; the first error of what goes before it is the answer when that
// failed (the statement then did not run). *round says what became of it all.
PGresult *sendBehindSettings(PGconn *c, const char *settingsSql, int nSettings, const char *const *settingValues,
                             const char *sql, int n, const Oid *types, const char *const *values, qint64 ms,
                             StatementRound *round, ServerWait &wait, qint64 graceMs)
{
    *round = StatementRound();
    if (closedWhileIdle(c)) {
        round->notRun = true;
        return nullptr;
    }
    if (!libpq().PQenterPipelineMode(c) || !libpq().PQsendQueryParams(c, kIsolationStatement, 0, nullptr, nullptr, nullptr, nullptr, 0)
        || !libpq().PQsendQueryParams(c, settingsSql, nSettings, nullptr, settingValues, nullptr, nullptr, 0)
        || !libpq().PQsendQueryParams(c, sql, n, types, values, nullptr, nullptr, 0) || !libpq().PQpipelineSync(c))
        return nullptr;
    round->sent = true;
    QDeadlineTimer deadline = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
    bool shortened = false;
    PGresult *settingsError = nullptr;
    PGresult *kept = nullptr;
    const auto fail = [&]() -> PGresult * {
        libpq().PQclear(settingsError);
        libpq().PQclear(kept);
        return nullptr;
    };
    // The link gone midway: the first error that came, in the server's or the pooler's own words.
    const auto lost = [&]() -> PGresult * {
        if (!settingsError && kept && libpq().PQresultStatus(kept) == PGRES_FATAL_ERROR)
            std::swap(settingsError, kept);
        libpq().PQclear(kept);
        return settingsError;
    };
    constexpr int kBefore = 2;  // the isolation level and the settings
    int ended = 0;              // statements whose results are all in
    bool heard = false;         // something came back
    for (;;) {
        if (!awaitResult(c, deadline, shortened, wait, graceMs)) {
            round->gaveUp = true;
            return fail();
        }
        PGresult *r = libpq().PQgetResult(c);
        if (!r) {
            if (++ended > kBefore + 1 || libpq().PQstatus(c) != CONNECTION_OK)
                return lost();
            continue;
        }
        const ExecStatusType st = libpq().PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) {
            libpq().PQclear(r);
            round->answered = true;
            break;
        }
        if (st == PGRES_FATAL_ERROR) {
            // Before any answer: the server had ended the session, or the pooler found no server
            // in its wait limit; either way nothing of it reached a server session that ran it.
            if (!heard)
                round->notRun = sessionEndedByServer(r)
                    || NamesPoolerWaitLimit(fromServer(libpq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
            round->refused = round->refused || refusedByServer(r);
        }
        heard = true;
        if (ended < kBefore) {
            if (st == PGRES_FATAL_ERROR && !settingsError)
                settingsError = r;
            else
                libpq().PQclear(r);
        } else if (st == PGRES_PIPELINE_ABORTED || (kept && libpq().PQresultStatus(kept) == PGRES_FATAL_ERROR)) {
            libpq().PQclear(r);
        } else {
            libpq().PQclear(kept);
            kept = r;
        }
    }
    if (!libpq().PQexitPipelineMode(c))
        return lost();
    round->broken = false;
    if (settingsError) {
        libpq().PQclear(kept);
        return settingsError;
    }
    return kept;
}

// A short statement of the connection's own (cleaning, settings), in the wait of the connect;
// "Batal" gives it up at once.
PGresult *quietStatement(PGconn *c, const char *sql, int n, const char *const *values, qint64 ms, bool *gaveUp,
                         ServerWait &wait)
{
    return sendAndCollect(c, sql, n, nullptr, values, ms, gaveUp, wait, 0);
}

// Opens a connection without blocking, in the wait: the windows stay alive and "Batal" abandons
// it. Not OK when it failed, ran out of ms (*timedOut) or was abandoned; nullptr without memory.
PGconn *openConnection(const char *const *keys, const char *const *vals, qint64 ms, ServerWait &wait, bool *timedOut)
{
    *timedOut = false;
    PGconn *c = libpq().PQconnectStartParams(keys, vals, 0);
    if (!c || libpq().PQstatus(c) == CONNECTION_BAD)
        return c;
    const QDeadlineTimer deadline(ms);
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED && !wait.cancelled()) {
        if (deadline.hasExpired()) {
            *timedOut = true;
            break;
        }
        const int fd = libpq().PQsocket(c);
        const bool ready = st == PGRES_POLLING_READING ? wait.waitReadable(fd, deadline) : wait.waitWritable(fd, deadline);
        if (ready && !wait.cancelled())
            st = libpq().PQconnectPoll(c);
    }
    return c;
}

// The most recently parked connection with these settings, clean; nullptr when there is none
// or the server has dropped it (or does not answer within waitMs) meanwhile.
PGconn *takeParked(const QByteArray &key, qint64 waitMs, ServerWait &wait, bool *throughPooler)
{
    closeExpired();
    auto &list = idleConnections();
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (it->key != key)
            continue;
        PGconn *conn = it->conn;
        *throughPooler = it->throughPooler;
        list.erase(it);
        bool gaveUp = false;
        PGresult *r = quietStatement(conn, "DISCARD ALL", 0, nullptr, waitMs, &gaveUp, wait);
        const bool clean = r && libpq().PQresultStatus(r) == PGRES_COMMAND_OK && !wait.cancelled();
        libpq().PQclear(r);
        if (clean)
            return conn;
        libpq().PQfinish(conn);
        return nullptr;
    }
    return nullptr;
}

} // namespace

void Connection::setKeepIdleSeconds(int seconds)
{
    gKeepIdleSeconds = std::max(0, seconds);
    if (gKeepIdleSeconds == 0)
        closeIdleConnections();
}

void Connection::closeIdleConnections()
{
    for (const IdleConnection &c : idleConnections())
        libpq().PQfinish(c.conn);
    idleConnections().clear();
}

QList<int> Connection::runOnIdleConnections(const char *sql)
{
    QList<int> pids;
    auto &list = idleConnections();
    for (auto it = list.begin(); it != list.end();) {
        PGresult *r = libpq().PQexec(it->conn, sql);
        const ExecStatusType st = r ? libpq().PQresultStatus(r) : PGRES_FATAL_ERROR;
        libpq().PQclear(r);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
            pids << libpq().PQbackendPID(it->conn);
            ++it;
        } else {
            libpq().PQfinish(it->conn);
            it = list.erase(it);
        }
    }
    return pids;
}

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    if (m_conn && (m_broken || !park(m_key, m_conn, m_throughPooler)))
        libpq().PQfinish(m_conn);
}

void Connection::connectToServer()
{
    if (m_conn)
        return;
    Q_EMIT beforeConnect();

    // Keywords and values go to libpq apart, so no value can change the connection string.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> vals;
    auto add = [&](const char *k, const QString &v) {
        if (!v.isEmpty()) {
            keys.emplace_back(k);
            vals.push_back(v.toUtf8());
        }
    };
    add("host", host);
    add("port", QString::number(port));
    add("dbname", database);
    add("user", user);
    add("password", password);
    add("connect_timeout", QString::number(connectTimeoutSeconds));
    // A server gone without a word (a crashed host) fails a statement after as long, instead of
    // after the system's retransmission time; a kept connection's first statement most of all.
    add("tcp_user_timeout", QString::number(connectTimeoutSeconds * 1000));
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("ruvolinta"));
    // The settings a statement relies on go with each statement (run), not as the startup
    // parameter "options", which a connection pooler such as PgBouncer refuses.
    for (const QString &line : properties) {
        const QString k = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString v = line.section(QLatin1Char('='), 1).trimmed();
        if (k == QLatin1String("requiressl"))
            add("sslmode", v);
        else if (k == QLatin1String("sslmode"))
            add("sslmode", v);
        else if (k == QLatin1String("sslrootcert"))
            add("sslrootcert", v);
        // "oidasblob": large objects are read through their own calls here; nothing to set.
    }
    std::vector<const char *> kp;
    std::vector<const char *> vp;
    QByteArray key;
    for (size_t i = 0; i < keys.size(); ++i) {
        kp.push_back(keys[i].constData());
        vp.push_back(vals[i].constData());
        key += keys[i] + '\0' + vals[i] + '\0';
    }
    kp.push_back(nullptr);
    vp.push_back(nullptr);

    // Opening, re-checking a kept one and sending the settings are a wait like a statement's:
    // "Batal" abandons the attempt (there is no statement of the program's to cancel yet).
    std::optional<WaitCursor> busy(std::in_place, busyCursor);  // hour-glass while the driver works
    std::optional<ServerWait> waiting(std::in_place, [] {});
    ServerWait &wait = *waiting;
    // The wait ends before anything is reported or handed on (afterConnect's handlers may run
    // statements of their own).
    auto endWait = [&] {
        waiting.reset();
        busy.reset();
    };
    const qint64 limitMs = qint64(std::max(1, connectTimeoutSeconds)) * 1000;
    auto abandoned = [&](PGconn *conn) {
        if (!wait.cancelled())
            return false;
        libpq().PQfinish(conn);
        return true;
    };
    const auto abandon = [&] {
        endWait();
        throw CancelledByUser(QStringLiteral("Koneksi ke server database dibatalkan oleh pengguna."),
                              QStringLiteral("57014"));
    };
    bool timedOut = false;
    bool throughPooler = false;
    PGconn *c = takeParked(key, limitMs, wait, &throughPooler);
    const bool parked = c != nullptr;
    if (!c && wait.cancelled())
        abandon();
    if (!c)
        c = openConnection(kp.data(), vp.data(), limitMs, wait, &timedOut);
    if (abandoned(c))
        abandon();
    if (!c) {
        endWait();
        setReachable(false);
        // The client's own memory ran out (its SQLSTATE, as the server would say it).
        throw DbError(kClientOutOfMemory, QStringLiteral("53200"));
    }
    if (libpq().PQstatus(c) != CONNECTION_OK) {
        QString msg = fromServer(libpq().PQerrorMessage(c));
        if (timedOut)
            msg = QStringLiteral("Server database tidak menjawab dalam %1 detik saat koneksi dibuka.").arg(connectTimeoutSeconds);
        libpq().PQfinish(c);
        endWait();
        setReachable(false);
        throw DbError(msg.isEmpty() ? QStringLiteral("Tidak dapat terhubung ke server database.") : msg,
                      QStringLiteral("08001"));
    }
    libpq().PQsetNoticeProcessor(c, [](void *, const char *) {}, nullptr);
    // The server process behind it, in the connect's wait: a pooler whose pool is full holds this
    // until a server is free, and "Batal" abandons it as it abandons the connect itself. Only the
    // server itself hands out cancel keys with its own process id.
    if (!parked) {
        bool gaveUp = false;
        PgResultPtr r(quietStatement(c, "SELECT pg_catalog.pg_backend_pid()", 0, nullptr, limitMs, &gaveUp, wait));
        if (abandoned(c))
            abandon();
        if (!r || libpq().PQresultStatus(r.get()) != PGRES_TUPLES_OK || libpq().PQntuples(r.get()) != 1) {
            QString msg = r ? fromServer(libpq().PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY)) : QString();
            if (msg.isEmpty())
                msg = gaveUp ? QStringLiteral("Server database tidak menjawab dalam %1 detik saat koneksi dibuka.")
                                   .arg(connectTimeoutSeconds)
                             : fromServer(libpq().PQerrorMessage(c));
            libpq().PQfinish(c);
            endWait();
            setReachable(false);
            throw DbError(msg.isEmpty() ? QStringLiteral("Tidak dapat terhubung ke server database.") : msg,
                          QStringLiteral("08001"));
        }
        throughPooler = QByteArray(libpq().PQgetvalue(r.get(), 0, 0)).toInt() != libpq().PQbackendPID(c);
    }
    endWait();
    m_conn = c;
    m_key = key;
    m_broken = false;
    m_throughPooler = throughPooler;
    Q_EMIT afterConnect();
}

namespace {
std::function<void()> gBeforeCancelConnects;
std::function<void()> gWhileCancelSending;
std::function<void(const QByteArray &)> gStatementSent;
} // namespace

void Connection::setBeforeCancelConnects(std::function<void()> hook) { gBeforeCancelConnects = std::move(hook); }
void Connection::setStatementSent(std::function<void(const QByteArray &sql)> hook) { gStatementSent = std::move(hook); }
void Connection::setWhileCancelSending(std::function<void()> hook) { gWhileCancelSending = std::move(hook); }

// One "Batal": shared by the GUI thread, which waits for the answer, and the thread that sends the
// request. Whichever comes first decides: the answer calls off a request not yet sent; a request
// being sent is waited for before the session runs anything else, so it reaches only its statement.
struct Connection::CancelRequest {
    enum State { Waiting, Sending, Delivered, NotDelivered, CalledOff };
    std::mutex lock;
    State state = Waiting;
    QString failure;  // why it was not delivered
    int done[2] = {-1, -1};  // readable once the request has ended

    CancelRequest()
    {
        if (::pipe2(done, O_CLOEXEC) != 0)
            done[0] = done[1] = -1;
    }
    ~CancelRequest()
    {
        for (int fd : done)
            if (fd >= 0)
                ::close(fd);
    }
    bool beginSending()
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (state != Waiting)
            return false;
        state = Sending;
        return true;
    }
    void finish(bool delivered, const QString &why)
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (state == Waiting || state == Sending) {
                state = delivered ? Delivered : NotDelivered;
                failure = why;
            }
        }
        if (done[1] >= 0)
            (void)!::write(done[1], "x", 1);
    }
    State callOff()
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (state == Waiting)
            state = CalledOff;
        return state;
    }
};

void Connection::requestCancel()
{
    // libpq's cancel request: it carries this session's own key, so it can end only a statement
    // of this session. A server takes it at its listening socket, with no connection slot; a pooler
    // (PgBouncer) forwards it over this client's current server link, outside the pool's size,
    // keeps that server from other clients until it is through, and drops it when the client has
    // no link any more. It runs beside the GUI thread, so a request that gets no answer cannot
    // freeze the windows; the thread holds only what it owns (the library is never unloaded), so
    // it may be left behind when the program ends.
    auto request = std::make_shared<CancelRequest>();
    m_cancel = request;
    PGcancel *key = m_conn ? libpq().PQgetCancel(m_conn) : nullptr;
    if (!key) {
        request->finish(false, QStringLiteral("sesi server tidak diketahui"));
        return;
    }
    std::thread([request, key, before = gBeforeCancelConnects, sending = gWhileCancelSending, &pq = libpq()] {
        if (before)
            before();
        bool delivered = false;
        QString why;
        if (request->beginSending()) {
            if (sending)
                sending();
            char failure[256] = {0};
            delivered = pq.PQcancel(key, failure, sizeof failure) == 1;
            if (!delivered)
                why = fromServer(failure);
        }
        pq.PQfreeCancel(key);
        request->finish(delivered, why);
    }).detach();
}

bool Connection::settleCancel(ServerWait &wait, bool gaveUp, QString *failure)
{
    // Answers whether the cancel reached the server; a cancel that may still arrive later takes
    // the session with it (closed, not kept), so it cannot end a statement it was not meant for.
    const std::shared_ptr<CancelRequest> request = std::exchange(m_cancel, nullptr);
    if (!request)
        return false;
    CancelRequest::State state;
    if (gaveUp) {
        // The session is closed anyway; the statement is left to the request and to the server.
        const std::lock_guard<std::mutex> hold(request->lock);
        state = request->state;
    } else {
        state = request->callOff();
    }
    if (state == CancelRequest::Sending && !gaveUp) {
        const QDeadlineTimer deadline(qint64(std::max(1, noAnswerGraceSeconds)) * 1000);
        while (!deadline.hasExpired() && request->done[0] >= 0 && !wait.waitReadable(request->done[0], deadline)) {
        }
        const std::lock_guard<std::mutex> hold(request->lock);
        state = request->state;
    }
    if (!gaveUp && state == CancelRequest::Sending) {
        m_key.clear();
        disconnectFromServer();
        setReachable(false);
    }
    if (failure) {
        const std::lock_guard<std::mutex> hold(request->lock);
        *failure = request->failure;
        if (request->state == CancelRequest::Waiting || request->state == CancelRequest::Sending)
            *failure = QStringLiteral("permintaan pembatalan belum sampai ke server database dalam %1 detik")
                           .arg(std::max(1, noAnswerGraceSeconds));
    }
    return state == CancelRequest::Delivered;
}

void Connection::disconnectFromServer()
{
    // Closing the queries below can ask for another disconnect; the first one finishes the job.
    if (!m_conn || m_disconnecting)
        return;
    // A handler run inside a statement's wait: that wait is reading this connection, which closes
    // when the statement is done.
    if (m_waitingDepth > 0) {
        m_disconnectWhenDone = true;
        return;
    }
    m_disconnecting = true;
    const auto queries = m_queries;
    for (Query *q : queries)
        q->close();
    if (m_broken || !park(m_key, m_conn, m_throughPooler))
        libpq().PQfinish(m_conn);
    m_conn = nullptr;
    m_disconnecting = false;
    Q_EMIT afterDisconnect();
}

void Connection::ensureConnected()
{
    if (m_conn && libpq().PQstatus(m_conn) != CONNECTION_OK)
        disconnectFromServer();
    if (!m_conn)
        connectToServer();
}

int Connection::statementLimitSeconds() const
{
    return std::max(0, m_batchDepth > 0 ? batchStatementTimeoutSeconds : statementTimeoutSeconds);
}

TransactionSettings transactionSettingsStatement(int serverVersion, int lockTimeoutSeconds, int statementLimitSeconds,
                                                 const QList<std::pair<QString, QString>> &callerSettings)
{
    // What the statement relies on, every value bound: day-first dates, the lock and statement
    // limits and the caller's settings (who acts), all for this transaction only. Beside them the
    // transaction's own mark, drawn at random for it, which the server reads every setting of ours
    // beside (fn_tandatransaksi): nothing some earlier client left on the session, however well
    // it guesses, is ever read as this transaction's. The
    // program's name too: a server session a pooler lends may have lost it to DISCARD ALL. And
    // what a client of the same pool could have left on the session without a word: a commit that
    // waits for the disk, and our own tables and functions first in the search path, before the
    // session's temporary tables (a path that does not name pg_temp searches it first).
    TransactionSettings t;
    t.values = {QByteArrayLiteral("ISO, DMY"), QByteArray::number(std::max(0, lockTimeoutSeconds)) + 's',
                QByteArray::number(statementLimitSeconds) + 's', QByteArrayLiteral("ruvolinta"),
                QByteArrayLiteral("on"), QByteArrayLiteral("public, pg_temp")};
    // Every name is the catalog's own: this statement runs before the pin takes effect, under
    // whatever path the session has (one the role or a database's owner set, one a pool
    // neighbour left), where a function, operator or type of someone else's could stand first.
    // Errors stay errors: a session told to end at any error would turn a refusal into an
    // unknown outcome.
    t.sql = "SELECT pg_catalog.set_config('datestyle', $1, true), pg_catalog.set_config('lock_timeout', $2, true), "
            "pg_catalog.set_config('statement_timeout', $3, true), pg_catalog.set_config('application_name', $4, true), "
            "pg_catalog.set_config('synchronous_commit', $5, true), pg_catalog.set_config('search_path', $6, true), "
            "pg_catalog.set_config('exit_on_error', 'off', true), "
            "pg_catalog.set_config('ruvolinta.transaksi', pg_catalog.pg_backend_pid()::pg_catalog.text "
            "OPERATOR(pg_catalog.||) '.' OPERATOR(pg_catalog.||) "
            "EXTRACT(epoch FROM pg_catalog.transaction_timestamp())::pg_catalog.text OPERATOR(pg_catalog.||) ':' "
            "OPERATOR(pg_catalog.||) pg_catalog.gen_random_uuid()::pg_catalog.text, true)";
    // A client that is gone (the program closed the connection after a wait, or was killed)
    // leaves nothing running to commit: the server looks for it while a statement runs.
    if (serverVersion >= 140000) {
        t.values << QByteArrayLiteral("1s");
        t.sql += ", pg_catalog.set_config('client_connection_check_interval', $7, true)";
    }
    // Who acts, always: a name left on the session is read beside this transaction's mark.
    QList<std::pair<QString, QString>> caller = callerSettings;
    for (const QString &name : {QStringLiteral("ruvolinta.pengguna"), QStringLiteral("ruvolinta.komputer")}) {
        if (std::none_of(caller.cbegin(), caller.cend(), [&](const auto &s) { return s.first == name; }))
            caller.append({name, QString()});
    }
    for (const auto &[name, value] : caller) {
        t.values << name.toUtf8() << value.toUtf8();
        t.sql += ", pg_catalog.set_config($" + QByteArray::number(t.values.size() - 1) + ", $" + QByteArray::number(t.values.size())
                 + ", true)";
    }
    return t;
}

pg_result *Connection::run(const QByteArray &sql, int nParams, const Oid *types, const char *const *values,
                           StatementRound *round, ServerWait *wait)
{
    // The server ends a statement at its limit; a server that answers nothing at all (a frozen
    // host) is given up the grace later.
    const int limit = statementLimitSeconds();
    const qint64 graceMs = qint64(std::max(0, noAnswerGraceSeconds)) * 1000;
    const qint64 waitMs = limit > 0 ? qint64(limit) * 1000 + graceMs : -1;

    const TransactionSettings t = transactionSettingsStatement(
        libpq().PQserverVersion(m_conn), lockTimeoutSeconds, limit,
        transactionSettings ? transactionSettings() : QList<std::pair<QString, QString>>());
    const QByteArray &settingsSql = t.sql;
    const QList<QByteArray> &settings = t.values;
    std::vector<const char *> settingValues;
    settingValues.reserve(settings.size());
    for (const QByteArray &v : settings)
        settingValues.push_back(v.constData());
    PGresult *r = sendBehindSettings(m_conn, settingsSql.constData(), int(settingValues.size()), settingValues.data(),
                                     sql.constData(), nParams, types, values, waitMs, round, *wait, graceMs);
    if (round->broken)
        m_broken = true;
    return r;
}

PgResultPtr Connection::exec(const QString &sql, const QList<QByteArray> &params)
{
    // Only a handler that Qt runs while a statement is waited for gets here (timers wait for
    // the end); it must not interleave with that statement.
    if (ServerWait::waiting())
        throw Error(QStringLiteral("Program masih menunggu jawaban server atas perintah sebelumnya. Ulangi "
                                   "setelah perintah itu selesai."));
    const QByteArray text = sql.toUtf8();
    if (gStatementSent)
        gStatementSent(text);
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const QByteArray &p : params)
        values.push_back(p.isNull() ? nullptr : p.constData());
    // A statement that cannot have run goes once more, on a new connection: one whose session the
    // server ended, or whose link something cut, while the program sat idle (a restart, an
    // administrator, a network device), which only the next statement finds; one that a pooler
    // gave up finding a server for, before any answer.
    if (PgResultPtr res = execOnce(text, values, true))
        return res;
    return execOnce(text, values, false);
}

PgResultPtr Connection::execOnce(const QByteArray &text, const std::vector<const char *> &values, bool mayRunAgain)
{
    try {
        ensureConnected();
    } catch (const DbError &e) {
        // The pooler found no server for the connect's own question: nothing was sent yet.
        if (mayRunAgain && NamesPoolerWaitLimit(e.message()))
            return nullptr;
        throw;
    }
    PgResultPtr res;
    StatementRound round;
    bool cancelled = false;     // "Batal" was pressed
    bool delivered = false;     // and the server was asked to end the statement
    bool notStarted = false;    // a step left out because of it
    QString cancelFailure;
    QElapsedTimer waited;
    waited.start();
    {
        ++m_waitingDepth;
        const auto letGoAfter = qScopeGuard([this] {
            if (--m_waitingDepth == 0 && std::exchange(m_disconnectWhenDone, false))
                disconnectFromServer();
        });
        WaitCursor busy(busyCursor);  // hour-glass while the driver works
        ServerWait wait([this] { requestCancel(); });
        res.reset(run(text, int(values.size()), nullptr, values.data(), &round, &wait));
        // A parameter whose type nothing around it decides (":a is null") is text, as a
        // quoted literal would be.
        if (!round.gaveUp && res && libpq().PQresultStatus(res.get()) == PGRES_FATAL_ERROR
            && qstrcmp(libpq().PQresultErrorField(res.get(), PG_DIAG_SQLSTATE), "42P18") == 0) {
            notStarted = wait.cancelled();
            if (!notStarted) {
                const std::vector<Oid> textTypes(values.size(), Oid(25));
                res.reset(run(text, int(values.size()), textTypes.data(), values.data(), &round, &wait));
            }
        }
        cancelled = wait.cancelled();
        if (cancelled)
            delivered = settleCancel(wait, round.gaveUp, &cancelFailure);
    }
    if (round.gaveUp) {
        // The server neither answered nor ended the statement at its limit (or when asked to):
        // the session cannot be used again, and what became of the statement is not known. The
        // server ends it when it sees the connection closed (client_connection_check_interval).
        disconnectFromServer();
        setReachable(false);
        QString msg = QStringLiteral("Server database tidak menjawab dalam %1 detik; koneksi ditutup.")
                          .arg(qRound(waited.elapsed() / 1000.0));
        if (cancelled && !delivered && !cancelFailure.isEmpty())
            msg = QStringLiteral("Perintah tidak dapat dibatalkan: %1\n").arg(cancelFailure) + msg;
        throw OutcomeUnknown(msg, QStringLiteral("08006"));
    }
    if (notStarted) {
        setReachable(true);
        throw CancelledByUser(QStringLiteral("canceling statement due to user request"), QStringLiteral("57014"));
    }
    const ExecStatusType st = res ? libpq().PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
        setReachable(true);
        return res;
    }
    if (round.notRun && mayRunAgain && !cancelled && !m_disconnecting) {
        // Only the dead session goes: the rows of the open queries are the program's own and stay.
        if (m_conn) {
            libpq().PQfinish(m_conn);
            m_conn = nullptr;
            Q_EMIT afterDisconnect();
        }
        return nullptr;
    }

    QString msg, state, detail, hint;
    bool refusal = false;
    if (res) {
        msg = fromServer(libpq().PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY));
        state = fromServer(libpq().PQresultErrorField(res.get(), PG_DIAG_SQLSTATE));
        detail = fromServer(libpq().PQresultErrorField(res.get(), PG_DIAG_MESSAGE_DETAIL));
        hint = fromServer(libpq().PQresultErrorField(res.get(), PG_DIAG_MESSAGE_HINT));
        refusal = TakeRefusalMark(hint);
    }
    if (msg.isEmpty())
        msg = fromServer(libpq().PQerrorMessage(m_conn));
    if (msg.isEmpty())
        msg = QStringLiteral("Perintah gagal tanpa keterangan dari server database.");
    if (libpq().PQstatus(m_conn) != CONNECTION_OK || m_broken) {
        if (state.isEmpty())
            state = QStringLiteral("08006");
        disconnectFromServer();
        setReachable(false);
        // The link went after the whole statement was sent and before the answer to its end: the
        // server may have committed it, and no refusal of its own says it did not.
        if (round.sent && !round.answered && !round.refused && !round.notRun)
            throw OutcomeUnknown(msg, QStringLiteral("08006"), detail, hint);
    } else {
        setReachable(true);  // the server answered, even if with a refusal
    }
    if (delivered && state == QLatin1String("57014"))
        throw CancelledByUser(msg, state, detail, hint);
    DbError error(msg, state, detail, hint, refusal);
    if (state == QLatin1String("25006") && m_conn)
        error.setStandby(serverInRecovery());
    throw error;
}

bool Connection::serverInRecovery()
{
    ServerWait wait([] {});
    bool gaveUp = false;
    PgResultPtr r(quietStatement(m_conn, "SELECT pg_catalog.pg_is_in_recovery()", 0, nullptr,
                                 qint64(std::max(1, connectTimeoutSeconds)) * 1000, &gaveUp, wait));
    if (gaveUp) {
        m_broken = true;
        disconnectFromServer();
        return false;
    }
    return r && libpq().PQresultStatus(r.get()) == PGRES_TUPLES_OK && libpq().PQntuples(r.get()) == 1
        && qstrcmp(libpq().PQgetvalue(r.get(), 0, 0), "t") == 0;
}

Connection::BatchCalls::BatchCalls(Connection *c) : m_conn(c)
{
    ++m_conn->m_batchDepth;
}

Connection::BatchCalls::~BatchCalls()
{
    // The usual limit comes back with the next statement (or the next connect).
    --m_conn->m_batchDepth;
}

void Connection::setReachable(bool reachable)
{
    if (m_reachable == reachable)
        return;
    m_reachable = reachable;
    Q_EMIT reachabilityChanged(reachable);
}

} // namespace plat
