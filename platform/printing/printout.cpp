#include "platform/printing/printout.h"

#include "platform/base/error.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <numeric>

namespace orvane::printing {

Printout::Printout(QString name, Paper paper)
    : name_(std::move(name))
    , paper_(paper)
    , pages_(1)
{
}

void Printout::add(const Marks& marks, QPointF offset)
{
    for (const Mark& mark : marks)
        add(moved(mark, offset));
}

void Printout::paintOn(QPagedPaintDevice& device, const QList<int>& pageIndexes) const
{
    const Error failure("打印失败，请检查打印机或输出文件。");
    QPainter painter;
    if (!painter.begin(&device))
        throw failure;
    painter.scale(device.logicalDpiX() / millimetresPerInch, device.logicalDpiY() / millimetresPerInch);
    for (qsizetype sheet = 0; sheet < pageIndexes.size(); ++sheet) {
        if (sheet > 0 && !device.newPage())
            throw failure;
        paint(painter, pages_[pageIndexes[sheet]].marks);
    }
    if (!painter.end())
        throw failure;
}

void Printout::savePdf(const QString& path) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&file);
        writer.setTitle(name_);
        writer.setCreator("Orvane");
        writer.setPageLayout(paper_.layout());
        QList<int> all(pageCount());
        std::iota(all.begin(), all.end(), 0);
        paintOn(writer, all);
    }
    if (!file.isOpen() || !file.commit())
        throw Error(QString("无法写入文件 %1：%2").arg(path, file.errorString()));
}

} // namespace orvane::printing
