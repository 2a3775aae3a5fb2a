// The dialog that chooses which record fields go into the texts of an album's photos.
#pragma once

#include "platform/dataset/record.h"
#include "platform/widgets/check_list.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormPhotoBookFld : public Form {
public:
    TFormPhotoBookFld();

private:
    void OKBtnClick();

    const QList<Record> fields_;
    CheckList* const lb1;
};

} // namespace orvane::client
