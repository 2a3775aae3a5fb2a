// The EXIF tags that have a label: their names, display orders and value rules.
#pragma once

#include "imagemeta/exif_code_texts.h"
#include "imagemeta/exif_entries.h"

#include <optional>
#include <span>

namespace orvane::imagemeta {

/// How a raw value becomes a display value.
enum class ValueRule {
    Raw,
    Quotient,
    Version,
    // Looked up in the tag's codes.
    Number,
    Letter,
    ByteCode,
    Apex,
    // Each of these belongs to one tag.
    SubSampling,
    ExposureTime,
    FNumber,
    IsoSpeed,
    Components,
    ExposureBias,
    MaxAperture,
    Distance,
    FocalLength,
    FilmFocalLength,
    Altitude,
};

struct TagLabel {
    int showOrd;
    int tag;
    const char* name;
    ValueRule rule;
    std::span<const CodeText> codes;

    /// Nothing for a number that is none of the tag's codes.
    std::optional<QString> textOf(double code) const;
};

/// Null for a tag without a label.
const TagLabel* findLabel(IFDType directory, int tag);

} // namespace orvane::imagemeta
