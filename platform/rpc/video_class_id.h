// What the client and the application server must agree on before the first call.
#pragma once

#include "platform/rpc/class_registry.h"

namespace orvane::rpc {

inline const ServerClass VideoClass{"{6F1D3C52-8A47-4E09-B5D3-27C9E4A1F860}", "Kelvaro.VideoClass"};

constexpr quint16 defaultPort = 21960;

} // namespace orvane::rpc
