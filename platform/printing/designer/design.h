// A template while it is being designed: what is selected in it, and the steps that can be undone.
#pragma once

#include "platform/printing/report/report_template.h"

#include <QObject>

#include <functional>

namespace orvane::printing {

/// An item, or its band alone.
struct Selection {
    BandIndex band = DetailBand;
    qsizetype item = -1;

    friend bool operator==(const Selection&, const Selection&) = default;
};

QString captionOf(ItemKind kind);
QString captionOf(Variable variable);
QString captionOf(BandIndex band);

/// An item of that kind as it is first placed, at the origin.
ReportItem newItem(ItemKind kind);

/// Every change leaves a template that can be saved: a band grows to hold its items, and a change that the page has
/// no room for throws and changes nothing.
class Design : public QObject {
    Q_OBJECT

public:
    Design(const ReportTemplate& report, QObject* parent);

    const ReportTemplate& report() const { return steps_[current_].report; }
    Selection selection() const { return selection_; }
    /// Null when a band alone is selected.
    const ReportItem* selectedItem() const;
    void select(Selection selection);

    /// Changes that follow one another under the same `gesture`, such as a drag or typing, are undone as one.
    void change(const std::function<void(ReportTemplate&)>& edit, const QString& gesture = {});
    void changeItem(const std::function<void(ReportItem&)>& edit, const QString& gesture = {});
    void endGesture() { gesture_.clear(); }

    void addItem(BandIndex band, const ReportItem& item);
    void moveItem(BandIndex band, const QRectF& box, const QString& gesture);
    void removeItem();
    /// To the front or to the back of its band.
    void restackItem(bool toFront);

    /// The most that the page leaves for this band.
    double roomFor(BandIndex band) const;

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < steps_.size(); }
    void undo();
    void redo();

    bool isModified() const { return report() != saved_; }
    void markSaved();

signals:
    void changed();

private:
    struct Step {
        ReportTemplate report;
        Selection selection;
    };

    void commit(Step next, const QString& gesture = {});
    void goToStep(qsizetype step);

    QList<Step> steps_;
    qsizetype current_ = 0;
    Selection selection_;
    QString gesture_;
    ReportTemplate saved_;
};

} // namespace orvane::printing
