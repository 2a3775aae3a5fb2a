// One image on a page of its own.
#pragma once

#include <QImage>

class QWidget;

namespace orvane::printing {

/// Shows the preview of the image, as large as the chosen paper takes it.
void previewImage(const QImage& image, const QString& name, QWidget* parent);

} // namespace orvane::printing
