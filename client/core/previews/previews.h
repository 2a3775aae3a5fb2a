// Previews: a smaller JPEG copy of a record's image, stored as a further attachment and made its default file.
#pragma once

#include "platform/imaging/image.h"

#include <QObject>

namespace orvane::client {

class ImagePane;
class MainCommands;
class RecordList;

class Previews : public QObject {
public:
    /// Belongs to the list, and attaches its menu commands.
    Previews(RecordList& records, ImagePane& image, const MainCommands& commands);

    /// Of the current attachment.
    void BtnFilePrevClick() const;

private:
    /// Of the default file of each selected record.
    void ItemPreviewBumpClick() const;
    bool switchImageOn() const;
    void GenImgPreview(const imaging::Image& image, QSize limit) const;

    RecordList& records_;
    ImagePane& image_;
};

} // namespace orvane::client
