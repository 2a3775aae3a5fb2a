// The failure of the link itself, as opposed to a call that the other side refused.
#pragma once

#include "platform/base/error.h"

namespace orvane::rpc {

/// The peer could not be reached, or its answer never came: the call may or may not have been carried out.
class LinkError : public Error {
public:
    using Error::Error;
};

} // namespace orvane::rpc
