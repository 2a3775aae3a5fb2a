#include "client/core/main_window/status_line.h"

#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextDocumentFragment>

namespace orvane::client {
namespace {

/// The control's own hint, or that of the nearest one around it.
QString hintOf(const QWidget* control)
{
    while (control->toolTip().isEmpty() && !control->isWindow())
        control = control->parentWidget();
    const QString hint = control->toolTip();
    return Qt::mightBeRichText(hint) ? QTextDocumentFragment::fromHtml(hint).toPlainText() : hint;
}

} // namespace

StatusLine::StatusLine()
    : LabelHint(ui::label("LabelHint", {}, Qt::blue))
    , LabelCont(ui::label("LabelCont", {}, Qt::blue))
    , lbImageSize(ui::label("lbImageSize", {}, Qt::red))
{
    setObjectName("Panel1");
    setLayout(ui::row({ui::grow(LabelHint, 3), ui::label("Label1", "记录数："), ui::grow(LabelCont),
                       ui::grow(lbImageSize), ui::label("lbUserName", LoginUser.UserName)}));
    layout()->setContentsMargins(6, 2, 6, 2);
    LabelHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long hint must not widen the window

    const ClientDataSet* records = &dm().ClientDS1;
    connect(records, &ClientDataSet::currentChanged, this, &StatusLine::showCounter);
    connect(records, &ClientDataSet::rowsInserted, this, &StatusLine::showCounter);
    connect(records, &ClientDataSet::rowRemoved, this, &StatusLine::showCounter);
    qApp->installEventFilter(this);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->isWidgetType())
        DisplayHint(static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Leave)
        LabelHint->clear();
    return false;
}

void StatusLine::DisplayHint(const QWidget* control)
{
    // Another window with a status bar of its own, such as the image editor, shows its hints itself.
    const QWidget* other = control->window();
    if (other != window() && (qobject_cast<const QMainWindow*>(other) || other->findChild<QStatusBar*>()))
        return;
    const QString hint = hintOf(control);
    LabelHint->setText(hint.mid(hint.indexOf('|') + 1));
}

void StatusLine::showCounter()
{
    LabelCont->setText(QString("%1/%2").arg(dm().ClientDS1.position() + 1).arg(dm().GlobalClientDS.TotalCount()));
}

} // namespace orvane::client
