#pragma once
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace plat {

class Query;
class ServerWait;

struct PgResultDeleter {
    void operator()(pg_result *r) const;
};
using PgResultPtr = std::unique_ptr<pg_result, PgResultDeleter>;

// The one road to the database server: connects on demand, runs one statement at a time.
// The statement the program sends before each of its statements, in the same transaction (one
// round trip), with its values: the date style, the lock and statement limits, the program's
// name, the transaction's mark and the caller's own settings, each for that transaction only.
struct TransactionSettings {
    QByteArray sql;
    QList<QByteArray> values;
};
TransactionSettings transactionSettingsStatement(int serverVersion, int lockTimeoutSeconds, int statementLimitSeconds,
                                                 const QList<std::pair<QString, QString>> &callerSettings);
// Sent first, in the same transaction: the isolation level can only be chosen before the
// transaction's first query, so not among the settings (a pooled session's leftover default,
// such as serializable, would decide it otherwise). As the plain setting, not SET TRANSACTION
// (nor SET LOCAL): the same effect, but those two write a warning to the server's log at every
// statement, since the transaction the pipeline opens is not a block begun with BEGIN.
inline constexpr char kIsolationStatement[] = "SET transaction_isolation = 'read committed'";

// What became of one statement sent behind its settings.
struct StatementRound {
    bool gaveUp = false;    // no answer in time: the wait was given up
    bool broken = true;     // the round did not end cleanly: the connection cannot be used again
    bool sent = false;      // the whole of it went out, its end (Sync) too: the server may have run it
    bool answered = false;  // the answer to its end (ReadyForQuery) came
    bool refused = false;   // the server refused a part of it, so its transaction was undone
    // It cannot have run: the link was found closed before it was sent, the server had ended the
    // session before it ran, or a pooler found no server for it before any answer.
    bool notRun = false;
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    QString database;
    QString host;
    QString user;
    QString password;
    int port = 5432;
    QString protocol;
    // Driver property lines ("requiressl=prefer", "oidasblob=yes" ...).
    QStringList properties;
    int connectTimeoutSeconds = 10;
    // No statement waits without end: the server gives up waiting for a row lock after
    // lockTimeoutSeconds and on a statement after statementTimeoutSeconds (0: no limit).
    int lockTimeoutSeconds = 10;
    int statementTimeoutSeconds = 120;
    // The statement limit of the long batch calls (BatchCalls below).
    int batchStatementTimeoutSeconds = 1800;
    // A server that answers nothing at all is given up this long after the statement limit (and
    // after "Batal" of the wait window).
    int noAnswerGraceSeconds = 10;
    // Settings (name with a dotted prefix, value) asked for at each statement and sent with it,
    // in its own transaction, as the limits and the date style are: nothing of a statement's
    // stays on the server session, so no pooler can hand it to another client, and a setting
    // always says what it says now (who acts, after a new login).
    std::function<QList<std::pair<QString, QString>>()> transactionSettings;
    bool busyCursor = true;

    bool isConnected() const { return m_conn != nullptr; }
    bool reachable() const { return m_reachable; }
    // Whether something stands between the program and the server (a connection pooler): the
    // server process that answers is not the one whose key libpq holds. Known once connected.
    bool throughPooler() const { return m_throughPooler; }
    void connectToServer();     // throws DbError
    void disconnectFromServer();
    void ensureConnected();

    // Runs already numbered SQL ($1 ...) with text parameters of unknown type.
    // A null QByteArray is sent as NULL. Throws DbError; a lost connection is dropped first,
    // so the next statement connects again.
    PgResultPtr exec(const QString &sql, const QList<QByteArray> &params);

    // A connection let go is kept idle this long for the next connect with the same settings
    // (0: closed at once). Process-wide; the program reads it from its settings.
    static void setKeepIdleSeconds(int seconds);
    // Closes every connection kept idle, e.g. before the database they are in goes away.
    static void closeIdleConnections();
    // Runs sql on every connection kept idle (housekeeping such as the tests' statistics
    // flush) and returns their server process ids; one that fails is closed.
    static QList<int> runOnIdleConnections(const char *sql);

    // While one lives, the connection's statements have the batch limit instead of the usual
    // statement limit (posting a cohort's bills, package KRS, curriculum conversion).
    class BatchCalls {
    public:
        explicit BatchCalls(Connection *c);
        ~BatchCalls();
        BatchCalls(const BatchCalls &) = delete;
        BatchCalls &operator=(const BatchCalls &) = delete;

    private:
        Connection *m_conn;
    };

    // Run on the thread of each cancel request: before it is sent, where the statement's answer
    // still calls it off, and once it is being sent, where the session waits for it (tests: to
    // hold it there).
    static void setBeforeCancelConnects(std::function<void()> hook);
    static void setWhileCancelSending(std::function<void()> hook);
    // Run with the text of every statement before it is sent (tests: what a window sends).
    static void setStatementSent(std::function<void(const QByteArray &sql)> hook);

    void attach(Query *q) { m_queries.insert(q); }
    void detach(Query *q) { m_queries.remove(q); }

Q_SIGNALS:
    void beforeConnect();
    void afterConnect();
    void afterDisconnect();
    // After each connect and statement: false when the server could not be reached or the
    // connection dropped, true once a statement went through again.
    void reachabilityChanged(bool reachable);

private:
    pg_conn *m_conn = nullptr;
    QByteArray m_key;  // the settings it was made with, for handing it on when let go
    bool m_disconnecting = false;
    int m_waitingDepth = 0;             // a statement's answer is being waited for
    bool m_disconnectWhenDone = false;  // and a handler run meanwhile let the connection go
    bool m_reachable = true;
    int m_batchDepth = 0;
    bool m_broken = false;
    bool m_throughPooler = false;  // a statement's round did not end cleanly: closed, never kept
    // Runs one statement, in one transaction with the settings it relies on, and waits for its
    // answer no longer than the server's statement limit and the grace (a server that stopped
    // answering at all); nullptr when it gave up or the connection failed.
    pg_result *run(const QByteArray &sql, int nParams, const unsigned int *types, const char *const *values,
                   StatementRound *round, ServerWait *wait);
    // One round of exec; nullptr (with the session closed) when mayRunAgain and the statement
    // cannot have run (see StatementRound::notRun).
    PgResultPtr execOnce(const QByteArray &text, const std::vector<const char *> &values, bool mayRunAgain);
    // Whether the server is a standby (in recovery); false when it does not say.
    bool serverInRecovery();
    void requestCancel();
    struct CancelRequest;
    // The answer came or the wait gave up: see the definition.
    bool settleCancel(ServerWait &wait, bool gaveUp, QString *failure);
    std::shared_ptr<CancelRequest> m_cancel;  // the one of the statement being waited for
    int statementLimitSeconds() const;
    void setReachable(bool reachable);
    QSet<Query *> m_queries;
};

} // namespace plat
