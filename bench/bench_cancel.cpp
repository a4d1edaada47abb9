// libpq's cancel request under load, through a pooler (or straight to the server): many clients
// run statements of 20-300 ms, and each statement of the cancelling clients gets one or more
// cancel requests at a random moment between its start and twice its length, so many arrive
// after the answer. A client waits for its requests to end before its next statement, as the
// program does; a share of them leaves instead, without waiting, so the pooler hands its server
// on while the request may still be on its way. Clients of their own that are never cancelled
// watch for a request that reached the wrong statement. Prints the figures; not a test.
//
//   bench_cancel CONNINFO [clients 100] [watchers 50] [rounds 20] [reconnect-every 4]
//                [leaving-share 0.25] [requests-per-statement 1]

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::atomic<long> requests{0}, notSent{0}, cancelled{0}, stored{0}, left{0};
    std::atomic<long> nextStatements{0}, nextCancelled{0}, watched{0}, watchedCancelled{0};
    std::atomic<long> otherErrors{0}, failedConnects{0}, longestMs{0};
};

Figures figures;
std::mutex printing;
std::string conninfo;

void note(const char *what, const char *text)
{
    const std::lock_guard<std::mutex> hold(printing);
    std::fprintf(stderr, "%s: %s\n", what, text);
}

bool isCancel(const PGresult *r)
{
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && std::strcmp(state, "57014") == 0;
}

PGconn *connect()
{
    PGconn *c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) == CONNECTION_OK)
        return c;
    ++figures.failedConnects;
    note("connect", PQerrorMessage(c));
    PQfinish(c);
    return nullptr;
}

// Sends the requests of one statement after `afterMs`, each from a thread of its own.
std::thread sendRequests(PGcancel *key, int afterMs, int count)
{
    return std::thread([key, afterMs, count] {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        std::vector<std::thread> senders;
        for (int k = 0; k < count; ++k)
            senders.emplace_back([key] {
                char failure[256] = {0};
                const auto start = Clock::now();
                const bool sent = PQcancel(key, failure, sizeof failure) == 1;
                const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
                long longest = figures.longestMs.load();
                while (ms > longest && !figures.longestMs.compare_exchange_weak(longest, ms)) {
                }
                ++figures.requests;
                if (!sent) {
                    ++figures.notSent;
                    note("request", failure);
                }
            });
        for (std::thread &t : senders)
            t.join();
        PQfreeCancel(key);
    });
}

void client(int id, bool watcher, int rounds, int reconnectEvery, double leavingShare, int requestsPerStatement)
{
    std::mt19937 random(unsigned(id) * 7919u + 17u);
    std::uniform_int_distribution<int> length(20, 300);
    std::uniform_real_distribution<double> share(0, 1);
    PGconn *c = nullptr;
    for (int round = 0; round < rounds; ++round) {
        if (!c || round % reconnectEvery == 0) {
            PQfinish(c);
            c = connect();
            if (!c)
                continue;
        }
        const int ms = length(random);
        const std::string sql = "select pg_sleep(" + std::to_string(ms / 1000.0) + ")";
        if (watcher) {
            PGresult *r = PQexec(c, sql.c_str());
            ++figures.watched;
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                if (isCancel(r))
                    ++figures.watchedCancelled;
                else {
                    ++figures.otherErrors;
                    note("watcher", PQerrorMessage(c));
                }
            }
            PQclear(r);
            if (PQstatus(c) != CONNECTION_OK) {
                PQfinish(c);
                c = nullptr;
            }
            continue;
        }
        PQsendQuery(c, sql.c_str());
        std::thread requests = sendRequests(PQgetCancel(c), std::uniform_int_distribution<int>(0, 2 * ms)(random),
                                            requestsPerStatement);
        bool cancelled = false, failed = false;
        while (PGresult *r = PQgetResult(c)) {
            if (PQresultStatus(r) == PGRES_FATAL_ERROR) {
                if (isCancel(r))
                    cancelled = true;
                else {
                    failed = true;
                    note("statement", PQerrorMessage(c));
                }
            }
            PQclear(r);
        }
        if (failed)
            ++figures.otherErrors;
        else if (cancelled)
            ++figures.cancelled;
        else
            ++figures.stored;
        if (share(random) < leavingShare) {
            // Gone without waiting for its requests: the pooler hands the server on.
            ++figures.left;
            requests.detach();
            PQfinish(c);
            c = nullptr;
            continue;
        }
        requests.join();
        PGresult *r = PQexec(c, "select 'next' from pg_sleep(0.01)");
        ++figures.nextStatements;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            if (isCancel(r))
                ++figures.nextCancelled;
            else {
                ++figures.otherErrors;
                note("next", PQerrorMessage(c));
            }
        }
        PQclear(r);
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            c = nullptr;
        }
    }
    PQfinish(c);
}

int argOr(int argc, char **argv, int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; }

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cancel CONNINFO [clients] [watchers] [rounds] [reconnect-every] "
                             "[leaving-share] [requests-per-statement]\n");
        return 2;
    }
    conninfo = argv[1];
    const int clients = argOr(argc, argv, 2, 100), watchers = argOr(argc, argv, 3, 50), rounds = argOr(argc, argv, 4, 20);
    const int reconnectEvery = std::max(1, argOr(argc, argv, 5, 4));
    const double leavingShare = argc > 6 ? std::atof(argv[6]) : 0.25;
    const int requestsPerStatement = std::max(1, argOr(argc, argv, 7, 1));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients + watchers; ++i)
        threads.emplace_back(client, i, i >= clients, rounds, reconnectEvery, leavingShare, requestsPerStatement);
    for (std::thread &t : threads)
        t.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the requests of those that left
    PGconn *after = PQconnectdb(conninfo.c_str());
    PGresult *alive = PQexec(after, "select 1");
    const bool answers = PQresultStatus(alive) == PGRES_TUPLES_OK;
    PQclear(alive);
    PQfinish(after);
    const double seconds = double(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()) / 1000;
    std::printf("%d cancelling clients, %d watching, %d rounds each, %.1f s\n", clients, watchers, rounds, seconds);
    std::printf("cancel requests %ld (not sent %ld, longest %ld ms); statements cancelled %ld, answered %ld; "
                "clients that left without waiting %ld\n",
                figures.requests.load(), figures.notSent.load(), figures.longestMs.load(), figures.cancelled.load(),
                figures.stored.load(), figures.left.load());
    std::printf("next statements %ld, cancelled %ld; watchers' statements %ld, cancelled %ld\n",
                figures.nextStatements.load(), figures.nextCancelled.load(), figures.watched.load(),
                figures.watchedCancelled.load());
    std::printf("other errors %ld, failed connects %ld; answers afterwards: %s\n", figures.otherErrors.load(),
                figures.failedConnects.load(), answers ? "yes" : "NO");
    return figures.nextCancelled + figures.watchedCancelled > 0 || !answers ? 1 : 0;
}
