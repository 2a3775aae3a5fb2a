// What Kelvaro is told at its start.
#pragma once

#include <QStringList>

#include <optional>

namespace orvane::server {

struct CommandLine {
    enum class Task { Serve, RegServer, UnregServer, AddAccount, SetPassword, StrayFiles, Help };

    Task task = Task::Serve;
    QString name; ///< of the account or the login that the task is about
    bool showWindow = false;
    bool embedded = false; ///< a client started the program
    std::optional<quint16> port;
};

/// A switch may begin with "/", "-" or "--" and be written in any case. Throws for what is not understood.
CommandLine parseCommandLine(QStringList arguments);

extern const char* const usage;

} // namespace orvane::server
