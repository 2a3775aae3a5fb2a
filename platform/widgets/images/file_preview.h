// A small picture of an image file, with its size and depth: the side pane of the image file dialogs.
#pragma once

#include <QWidget>

class QLabel;

namespace orvane {

class ImageView;

class FilePreview : public QWidget {
public:
    FilePreview();

    /// Shows nothing for what is no file, and says so when a file is no readable image.
    void showFile(const QString& path);

private:
    ImageView* view_;
    QLabel* facts_;
};

} // namespace orvane
