// The options of this workstation's operator.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

/// They take effect however the window is closed, for the windows opened afterwards.
class TFormUserParam : public Form {
public:
    TFormUserParam();

private:
    void FormClose() override;

    QCheckBox* ckAutoIme;
    QComboBox* cbImeName;
    QCheckBox* ckForceInpt;
};

} // namespace orvane::client
