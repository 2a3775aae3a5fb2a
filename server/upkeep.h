// The tasks that an administrator gives on the command line, after which the program ends.
#pragma once

#include "server/command_line.h"

namespace orvane::server {

/// Throws when the task fails.
void runUpkeep(const CommandLine& line);

} // namespace orvane::server
