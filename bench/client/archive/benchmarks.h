// The benchmarks of the archive's windows, each a line in the table of bench/main.cpp.
#pragma once

namespace orvane::bench {

/// The searches by any word, by class and by colour on 1,000,000 records.
void searches();

/// Thumbnail sheets of 300 records with photographs of 12 megapixels.
void printing();

} // namespace orvane::bench
