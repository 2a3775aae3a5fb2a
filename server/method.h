// A method that peers call by name, and how its arguments become named parameters.
#pragma once

#include "database/procedures.h"
#include "server/access.h"

#include <functional>

namespace orvane::server {

class TVideoClass;

enum class ArgumentType {
    Text,
    Integer,
    Date,
    Bytes,
    List,
    Any,
    ActingUser, ///< an integer, for which the key of the user who logged in is taken
};

struct Parameter {
    Parameter(const char* name, ArgumentType type = ArgumentType::Text)
        : name(name)
        , type(type)
    {
    }

    QString name;
    ArgumentType type;
};

struct Method {
    /// Gives the outputs, in the order in which the caller reads them.
    using Work = std::function<QVariantList(TVideoClass&, const db::Parameters&)>;

    QString name;
    std::vector<Parameter> parameters;
    Work work;
    Need need = Need::Login;

    /// Throws when the number or a type of the arguments is wrong.
    db::Parameters bind(const QVariantList& arguments, qint64 actingUser) const;
};

} // namespace orvane::server
