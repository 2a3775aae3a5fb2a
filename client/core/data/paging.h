// The record list comes in packets: the first when it opens, the next when the user reaches the end of those held.
#pragma once

#include "platform/dataset/client_dataset.h"

namespace orvane::client {

/// The paging state of a dataset, whose packet requests it makes for as long as it lives.
class TClientDS : public QObject {
public:
    static constexpr int packetRecords = 40;

    explicit TClientDS(ClientDataSet& list);

    /// The rows of the whole list, fetched or not, with those added and less those deleted here.
    int TotalCount() const;
    bool AllFetched() const { return !list_.mayHaveMore() || list_.fetchedCount() >= serverTotal_; }

    /// Shows a failure and gives false; the list then stays closed.
    bool OpenPagedDataSet(const Sql& SQLText);

    /// Fetches one more packet, if there is one, and tells whether that was the last. Throws when it fails.
    bool IsAllRecFetched();

private:
    ClientDataSet& list_;
    int serverTotal_ = -1;
};

} // namespace orvane::client
