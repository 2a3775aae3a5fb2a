// The tab "照片记录": the files of the current record, and the commands on them.
#pragma once

#include "client/core/lists/detail_list.h"

namespace orvane::client {

class ImagePane;

class AttachmentPane : public DetailList {
public:
    /// Reading an image into a row and making a preview of one are the work of others.
    AttachmentPane(const ImagePane& image, Command read, Command preview);

private:
    void offerCodes(const QString& field, const QString& table);
    void BtnFileDeleClick();
    void BtnFileSaveClick();

    const ImagePane& image_;
};

} // namespace orvane::client
