// Applying a delta: whole or not at all, and once however often it is sent.
#pragma once

#include "server/providers/routes.h"
#include "server/session.h"

namespace orvane::server {

/// The stored files that rows come to name through the delta, sorted and each once.
QStringList filesNamedBy(Provider provider, const Delta& delta);

/// What the delta gave when it was applied before.
std::optional<DeltaResult> resultOfEarlier(Session& session, const Delta& delta);

/// A row that comes to name any file but the `wholeFiles` is refused. `lastStep` runs when all changes are made, just
/// before the commit. Every failure comes back as a refusal: this throws only when the outcome is unknown.
DeltaResult applyDelta(Session& session, Provider provider, const Delta& delta, const QStringList& wholeFiles,
                       const std::function<void()>& lastStep = {});

} // namespace orvane::server
