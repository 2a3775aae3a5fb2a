// The controls that choose a paper and its orientation.
#pragma once

#include "platform/printing/paper.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>

namespace orvane::printing {

/// A spin box for a length or size. It reports a typed value once the typing ends.
QDoubleSpinBox* numberEdit(const QString& name, double least, double most, double value = 0);

/// The names of `paperFormats`, and last the entry for a size of the user's own.
QStringList paperChoices();

class PaperEditor : public QGroupBox {
public:
    explicit PaperEditor(const Paper& paper);

    Paper paper() const;

private:
    void showFormat();

    QComboBox* cbPaper;
    QDoubleSpinBox* edPaperWidth;
    QDoubleSpinBox* edPaperHeight;
    QComboBox* cbOrientation;
};

} // namespace orvane::printing
