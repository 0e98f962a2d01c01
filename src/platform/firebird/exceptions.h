#pragma once

#include <QString>

#include <stdexcept>

namespace fb {

/// The server's error numbers that the programs tell apart.
namespace engine {
inline constexpr int kDeadlock = 335544336;
inline constexpr int kGeneratorMissing = 335544343;
inline constexpr int kIoError = 335544344;
inline constexpr int kLockConflict = 335544345;
inline constexpr int kNoPermission = 335544352;
inline constexpr int kUnavailable = 335544375;
inline constexpr int kForeignKey = 335544466;
inline constexpr int kBadLogin = 335544472;
inline constexpr int kNetworkError = 335544721;
inline constexpr int kConnectionRejected = 335544421;
/// Ours, not the server's: a call got no answer within the call deadline, and its connection was closed.
inline constexpr int kNoAnswer = -1;
/// Ours: the user gave up waiting, and the connection was closed.
inline constexpr int kCancelled = -2;

/// Whether the error means that a connection, once open, is gone.
bool isConnectionLost(int code);
} // namespace engine

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// An error of the server, or of the way to it.
class SQLException : public Exception {
public:
    SQLException(const QString& message, int engineCode, int systemError = 0)
        : Exception(message), m_engineCode(engineCode), m_systemError(systemError)
    {
    }
    int engineCode() const { return m_engineCode; }
    /// The `errno` of the system call that failed on the server, such as `EEXIST`, when the error names one.
    int systemError() const { return m_systemError; }

private:
    int m_engineCode;
    int m_systemError;
};

/// This layer was used wrongly; nothing reached the server.
class LogicException : public Exception {
public:
    LogicException(const QString& context, const QString& text) : Exception(context + ": " + text) {}
};

/// A value that cannot be stored as it is. Both texts are meant for the user.
class ValueException : public Exception {
public:
    ValueException(const QString& problem, const QString& advice)
        : Exception(problem + '\n' + advice), m_problem(problem), m_advice(advice)
    {
    }
    const QString& problem() const { return m_problem; }
    const QString& advice() const { return m_advice; }

private:
    QString m_problem;
    QString m_advice;
};

class TextTooLong : public ValueException {
public:
    TextTooLong(const QString& text, qsizetype limit);
};

class UnsupportedCharacter : public ValueException {
public:
    explicit UnsupportedCharacter(const QString& character);
};

} // namespace fb
