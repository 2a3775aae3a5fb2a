// What a similar-image search (`ImgRetrieval`) compares, and where it leaves what it found.
#pragma once

#include "database/procedures.h"

#include <array>

namespace orvane::db {

class Driver;

constexpr int histogramSize = 14;
constexpr int closestKept = 100; ///< the most that the search window shows

using ColourShares = std::array<double, histogramSize>;

/// The records to compare: a list of keys, or every key from `first` to `last`.
struct ComparedRecords {
    bool isRange = false;
    QList<qint64> keys = {}; ///< of a list
    qint64 first = 0;
    qint64 last = 0;
};

struct SimilarImageQuery {
    qint64 staffId = 0;
    ColourShares sample{};
    ComparedRecords records;
};

/// The parameters StaffID, His, DocIDType and DocIDs. Throws for a sample that is not 14 finite numbers, and for
/// records that are neither a list of keys nor a range.
SimilarImageQuery similarImageQuery(const Parameters& in);

/// The distance of a record whose histogram has these rows, as the engine sums it: the rows in the order of `Ord`,
/// each against the sample's value of that index, the first for a smaller one and the last for a larger one.
struct HistogramRow {
    qint64 ord = 0;
    double his = 0;
};
double distanceOf(const QList<HistogramRow>& rows, const ColourShares& sample);

struct Closeness {
    qint64 docId = 0;
    double distance = 0;
};

/// Writes the user's distances into `ImgDis`, in one statement, for the records that are still there.
void storeDistances(Driver& driver, qint64 staffId, const QList<Closeness>& closest);

} // namespace orvane::db
