#include "platform/printing/designer/design.h"

namespace orvane::printing {

QString captionOf(ItemKind kind)
{
    constexpr const char* captions[] = {"标签", "多行文本", "格式文本", "图像", "图形", "线条"};
    return captions[int(kind)];
}

QString captionOf(Variable variable)
{
    constexpr const char* captions[] = {"固定文字", "日期", "页码", "总页数", "记录数"};
    return captions[int(variable)];
}

QString captionOf(BandIndex band)
{
    constexpr const char* captions[] = {"页眉", "明细", "页脚"};
    return captions[band];
}

ReportItem newItem(ItemKind kind)
{
    constexpr QSizeF sizes[] = {{30, 6}, {60, 10}, {60, 10}, {40, 30}, {30, 10}, {60, 2}};
    ReportItem item{.kind = kind, .box = {{}, sizes[int(kind)]}};
    if (item.isPlainText())
        item.text = captionOf(kind);
    if (kind == ItemKind::RichText)
        item.richText = plainParagraphs(captionOf(kind), {});
    return item;
}

Design::Design(const ReportTemplate& report, QObject* parent)
    : QObject(parent)
    , steps_{{report, {}}}
    , saved_(report)
{
}

const ReportItem* Design::selectedItem() const
{
    return selection_.item < 0 ? nullptr : &report().bands[selection_.band].items[selection_.item];
}

void Design::select(Selection selection)
{
    selection_ = selection;
    endGesture();
    emit changed();
}

void Design::change(const std::function<void(ReportTemplate&)>& edit, const QString& gesture)
{
    ReportTemplate next = report();
    edit(next);
    commit({next, selection_}, gesture);
}

void Design::changeItem(const std::function<void(ReportItem&)>& edit, const QString& gesture)
{
    if (selectedItem())
        change([&](ReportTemplate& next) { edit(next.bands[selection_.band].items[selection_.item]); }, gesture);
}

void Design::addItem(BandIndex band, const ReportItem& item)
{
    ReportTemplate next = report();
    next.bands[band].items.append(item);
    commit({next, {band, next.bands[band].items.size() - 1}});
}

void Design::moveItem(BandIndex band, const QRectF& box, const QString& gesture)
{
    if (!selectedItem())
        return;
    Step next{report(), selection_};
    if (band != selection_.band) {
        QList<ReportItem>& items = next.report.bands[band].items;
        items.append(next.report.bands[selection_.band].items.takeAt(selection_.item));
        next.selection = {band, items.size() - 1};
    }
    next.report.bands[band].items[next.selection.item].box = box;
    commit(next, gesture);
}

void Design::removeItem()
{
    if (!selectedItem())
        return;
    ReportTemplate next = report();
    next.bands[selection_.band].items.removeAt(selection_.item);
    commit({next, {selection_.band}});
}

void Design::restackItem(bool toFront)
{
    if (!selectedItem())
        return;
    ReportTemplate next = report();
    QList<ReportItem>& items = next.bands[selection_.band].items;
    const qsizetype place = toFront ? items.size() - 1 : 0;
    items.move(selection_.item, place);
    commit({next, {selection_.band, place}});
}

double Design::roomFor(BandIndex band) const
{
    double room = report().printArea().height() + report().bands[band].height;
    for (const Band& each : report().bands)
        room -= each.height;
    return room;
}

void Design::undo()
{
    if (canUndo())
        goToStep(current_ - 1);
}

void Design::redo()
{
    if (canRedo())
        goToStep(current_ + 1);
}

void Design::markSaved()
{
    saved_ = report();
    select(selection_);
}

void Design::commit(Step next, const QString& gesture)
{
    for (Band& band : next.report.bands)
        band.height = std::max(band.height, band.usedHeight());
    next.report.check();
    if (next.report != report()) {
        const bool continues = !gesture.isEmpty() && gesture == gesture_;
        if (!continues)
            steps_[current_++].selection = selection_;
        steps_.resize(current_);
        steps_.append(next);
        selection_ = next.selection;
        gesture_ = gesture;
    }
    emit changed();
}

void Design::goToStep(qsizetype step)
{
    current_ = step;
    select(steps_[step].selection);
}

} // namespace orvane::printing
