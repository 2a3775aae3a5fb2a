// The About box.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

class TFormCopyRight : public Form {
public:
    TFormCopyRight();
};

} // namespace orvane::client
