// The reader of the directories within a JPEG file's EXIF segment.
#pragma once

#include "imagemeta/exif_entries.h"
#include "imagemeta/file_stream.h"

#include <set>

namespace orvane::imagemeta {

class TmdExifStream : public TmdFileStream {
public:
    using TmdFileStream::TmdFileStream;

    /// Once the TIFF header is known, a jump beyond the 64 KiB that a segment can span throws.
    void SetPosition(qint64 offset) override;

    /// The TIFF header starts at the current position. Every offset in the directories counts from there.
    void markTiffHeader() { FTiffBase = position(); }

    /// Appends the entries of a directory, of its sub-directories and of those chained after it. False after a
    /// fault; a fault in a sub-directory costs only the rest of that one.
    bool ReadIFD(quint32 offset, IFDType type, ExifRawDoc& entries);

private:
    void readEntry(IFDType type, ExifRawDoc& entries);
    QString readValues(ValueType type, quint32 count);

    qint64 FTiffBase = 0;
    std::set<quint32> directoriesRead_;
    std::set<std::pair<IFDType, quint16>> tagsStored_;
    qint64 valueBytesRead_ = 0;
};

} // namespace orvane::imagemeta
