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

// Our server functions and triggers mark a refusal whose message is a sentence for the user with
// this first line of its HINT (see db/functions/000_aux.sql); its SQLSTATE stays the one callers
// read. The mark is taken off before anyone sees the hint.
inline const QString kRefusalMark = QStringLiteral("ruvolinta:penolakan");

// Takes the refusal mark off a server's hint; answers whether it was there.
inline bool TakeRefusalMark(QString &hint)
{
    const qsizetype end = hint.indexOf(QLatin1Char('\n'));
    if (QStringView(hint).left(end < 0 ? hint.size() : end) != kRefusalMark)
        return false;
    hint = end < 0 ? QString() : hint.mid(end + 1);
    return true;
}

// A statement or connection the server refused, with the server's own words.
class DbError : public Error {
public:
    DbError(const QString &message, const QString &sqlState = {}, const QString &detail = {},
            const QString &hint = {}, bool refusal = false)
        : Error(message), m_sqlState(sqlState), m_detail(detail), m_hint(hint), m_refusal(refusal) {}
    QString sqlState() const { return m_sqlState; }
    QString detail() const { return m_detail; }
    QString hint() const { return m_hint; }
    // A refusal of our own server functions and triggers, marked as such: its message is meant
    // for the user, whatever its SQLSTATE.
    bool refusal() const { return m_refusal; }
    // A refused write of a read-only transaction (25006): whether the server is a standby, as it
    // said when asked then, rather than a server or role set read-only.
    bool standby() const { return m_standby; }
    void setStandby(bool standby) { m_standby = standby; }

private:
    QString m_sqlState;
    QString m_detail;
    QString m_hint;
    bool m_refusal = false;
    bool m_standby = false;
};

// A statement the user ended with "Batal" while it waited for the server (the server undid it).
class CancelledByUser : public DbError {
public:
    using DbError::DbError;
};

// A statement the program stopped waiting for (the server did not answer, nor end it when asked)
// and whose connection it closed: it may have been stored or not.
class OutcomeUnknown : public DbError {
public:
    using DbError::DbError;
};

// A choice a statement needs and the person has not made (an empty list, or nothing chosen): the
// handler ends before anything is sent, and the person reads which choice to make.
class ChoiceMissing : public Error {
public:
    explicit ChoiceMissing(const QString &choice)
        : Error(QStringLiteral("Pilih %1 terlebih dahulu").arg(choice)), m_choice(choice) {}
    QString choice() const { return m_choice; }

private:
    QString m_choice;
};

// Text that should have been a number or date and was not.
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace plat
