// The benchmarks of the server, each a line in the table of bench/main.cpp.
#pragma once

namespace orvane::bench {

/// The server killed while clients import, replace and delete: `scripts/bench crash [KILLS] [sqlite|postgresql]`.
void crashes();

/// Many clerks at once, each with a login of their own: `scripts/bench load [sqlite|postgresql] [SECONDS]`.
void officeLoad();

} // namespace orvane::bench
