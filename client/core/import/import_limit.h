// The size to which photographs are shrunk as they enter the archive, and the dialog that sets it.
#pragma once

#include <QSize>
#include <QString>

namespace orvane::client {

struct ImportLimit {
    QSize box{800, 600};
    bool IsShrink = false;

    /// For the status line; empty when nothing is shrunk.
    QString text() const;
};

/// As the table `PhotoShrink` holds it now.
ImportLimit GetImgShrinkInfo();

/// Gives whether the user has stored a new one.
bool editImportLimit();

} // namespace orvane::client
