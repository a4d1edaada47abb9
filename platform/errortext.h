#pragma once
// What the standard error dialog says: for a refusal of the database server one plain Indonesian
// sentence first, then, after a blank line, the server's own message, detail and SQLSTATE (kept
// for support; the dialog folds them under "Detail"). The refusals our own server functions mark
// as such (kRefusalMark, dberror.h) are meant for the user and stand alone.

#include <QList>
#include <QString>
#include <exception>

namespace plat {

class DbError;

// The program's sentence for the server errors of one SQLSTATE; with `match`, only for those
// whose message contains it (in any case).
struct ServerSentence {
    QString sqlState;
    QString match;
    QString sentence;
};
// The program's own sentences (its schema, its office), given once at start-up; the first that
// fits wins over the general sentences here. None until given.
void SetServerSentences(const QList<ServerSentence> &sentences);
QList<ServerSentence> ServerSentences();

// The plain sentence for a server error, by its SQLSTATE; empty when there is none.
QString PlainSentence(const DbError &e);
// The program's own words when its memory runs out (the server's 53200 is the server's memory).
extern const QString kClientOutOfMemory;
// The sentence of a refusal that has none of its own.
extern const QString kRefusedSentence;
// Whether the error means the connection is gone (class 08, a dropped socket, a server shutdown).
bool IsConnectionLoss(const DbError &e);
// Whether a pooler's text says it gave up finding a server for this client in its wait limit
// (PgBouncer's "query_wait_timeout"): what it held was never given to a server.
bool NamesPoolerWaitLimit(const QString &text);
// The whole text of the error dialog for an exception.
QString ErrorDialogText(const std::exception &e);
// The error of a file that could not be written: a sentence that says why (a folder that does not
// exist), then, folded below it, "Cannot Create file <path>" with the reason when there is one.
QString CannotCreateFileText(const QString &path, const QString &reason = {});
// libpq's multi-line texts with tabs, each line trimmed, empty lines dropped.
QString TidyServerText(const QString &text);

} // namespace plat
