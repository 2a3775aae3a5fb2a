// The exception that carries a failure, in the user's words, up to the command that shows it.
#pragma once

#include <QString>

#include <stdexcept>

namespace orvane {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

/// Ends the running command without a word: the user has been told already, or chose so.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "操作已取消。"; }
};

inline QString messageOf(const std::exception& failure)
{
    return QString::fromUtf8(failure.what());
}

} // namespace orvane
