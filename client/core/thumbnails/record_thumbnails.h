// The thumbnail mode: the record list as small images in place of its grid.
#pragma once

#include "platform/widgets/images/thumbnail_view.h"

namespace orvane::client {

class MainCommands;
class RecordList;

/// What a title that was cut ends in.
inline const QString thumbnailTitleMark = "...";
/// A title of more than 12 bytes is cut there, and ends in the mark.
QString thumbnailTitle(const QString& title);

class RecordThumbnails : public ThumbnailView {
public:
    /// Belongs to the list, and attaches the command that switches the mode.
    RecordThumbnails(RecordList& records, const MainCommands& commands);

private:
    void ItemThumbNailClick();
    void ShowImgThumbnails();
    void ItemImgMViewDeleClick();

    RecordList& records_;
    const QAction& mode_;
};

} // namespace orvane::client
