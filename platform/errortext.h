#pragma once
// What the standard error dialog says: for a refusal of the database server one plain Indonesian
// sentence first, then, after a blank line, the server's own message, detail and SQLSTATE (kept
// for support; the dialog folds them under "Detail"). The messages our own server functions
// raise are meant for the user and stand alone.

#include <QString>
#include <exception>

namespace plat {

class DbError;

// The plain sentence for a server error, by its SQLSTATE; empty when there is none.
QString PlainSentence(const DbError &e);
// The sentence of a refusal that has none of its own.
extern const QString kRefusedSentence;
// Whether the error means the connection is gone (class 08, a dropped socket, a server shutdown).
bool IsConnectionLoss(const DbError &e);
// The whole text of the error dialog for an exception.
QString ErrorDialogText(const std::exception &e);
// libpq's multi-line texts with tabs, each line trimmed, empty lines dropped.
QString TidyServerText(const QString &text);

} // namespace plat
