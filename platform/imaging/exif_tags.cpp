#include "platform/imaging/exif_tags.h"

#include <exiv2/error.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <mutex>

namespace orvane::imaging {

void prepareExiv2()
{
    static std::once_flag prepared;
    static std::recursive_mutex namespaces;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize([](void*, bool lock) { lock ? namespaces.lock() : namespaces.unlock(); });
    });
}

ExifTags decodeExif(const QByteArray& block)
{
    if (block.isEmpty())
        return {};
    prepareExiv2();
    try {
        ExifTags tags;
        tags.order = Exiv2::ExifParser::decode(tags.data, bytesOf(block), block.size());
        return tags;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace orvane::imaging
