// The image of the current attachment, and the way to the image editors.
#pragma once

#include "platform/base/event.h"
#include "platform/imaging/image.h"

#include <QWidget>

#include <optional>

class QCheckBox;

namespace orvane {
class ImageView;
class IniFile;
} // namespace orvane

namespace orvane::client {

/// Loads a stored image into any view. When that fails, it gives false without a word and the view stays as it was.
bool LoadImgFile(const QString& storedName, ImageView& view);

class ImagePane : public QWidget {
public:
    ImagePane();

    /// Loads the current attachment's file again. A move to another row does that by itself.
    void ShowImageFile();

    /// The state of "显示图像".
    bool isSwitchedOn() const;
    void switchOn();

    /// The image of the current attachment, shown or not; nothing when it has no readable one.
    std::optional<imaging::Image> currentImage() const;

    void saveLayout(IniFile& settings) const;

    /// The built-in editor is to run, modally, on the current attachment row of a photo record. The row may be without
    /// a file. The image is loaded again afterwards.
    Event<> editWanted;
    /// The same, beginning with a scan. The user has agreed to replace the row's file, which is still there.
    Event<> captureWanted;

private:
    void BtnImgEditClick();
    void BtnImgCapClick();

    ImageView* const imgView;
    QCheckBox* const ckShowImg;
};

} // namespace orvane::client
