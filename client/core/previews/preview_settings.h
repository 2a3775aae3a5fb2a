// The size of previews, and the other settings of the table `DocPreviewParam`.
#pragma once

#include <QSize>

namespace orvane::client {

/// The largest size of a photograph's preview.
QSize GetImgPreviewParam();

/// Shows the dialog of the settings.
void ItemSysPreParamClick();

} // namespace orvane::client
