#include "server/method.h"

#include "platform/base/error.h"

namespace orvane::server {
namespace {

bool fits(const QVariant& argument, ArgumentType type)
{
    const int given = argument.typeId();
    switch (type) {
    case ArgumentType::Text: return given == QMetaType::QString;
    case ArgumentType::Integer:
    case ArgumentType::ActingUser: return given == QMetaType::LongLong;
    case ArgumentType::Date: return given == QMetaType::QDateTime || given == QMetaType::QDate || argument.isNull();
    case ArgumentType::Bytes: return given == QMetaType::QByteArray;
    case ArgumentType::List: return given == QMetaType::QVariantList;
    case ArgumentType::Any: return true;
    }
    return false;
}

} // namespace

db::Parameters Method::bind(const QVariantList& arguments, qint64 actingUser) const
{
    if (arguments.size() != std::ssize(parameters))
        throw Error(QString("%1 的参数个数不对。").arg(name));
    db::Parameters bound;
    auto argument = arguments.begin();
    for (const Parameter& parameter : parameters) {
        if (!fits(*argument, parameter.type))
            throw Error(QString("%1 的参数 %2 类型不对。").arg(name, parameter.name));
        bound.set(parameter.name, parameter.type == ArgumentType::ActingUser ? actingUser : *argument);
        ++argument;
    }
    return bound;
}

} // namespace orvane::server
