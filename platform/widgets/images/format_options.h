// The options of one image format at a time, as the image save dialog offers them.
#pragma once

#include "platform/imaging/writing.h"

#include <QGroupBox>

class QStackedLayout;

namespace orvane {

class FormatOptions : public QGroupBox {
public:
    /// Every change goes into `options` at once, so they must outlive the box.
    explicit FormatOptions(imaging::WriteOptions& options);

    void showOptionsOf(imaging::FileType type);

private:
    QStackedLayout* pages_;
    QMap<imaging::FileType, int> pageOfType_;
};

} // namespace orvane
