#include "platform/connection.h"

#include "platform/dberror.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <libpq-fe.h>

#include <vector>

namespace plat {

void PgResultDeleter::operator()(pg_result *r) const { PQclear(r); }

namespace {

QString fromServer(const char *s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

} // namespace

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    if (m_conn)
        PQfinish(m_conn);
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
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("ruvolinta"));
    add("options", QStringLiteral("-c datestyle=ISO,DMY"));
    for (const QString &line : properties) {
        const QString k = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString v = line.section(QLatin1Char('='), 1).trimmed();
        if (k == QLatin1String("requiressl"))
            add("sslmode", v);
        else if (k == QLatin1String("sslmode"))
            add("sslmode", v);
        // "oidasblob": large objects are read through their own calls here; nothing to set.
    }
    std::vector<const char *> kp;
    std::vector<const char *> vp;
    for (size_t i = 0; i < keys.size(); ++i) {
        kp.push_back(keys[i].constData());
        vp.push_back(vals[i].constData());
    }
    kp.push_back(nullptr);
    vp.push_back(nullptr);

    PGconn *c;
    {
        WaitCursor busy(busyCursor);  // hour-glass while the driver works
        c = PQconnectdbParams(kp.data(), vp.data(), 0);
    }
    if (!c) {
        setReachable(false);
        throw DbError(QStringLiteral("Out of memory while connecting to the database server"), QStringLiteral("08001"));
    }
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = fromServer(PQerrorMessage(c));
        PQfinish(c);
        setReachable(false);
        throw DbError(msg.isEmpty() ? QStringLiteral("Cannot connect to the database server") : msg,
                      QStringLiteral("08001"));
    }
    PQsetNoticeProcessor(c, [](void *, const char *) {}, nullptr);
    m_conn = c;
    Q_EMIT afterConnect();
}

void Connection::disconnectFromServer()
{
    // Closing the queries below can ask for another disconnect; the first one finishes the job.
    if (!m_conn || m_disconnecting)
        return;
    m_disconnecting = true;
    const auto queries = m_queries;
    for (Query *q : queries)
        q->close();
    PQfinish(m_conn);
    m_conn = nullptr;
    m_disconnecting = false;
    Q_EMIT afterDisconnect();
}

void Connection::ensureConnected()
{
    if (m_conn && PQstatus(m_conn) != CONNECTION_OK)
        disconnectFromServer();
    if (!m_conn)
        connectToServer();
}

PgResultPtr Connection::exec(const QString &sql, const QList<QByteArray> &params)
{
    ensureConnected();
    const QByteArray text = sql.toUtf8();
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const QByteArray &p : params)
        values.push_back(p.isNull() ? nullptr : p.constData());

    PgResultPtr res;
    {
        WaitCursor busy(busyCursor);  // hour-glass while the driver works
        res.reset(PQexecParams(m_conn, text.constData(), int(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
        // A parameter whose type nothing around it decides (":a is null") is text, as a
        // quoted literal would be.
        if (res && PQresultStatus(res.get()) == PGRES_FATAL_ERROR
            && qstrcmp(PQresultErrorField(res.get(), PG_DIAG_SQLSTATE), "42P18") == 0) {
            const std::vector<Oid> textTypes(values.size(), Oid(25));
            res.reset(PQexecParams(m_conn, text.constData(), int(values.size()), textTypes.data(),
                                   values.data(), nullptr, nullptr, 0));
        }
    }
    const ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
        setReachable(true);
        return res;
    }

    QString msg, state, detail, hint;
    if (res) {
        msg = fromServer(PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY));
        state = fromServer(PQresultErrorField(res.get(), PG_DIAG_SQLSTATE));
        detail = fromServer(PQresultErrorField(res.get(), PG_DIAG_MESSAGE_DETAIL));
        hint = fromServer(PQresultErrorField(res.get(), PG_DIAG_MESSAGE_HINT));
    }
    if (msg.isEmpty())
        msg = fromServer(PQerrorMessage(m_conn));
    if (msg.isEmpty())
        msg = QStringLiteral("The statement failed");
    if (PQstatus(m_conn) != CONNECTION_OK) {
        if (state.isEmpty())
            state = QStringLiteral("08006");
        disconnectFromServer();
        setReachable(false);
    } else {
        setReachable(true);  // the server answered, even if with a refusal
    }
    throw DbError(msg, state, detail, hint);
}

void Connection::setReachable(bool reachable)
{
    if (m_reachable == reachable)
        return;
    m_reachable = reachable;
    Q_EMIT reachabilityChanged(reachable);
}

} // namespace plat
