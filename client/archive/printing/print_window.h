// The printing window. Each command opens it with the one page for its kind of printout.
#pragma once

#include "client/archive/printing/print_page.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormPrnPhotoDoc : public Form {
public:
    /// Takes the page over.
    explicit TFormPrnPhotoDoc(PrintPage* page);

protected:
    void FormClose() override;

private:
    PrintPage* const page_;
};

} // namespace orvane::client
