// The benchmarks of the client's core, each a line in the table of bench/main.cpp.
#pragma once

namespace orvane::bench {

/// The record list of an archive of 1,000,000 records.
void recordList();

} // namespace orvane::bench
