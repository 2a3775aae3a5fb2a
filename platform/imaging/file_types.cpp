#include "platform/imaging/file_types.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <span>

namespace orvane::imaging {
namespace {

using enum FileType;

struct Extension {
    QStringView text;
    FileType type;
};

constexpr Extension ImgFileTypes[] = {
    {u".tif", Tiff}, {u".gif", Gif}, {u".jpg", Jpeg}, {u".pcx", Pcx}, {u".bmp", Bmp}, {u".ico", Ico}, {u".cur", Cur},
    {u".png", Png},  {u".wmf", Wmf}, {u".emf", Emf},  {u".tga", Tga}, {u".pxm", Pnm}, {u".jp2", Jp2}, {u".j2k", J2k},
};

constexpr Extension furtherExtensions[] = {
    {u".tiff", Tiff}, {u".fax", Tiff}, {u".jpeg", Jpeg}, {u".jpe", Jpeg}, {u".dib", Bmp},
    {u".rle", Bmp},   {u".pnm", Pnm},  {u".ppm", Pnm},   {u".pgm", Pnm},  {u".pbm", Pnm},
    {u".jpc", J2k},   {u".j2c", J2k},  {u".psd", Psd},   {u".cr2", Raw},  {u".nef", Raw},
};

constexpr FileType writableTypes[] = {Tiff, Gif, Jpeg, Pcx, Bmp, Png, Tga, Pnm, Jp2, J2k};

FileType lookUp(std::span<const Extension> table, const QString& extension)
{
    const auto row = std::ranges::find_if(table, [&](const Extension& row) { return sameName(row.text, extension); });
    return row == table.end() ? Unknown : row->type;
}

} // namespace

FileType GetImgFileType(const QString& extension)
{
    return lookUp(ImgFileTypes, extension);
}

QString GetImgFileExt(FileType type)
{
    const auto row = std::ranges::find(ImgFileTypes, type, &Extension::type);
    return row == std::end(ImgFileTypes) ? QString() : row->text.toString();
}

FileType fileTypeOfName(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    const FileType type = GetImgFileType(extension);
    return type != Unknown ? type : lookUp(furtherExtensions, extension);
}

bool canWrite(FileType type)
{
    return std::ranges::count(writableTypes, type) > 0;
}

} // namespace orvane::imaging
