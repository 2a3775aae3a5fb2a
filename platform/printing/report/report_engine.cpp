#include "platform/printing/report/report_engine.h"

#include "platform/printing/report/item_marks.h"
#include "platform/widgets/display_format.h"

#include <numeric>
#include <ranges>

namespace orvane::printing {

namespace {

constexpr double tolerance = 0.01;

/// One pass over the records. The first pass only counts the pages, for the second to print that number.
class ReportPass {
public:
    ReportPass(const ReportTemplate& report, const ReportData& data, std::optional<int> pageCount)
        : report_(report)
        , data_(data)
        , pageCount_(pageCount)
        , printout_(data.name, report.paper)
        , body_(report.printArea().adjusted(0, report.bands[HeaderBand].height, 0, -report.bands[FooterBand].height))
        , y_(body_.top())
        , lastRecord_(data.records.value(0))
    {
        addHeader(lastRecord_);
    }

    void addRecord(const Record& record)
    {
        const Band& detail = report_.bands[DetailBand];
        const double height = drawBand(detail, record, Purpose::Measure).height;
        if (y_ > body_.top() && y_ + height > body_.bottom() + tolerance)
            turnPage(record);
        lastRecord_ = record;
        if (record.hasField(data_.outlineField))
            printout_.addBookmark(record.text(data_.outlineField).simplified());

        // What a page does not hold of a band that has grown goes on to the next.
        Marks rest = drawBand(detail, record, purpose()).marks;
        double top = y_;
        while (!(rest = addWhatFits(rest, top)).isEmpty()) {
            turnPage(record);
            const auto higher = [](const Mark& a, const Mark& b) { return topOf(a) < topOf(b); };
            top = body_.top() - topOf(*std::min_element(rest.begin(), rest.end(), higher));
        }
        y_ = top + height;
    }

    Printout finish()
    {
        addFooter();
        return std::move(printout_);
    }

private:
    enum class Purpose { Measure, Print };

    static double topOf(const Mark& mark) { return boundsOf(mark).top(); }

    Purpose purpose() const { return pageCount_ ? Purpose::Print : Purpose::Measure; }

    /// Gives back the marks that end below the page's body. One that begins at its top stays, however high it is.
    Marks addWhatFits(const Marks& marks, double top)
    {
        Marks rest;
        for (const Mark& mark : marks) {
            const QRectF bounds = boundsOf(mark).translated(0, top);
            if (bounds.bottom() <= body_.bottom() + tolerance || bounds.top() <= body_.top() + tolerance)
                printout_.add(moved(mark, {body_.left(), top}));
            else
                rest.append(mark);
        }
        return rest;
    }

    void turnPage(const Record& next)
    {
        addFooter();
        printout_.newPage();
        addHeader(next);
        y_ = body_.top();
    }

    void addHeader(const Record& record)
    {
        printout_.add(drawBand(report_.bands[HeaderBand], record, purpose()).marks, report_.printArea().topLeft());
    }

    void addFooter()
    {
        printout_.add(drawBand(report_.bands[FooterBand], lastRecord_, purpose()).marks, body_.bottomLeft());
    }

    DrawnItem drawBand(const Band& band, const Record& record, Purpose purpose) const
    {
        const bool mayGrow = &band == &report_.bands[DetailBand];
        QList<DrawnItem> drawn;
        for (const ReportItem& item : band.items) {
            drawn.append(item.kind == ItemKind::Image ? drawImage(item, record, purpose)
                                                      : drawItem(item, {textOf(item, record)}, mayGrow));
        }
        const QList<double> shifts = shiftsOf(band.items, drawn);
        DrawnItem whole{.height = band.height};
        const double spaceBelow = band.height - band.usedHeight();
        for (qsizetype index = 0; index < drawn.size(); ++index) {
            for (const Mark& mark : drawn[index].marks)
                whole.marks.append(moved(mark, {0, shifts[index]}));
            const double bottom = band.items[index].box.top() + shifts[index] + drawn[index].height;
            whole.height = std::max(whole.height, bottom + spaceBelow);
        }
        return whole;
    }

    /// How far each item is pushed down by those that end above it and have grown or were pushed themselves.
    static QList<double> shiftsOf(const QList<ReportItem>& items, const QList<DrawnItem>& drawn)
    {
        QList<qsizetype> downwards(items.size());
        std::iota(downwards.begin(), downwards.end(), 0);
        std::ranges::stable_sort(downwards, {}, [&](qsizetype index) { return items[index].box.top(); });
        QList<double> shifts(items.size());
        for (const qsizetype above : downwards) {
            const double push = shifts[above] + drawn[above].height - items[above].box.height();
            for (qsizetype below = 0; push > 0 && below < items.size(); ++below) {
                if (below != above && items[below].box.top() >= items[above].box.bottom() - tolerance)
                    shifts[below] = std::max(shifts[below], push);
            }
        }
        return shifts;
    }

    DrawnItem drawImage(const ReportItem& item, const Record& record, Purpose purpose) const
    {
        if (purpose == Purpose::Measure)
            return {{ShapeMark{item.box}}, item.box.height()};
        const bool showsRecord = item.picture.isEmpty() && data_.photograph && !record.values().isEmpty();
        return drawItem(item, {.photograph = showsRecord ? data_.photograph(record, item.box.size()) : QImage()},
                        false);
    }

    QString textOf(const ReportItem& item, const Record& record) const
    {
        const QVariant value = valueOf(item, record);
        const bool isDate = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
        return formatted(value, isDate ? item.dateFormat : QString());
    }

    QVariant valueOf(const ReportItem& item, const Record& record) const
    {
        switch (item.variable) {
        case Variable::Date: return item.dateFormat.isEmpty() ? QVariant(now_.date()) : QVariant(now_);
        case Variable::Page: return printout_.pageCount();
        case Variable::PageCount: return pageCount_.value_or(1);
        case Variable::RecordCount: return qint64(data_.records.size());
        case Variable::None: break;
        }
        if (item.field.isEmpty())
            return item.text;
        return record.hasField(item.field) ? record.value(item.field) : QVariant();
    }

    const ReportTemplate& report_;
    const ReportData& data_;
    const std::optional<int> pageCount_;
    const QDateTime now_ = QDateTime::currentDateTime();
    Printout printout_;
    const QRectF body_;
    double y_;
    Record lastRecord_;
};

} // namespace

std::optional<Printout> runReport(const ReportTemplate& report, const ReportData& data, const Advance& advance)
{
    report.check();
    ReportPass counting(report, data, std::nullopt);
    for (const Record& record : data.records)
        counting.addRecord(record);

    ReportPass printing(report, data, counting.finish().pageCount());
    for (const Record& record : data.records) {
        printing.addRecord(record);
        if (advance && !advance())
            return std::nullopt;
    }
    return printing.finish();
}

} // namespace orvane::printing
