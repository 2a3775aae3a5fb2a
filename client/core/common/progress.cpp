#include "client/core/common/progress.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"

#include <QApplication>
#include <QProgressBar>

namespace orvane::client {
namespace {

int openWindows = 0;

} // namespace

bool keepGoing()
{
    // Input is let through only while a progress window stands in front of all others.
    const bool guarded = openWindows > 0 && !StopFlag;
    QCoreApplication::processEvents(guarded ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return openWindows == 0 || !StopFlag;
}

bool isOperationRunning()
{
    return openWindows > 0;
}

ProgressWindow::ProgressWindow(const QString& name, const QString& caption)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    if (openWindows++ == 0)
        StopFlag = false;
}

ProgressWindow::~ProgressWindow()
{
    --openWindows;
}

void ProgressWindow::start(QLayout* gauges, QProgressBar* total, qsizetype items, QSize size)
{
    total_ = total;
    total_->setRange(0, int(std::max<qsizetype>(items, 1)));
    total_->setValue(0);
    auto* BtnCancel = ui::button("BtnCancel", "取消[&C]", {this, &ProgressWindow::reject});
    setLayout(ui::column({ui::stretch(), gauges, ui::stretch(), ui::row({ui::stretch(), BtnCancel, ui::stretch()})}));
    resize(size);
    if (!StopFlag)
        show();
    keepGoing();
}

bool ProgressWindow::advance(qsizetype items)
{
    total_->setValue(int(std::min<qsizetype>(total_->value() + items, total_->maximum())));
    return keepGoing();
}

void ProgressWindow::reject()
{
    StopFlag = true;
    hide();
}

TFormProgress::TFormProgress(const QString& caption, qsizetype items)
    : ProgressWindow("FormProgress", caption)
    , Gauge1(ui::make<QProgressBar>("Gauge1"))
{
    start(ui::row({Gauge1}), Gauge1, items, {432, 100});
}

TFormProgressList::TFormProgressList(const QString& caption, qsizetype items)
    : ProgressWindow("FormProgressList", caption)
    , lbFileName(ui::label("lbFileName"))
    , GaugeCur(ui::make<QProgressBar>("GaugeCur"))
    , GaugeAll(ui::make<QProgressBar>("GaugeAll"))
{
    lbFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long name must not widen the window
    start(ui::form({{ui::label("Label3", "当前文件"), lbFileName},
                    {ui::label("Label1", "当前进度"), GaugeCur},
                    {ui::label("Label2", "总进度"), GaugeAll}}),
          GaugeAll, items, {476, 144});
}

void TFormProgressList::beginFile(const QString& name)
{
    lbFileName->setText(lbFileName->fontMetrics().elidedText(name, Qt::ElideMiddle, lbFileName->width()));
    GaugeCur->setValue(0);
    lbFileName->repaint();
}

} // namespace orvane::client
