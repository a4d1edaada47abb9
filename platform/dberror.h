#pragma once
#include <QString>
#include <stdexcept>

namespace plat {

// Base of every error this program raises on purpose; what() is the text the error dialog shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A statement or connection the server refused, with the server's own words.
class DbError : public Error {
public:
    DbError(const QString &message, const QString &sqlState = {}, const QString &detail = {},
            const QString &hint = {}, bool raised = false)
        : Error(message), m_sqlState(sqlState), m_detail(detail), m_hint(hint), m_raised(raised) {}
    QString sqlState() const { return m_sqlState; }
    QString detail() const { return m_detail; }
    QString hint() const { return m_hint; }
    // Raised by our own server functions and triggers (RAISE): their message is meant for the
    // user, whatever its SQLSTATE.
    bool raised() const { return m_raised; }

private:
    QString m_sqlState;
    QString m_detail;
    QString m_hint;
    bool m_raised = false;
};

// A statement the user ended with "Batal" while it waited for the server (the server undid it).
class CancelledByUser : public DbError {
public:
    using DbError::DbError;
};

// Text that should have been a number or date and was not.
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace plat
