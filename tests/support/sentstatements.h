#pragma once
// The statements the program sends while this lives, in order, as the server gets their text.

#include "platform/connection.h"
#include "platform/sqlparams.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

struct SentStatements {
    QList<QByteArray> sent;
    SentStatements() { plat::Connection::setStatementSent([this](const QByteArray &sql) { sent << sql; }); }
    ~SentStatements() { plat::Connection::setStatementSent({}); }
    SentStatements(const SentStatements &) = delete;
    SentStatements &operator=(const SentStatements &) = delete;
    // How often the statement of this text (with :name parameters) was sent.
    qsizetype count(const QString &sql) const { return sent.count(plat::parseNamedParams(sql).text.toUtf8()); }
};

} // namespace testsupport
