// Kelvaro from its start to its end.
#pragma once

namespace orvane::server {

/// Gives the exit code. Once the server accepts connections it prints "listening=host:port" on standard output.
/// Without a display, "admin-password=..." goes before that when the archive has just been created.
int runProgram(int& argc, char** argv);

} // namespace orvane::server
