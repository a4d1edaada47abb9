#pragma once
// One libpq connection to a benchmark's scratch database, its statements' rows as text (for
// comparing results) and the best or median time of a few runs.

#include "scratchdb/testdb.h"

#include <QElapsedTimer>
#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

class BenchConnection {
public:
    explicit BenchConnection(const testsupport::TestDatabase &db) : BenchConnection(db.name()) {}
    // A database of the test cluster by name, as its superuser.
    explicit BenchConnection(const QString &database)
    {
        const QByteArray h = testsupport::TestDatabase::host().toUtf8(),
                         p = QByteArray::number(testsupport::TestDatabase::port()),
                         u = testsupport::TestDatabase::user().toUtf8(), d = database.toUtf8();
        const char *keys[] = {"host", "port", "user", "dbname", nullptr};
        const char *vals[] = {h.constData(), p.constData(), u.constData(), d.constData(), nullptr};
        m_conn = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
    ~BenchConnection() { PQfinish(m_conn); }
    BenchConnection(const BenchConnection &) = delete;
    BenchConnection &operator=(const BenchConnection &) = delete;

    // All rows of a statement as one text.
    QByteArray rows(const QByteArray &sql) { return result(PQexec(m_conn, sql.constData())); }

    // One statement per value, the value as its one parameter (as a screen's row loop sends them).
    void perValue(const QByteArray &sql, const QList<QByteArray> &values)
    {
        for (const QByteArray &v : values) {
            const char *params[] = {v.constData()};
            result(PQexecParams(m_conn, sql.constData(), 1, nullptr, params, nullptr, nullptr, 0));
        }
    }

    // Best of `runs`, in milliseconds; `work` gets the run number.
    static double best(int runs, const std::function<void(int)> &work)
    {
        double bestMs = 1e18;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer t;
            t.start();
            work(run);
            bestMs = std::min(bestMs, t.nsecsElapsed() / 1e6);
        }
        return bestMs;
    }

    // Median of `runs`, in milliseconds; `work` gets the run number. On a shared machine the
    // median says more than the best run.
    static double median(int runs, const std::function<void(int)> &work)
    {
        std::vector<double> ms;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer t;
            t.start();
            work(run);
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        return ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    }

private:
    QByteArray result(PGresult *r)
    {
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
            const std::string msg = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(msg);
        }
        QByteArray out;
        for (int i = 0; i < PQntuples(r); ++i) {
            for (int j = 0; j < PQnfields(r); ++j)
                out += QByteArray(PQgetvalue(r, i, j)) + '|';
            out += '\n';
        }
        PQclear(r);
        return out;
    }
    PGconn *m_conn;
};
