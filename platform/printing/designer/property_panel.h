// The designer's side panel: the properties of the selected item or band.
#pragma once

#include "platform/printing/designer/design.h"
#include "platform/widgets/commands.h"

#include <QWidget>

namespace orvane::printing {

class RichTextEdit;

class PropertyPanel : public QWidget {
public:
    /// `fields` are those that a text can be bound to.
    PropertyPanel(Design& design, const QStringList& fields);

private:
    using Edit = std::function<void(ReportItem&)>;

    QWidget* bandSection();
    QWidget* boxSection();
    QWidget* sourceSection(const QStringList& fields);
    QWidget* richTextSection();
    QWidget* styleSection();
    QWidget* stretchSection();
    QWidget* imageSection();
    QWidget* strokeSection();
    QWidget* shapeSection();

    /// Makes `section` appear for the items that `applies` to, and has `display` fill it.
    QWidget* forItems(QWidget* section, std::function<bool(const ReportItem&)> applies,
                      std::function<void(const ReportItem&)> display);

    /// Runs a change that the user made. The panel then shows what holds, also when the change was refused.
    void apply(const Command& change);
    void edit(const Edit& change, const QString& gesture = {});
    void followDesign();
    void choosePicture();

    Design& design_;
    RichTextEdit* edRichText;
    std::vector<std::function<void()>> refreshers_;
    bool refreshing_ = false;
};

} // namespace orvane::printing
