// Trying again, so that a dropped link has time to recover.
#pragma once

#include "platform/base/error.h"

namespace orvane::client {

/// Waits half a second in which the windows are painted. False when the user has cancelled.
bool pauseBeforeRetry();

/// Gives what `attempt` gives. When it throws a `Failure` it is run again after a pause; the last failure is thrown,
/// also when the user cancels.
template<typename Failure = Error>
auto withRetries(const auto& attempt, int tries = 10)
{
    for (;;) {
        try {
            return attempt();
        } catch (const Failure&) {
            if (--tries == 0 || !pauseBeforeRetry())
                throw;
        }
    }
}

} // namespace orvane::client
