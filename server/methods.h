// Everything that a peer can call.
#pragma once

#include "server/method.h"

namespace orvane::server {

/// The case of the name does not matter. Throws when there is no such method.
const Method& findMethod(const QString& name);

} // namespace orvane::server
