#include "client/core/import/archived_file.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"

namespace orvane::client {

ArchivedFile::ArchivedFile(const QString& source, const CopyRules& rules)
    : source_(source)
    , rules_(rules)
{
    if (!converts() && !mayShrink())
        return;
    const QSize neededSize = mayShrink() ? rules_.limit.box : QSize();
    if (const std::optional<imaging::Image> image = imaging::tryReadImage(source, {.reducedFor = neededSize})) {
        image_ = *image;
        copyIfNeeded();
    }
}

ArchivedFile::ArchivedFile(const QString& source, const imaging::Image& image, const CopyRules& rules)
    : source_(source)
    , rules_(rules)
    , image_(image)
{
    copyIfNeeded();
}

bool ArchivedFile::converts() const
{
    return rules_.asJpeg && !sameName(extensionOf(source_), u".jpg");
}

bool ArchivedFile::mayShrink() const
{
    const imaging::FileType named = imaging::fileTypeOfName(source_);
    return rules_.limit.IsShrink && (converts() || (named != imaging::FileType::Unknown && imaging::canWrite(named)));
}

void ArchivedFile::copyIfNeeded()
{
    if (!image_.damage.isEmpty())
        return;
    const bool shrinks = mayShrink() && imaging::exceeds(image_.fullSize, rules_.limit.box);
    if (shrinks)
        image_ = imaging::fitted(image_, rules_.limit.box);
    if (shrinks || converts())
        copy_.emplace(image_, converts() ? ".jpg" : extensionOf(source_), imaging::WriteOptions{rules_.jpegQuality});
}

} // namespace orvane::client
