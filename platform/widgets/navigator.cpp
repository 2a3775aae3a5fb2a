#include "platform/widgets/navigator.h"

#include "platform/widgets/controls.h"

#include <QHBoxLayout>

namespace orvane {
namespace {

constexpr struct {
    const char* name;
    const char* icon;
    bool (ClientDataSet::*move)();
    bool (ClientDataSet::*atLimit)() const;
} moves[] = {
    {"BtnFirst", "go-first", &ClientDataSet::first, &ClientDataSet::atFirst},
    {"BtnPrior", "go-previous", &ClientDataSet::prior, &ClientDataSet::atFirst},
    {"BtnNext", "go-next", &ClientDataSet::next, &ClientDataSet::atLast},
    {"BtnLast", "go-last", &ClientDataSet::last, &ClientDataSet::atLast},
};

} // namespace

DataNavigator::DataNavigator(const QString& name, ClientDataSet& rows, const QStringList& texts,
                             Qt::ToolButtonStyle style)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* buttons = new QHBoxLayout(this);
    buttons->setContentsMargins({});
    buttons->setSpacing(2);

    for (const auto& entry : moves) {
        const QString text = texts.value(buttons->count());
        QToolButton* button = ui::toolButton(entry.name, entry.icon, text.section('[', 0, 0), [this, &rows, &entry] {
            rows.post();
            if (!mayMove_ || mayMove_())
                (rows.*entry.move)();
        });
        button->setText(text);
        button->setToolButtonStyle(style);
        buttons->addWidget(button);

        const auto follow = [button, &rows, &entry] { button->setEnabled(!(rows.*entry.atLimit)()); };
        connect(&rows, &ClientDataSet::currentChanged, button, follow);
        connect(&rows, &ClientDataSet::rowsInserted, button, follow);
        connect(&rows, &ClientDataSet::rowRemoved, button, follow);
        follow();
    }
}

} // namespace orvane
