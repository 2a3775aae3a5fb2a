// The search for photographs of similar colours. The server compares the records in three parts at once, each asked
// for by a thread with a connection of its own, and keeps the distances as the user's rows of `ImgDis`.
#pragma once

#include "platform/base/event.h"

#include <QImage>
#include <QTimer>

#include <optional>
#include <thread>

namespace orvane::client {

class RecordList;

/// What a search over that many records announces; empty when it is over in less than half a minute.
QString searchTimeNotice(qint64 records);

/// It outlives the search windows, and waits for its threads when it goes.
class SimilarSearch : public QObject {
public:
    SimilarSearch(RecordList& records, QObject* parent);

    /// Compares the sample, which has pixels, with every record or with those of the list.
    void start(const QImage& sample, bool withinList);

    /// Lists the closest records of the last search.
    void ShowRst(int count);

    /// A search ended with all its parts, and no other command is at work. A failure is shown instead.
    Event<> finished;
    /// The record list shows the closest records now, in the order of their distance.
    Event<> resultShown;

private:
    struct ImgRetrievalRec {
        enum Kind { KeyList = 1, KeyRange = 2 };

        Kind DocIDType;
        QString DocIDs;
    };
    struct Work {
        QList<ImgRetrievalRec> parts;
        qint64 records = 0; ///< of a list, or the most that the keys of the whole archive span
    };

    void refuseWhileRunning() const;
    Work divideList();
    static Work divideArchive();
    void startThread(const QString& His, const ImgRetrievalRec& part);
    void partEnded(const QString& failure);
    void Timer1Timer();

    RecordList& records_;
    bool running_ = false;
    int partsLeft_ = 0;
    QString failure_;                 ///< why the last search is incomplete
    std::optional<qint64> sampleKey_; ///< of the image whose histogram is `sampleHis_`
    QString sampleHis_;
    QTimer Timer1;
    std::vector<std::jthread> threads_;
};

} // namespace orvane::client
