// A document that is recorded once, and then shown, printed or saved as often as wanted.
#pragma once

#include "platform/printing/marks.h"
#include "platform/printing/paper.h"

#include <functional>

class QPagedPaintDevice;

namespace orvane::printing {

/// Called after each piece of a long printout; false gives it up.
using Advance = std::function<bool()>;

/// Places are millimetres from the top left corner of the paper.
class Printout {
public:
    struct Page {
        Marks marks;
        QStringList bookmarks; ///< what the outline lists under the page
    };

    /// Begins with one empty page.
    Printout(QString name, Paper paper);

    const QString& name() const { return name_; }
    const Paper& paper() const { return paper_; }
    const QList<Page>& pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }

    void newPage() { pages_.emplaceBack(); }

    // These add to the last page.
    void add(Mark mark) { pages_.last().marks.append(std::move(mark)); }
    void add(const Marks& marks, QPointF offset = {});
    void addBookmark(const QString& title) { pages_.last().bookmarks.append(title); }

    /// Paints the pages with these indexes at their true size. Throws when the device fails.
    void paintOn(QPagedPaintDevice& device, const QList<int>& pageIndexes) const;

    void savePdf(const QString& path) const;

private:
    QString name_;
    Paper paper_;
    QList<Page> pages_;
};

} // namespace orvane::printing
