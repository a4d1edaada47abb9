#pragma once
// What the standard error dialog says: for the common refusals of the database server one plain
// Indonesian sentence first, then the server's own message and detail (kept for support).
// The dialog shows the first paragraph as its text and the rest below it.

#include <QString>
#include <exception>

namespace plat {

class DbError;

// The plain sentence for a server error, by its SQLSTATE; empty when there is none (the server
// functions' own messages, SQLSTATE P0001, stand alone).
QString PlainSentence(const DbError &e);
// Whether the error means the connection is gone (class 08, a dropped socket, a server shutdown).
bool IsConnectionLoss(const DbError &e);
// The whole text of the error dialog for an exception.
QString ErrorDialogText(const std::exception &e);
// libpq's multi-line texts with tabs, each line trimmed, empty lines dropped.
QString TidyServerText(const QString &text);

} // namespace plat
