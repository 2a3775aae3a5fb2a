// The benchmarks of the client's core, each a line in the table of bench/main.cpp.
#pragma once

namespace orvane::bench {

/// The record list of an archive of 1,000,000 records.
void recordList();

/// The batch import of a folder of photographs: `scripts/bench import [FOLDER]`.
void photoImport();

/// The thumbnails of 1,000 records with previews.
void thumbnails();

/// The documents of 5,000 and of 50,000 selected records.
void exports();

} // namespace orvane::bench
