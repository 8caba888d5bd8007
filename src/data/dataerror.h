#pragma once

#include <QString>

#include <stdexcept>

// The error every data operation raises when the database engine or the dataset layer
// refuses something (missing folder or table, lock held beyond the retries, a filter or
// SQL text that does not parse, a value that does not convert). Its text is the one
// shown to the user, with the engine's own message in it where there is one.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Raised when a lock could not be had within the table's retries.
class ELockError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};
