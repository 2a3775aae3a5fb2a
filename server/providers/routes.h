// The providers, and which save procedure takes the rows of which view.
#pragma once

#include "platform/dataset/delta.h"

namespace orvane::server {

enum class Provider { pd1, pd2, pd4, pdCmd, pdProcedure };

/// Throws when there is no such provider.
Provider providerNamed(const QString& name);

struct Route {
    enum Kinds { Modify = 1, Insert = 2, Delete = 4, All = Modify | Insert | Delete };

    Provider provider;
    const char* firstColumn;
    const char* table;                ///< its name with "Save" behind is the procedure
    int kinds;                        ///< any other kind of change counts as applied, and writes nothing
    const char* fileColumn = nullptr; ///< where a row names a stored file

    bool carriesOut(UpdateKind kind) const;
};

/// Null for rows that the provider writes with statements of its own.
const Route* findRoute(Provider provider, const Fields& fields);

} // namespace orvane::server
