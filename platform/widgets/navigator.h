// The buttons `BtnFirst`, `BtnPrior`, `BtnNext` and `BtnLast`, which move a dataset and are enabled where it can move.
#pragma once

#include "platform/dataset/client_dataset.h"

#include <QWidget>

namespace orvane {

class DataNavigator : public QWidget {
    Q_OBJECT

public:
    /// The four texts are the hints, and the captions too in a style that shows text.
    DataNavigator(const QString& name, ClientDataSet& rows,
                  const QStringList& texts = {"首记录", "前一记录", "后一记录", "末记录"},
                  Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly);

    /// Asked before each move, after the dataset has posted.
    void setMayMove(std::function<bool()> mayMove) { mayMove_ = std::move(mayMove); }

private:
    std::function<bool()> mayMove_;
};

} // namespace orvane
