// The window in which users design report templates.
#pragma once

#include "platform/printing/designer/design.h"
#include "platform/widgets/form.h"

namespace orvane::printing {

class DesignCanvas;

class ReportDesigner : public Form {
    Q_OBJECT

public:
    /// Shows the template, as it stands, filled with records.
    using Previewer = std::function<void(const ReportTemplate&, QWidget* parent)>;

    /// Edits `report`, which was read from `path`. Texts can be bound to `fields`.
    ReportDesigner(const ReportTemplate& report, QString path, const QStringList& fields, Previewer previewer,
                   QWidget* parent);

protected:
    bool FormCloseQuery() override;

private:
    void makeCommands();
    void chooseTool(std::optional<ItemKind> tool);
    void followDesign();
    void saveTo(const QString& path);
    void saveAs();

    Design& design_;
    QString path_;
    Previewer previewer_;
    DesignCanvas* canvas_;
};

} // namespace orvane::printing
