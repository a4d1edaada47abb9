#pragma once
// A plain libpq connection of its own to a test database, for what the data module cannot do:
// holding a transaction open while another connection waits on its locks, and sending a
// statement without waiting for its answer.

#include "scratchdb/testdb.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <libpq-fe.h>

#include <stdexcept>

namespace testsupport {

class RawConnection {
public:
    // As the test cluster's superuser.
    explicit RawConnection(const QString &db) : RawConnection(db, TestDatabase::user(), QString()) {}
    // As another role (the application role with TestDatabase::appPassword(), say); an empty
    // password takes the one of the environment.
    RawConnection(const QString &db, const QString &user, const QString &password)
        : RawConnection(db, user, password, TestDatabase::host(), TestDatabase::port())
    {
    }
    // Through another road to the server (a connection pooler).
    RawConnection(const QString &db, const QString &user, const QString &password, const QString &host, int port)
    {
        const QByteArray h = host.toUtf8(), p = QByteArray::number(port), u = user.toUtf8(), w = password.toUtf8(),
                         d = db.toUtf8();
        const char *keys[] = {"host", "port", "user", "dbname", password.isEmpty() ? nullptr : "password", nullptr};
        const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), w.constData(), nullptr};
        m_conn = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const std::string msg = PQerrorMessage(m_conn);
            PQfinish(m_conn);
            throw std::runtime_error(msg);
        }
        PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    }
    ~RawConnection() { PQfinish(m_conn); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    // First field of the first row ('' without rows); a refused statement throws its message.
    QString run(const QString &sql)
    {
        send(sql);
        return result();
    }
    void send(const QString &sql)
    {
        if (!PQsendQuery(m_conn, sql.toUtf8().constData()))
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
    // The server's notices from now on, the primary text of each appended to `into` (which
    // outlives the connection's use); without this they are dropped.
    void collectNotices(QStringList &into)
    {
        PQsetNoticeReceiver(
            m_conn,
            [](void *list, const PGresult *r) {
                static_cast<QStringList *>(list)->append(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
            },
            &into);
    }
    // The server process serving it, as pg_locks and pg_stat_activity name it.
    QString pid() const { return QString::number(PQbackendPID(m_conn)); }
    // Whether the statement sent is still running (waiting on a lock, say).
    bool busy()
    {
        PQconsumeInput(m_conn);
        return PQisBusy(m_conn);
    }
    // Waits for the answer of the statement sent.
    QString result()
    {
        QString out;
        std::string error;
        while (PGresult *r = PQgetResult(m_conn)) {
            const auto st = PQresultStatus(r);
            if (st == PGRES_FATAL_ERROR)
                error = PQresultErrorMessage(r);
            else if (PQntuples(r) > 0)
                out = QString::fromUtf8(PQgetvalue(r, 0, 0));
            PQclear(r);
        }
        if (!error.empty())
            throw std::runtime_error(error);
        return out;
    }

private:
    PGconn *m_conn;
};

// Waits until the backend `pid` waits on a lock, asked through `scalar` (a query's first field,
// on another connection); polled, and a deadline only ends a wait that never comes. With `after`,
// a wait that began after that time stamp (pg_locks.waitstart); answers the wait's start.
template <typename Scalar>
QString waitUntilWaiting(Scalar scalar, const QString &pid, const QString &after = QString())
{
    QDeadlineTimer deadline(15000);
    const QString sql = QStringLiteral("select coalesce(max(waitstart)::text, '') from pg_locks where not granted "
                                       "and pid = %1 and waitstart is not null%2")
                            .arg(pid, after.isEmpty() ? QString() : QStringLiteral(" and waitstart > '%1'").arg(after));
    for (;;) {
        if (scalar(QStringLiteral("select count(*) from pg_locks where not granted and pid = ") + pid) != QLatin1String("0")) {
            const QString since = scalar(sql);
            if (!since.isEmpty())
                return since;
        }
        if (deadline.hasExpired())
            throw std::runtime_error("backend " + pid.toStdString() + " never waited on a lock");
        QThread::msleep(5);
    }
}

} // namespace testsupport
