// The audio and video conversion program, which an office may put beside the server.
#pragma once

#include <QString>

namespace orvane::server {

/// Starts "Dolvrin" without arguments, unless the folder has no such program or it is running already.
void startConversionProgram(const QString& folder);

} // namespace orvane::server
