// The values of an image's EXIF data by tag number, whatever format they came from.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace orvane::imaging {

/// Holds the tags of the main and the Exif directory. A tag that the image does not carry has no value, which is
/// not the same as 0 or an empty text.
class ExifParams {
public:
    /// From `Image::exif`. A block that is empty or damaged beyond reading holds no data.
    explicit ExifParams(const QByteArray& block);

    bool hasData() const { return hasData_; }

    /// The value of a text tag, or of one of undefined type such as a version ("0220"), up to its first zero byte
    /// and without trailing blanks. It is read as UTF-8 where it is that, else as GB18030.
    std::optional<QString> text(int tag) const;

    /// The value of a tag that holds a whole number, a byte or a fraction; of a list, its first element. A fraction
    /// with the denominator 0 is no value.
    std::optional<double> number(int tag) const;

    /// The two halves of the user comment: the name of its character code ("ASCII", "UNICODE", "JIS" or empty), and
    /// its text.
    std::optional<QString> userCommentCode() const { return userCommentCode_; }
    std::optional<QString> userComment() const { return userComment_; }

private:
    bool hasData_ = false;
    QHash<int, QString> texts_;
    QHash<int, double> numbers_;
    std::optional<QString> userCommentCode_;
    std::optional<QString> userComment_;
};

} // namespace orvane::imaging
