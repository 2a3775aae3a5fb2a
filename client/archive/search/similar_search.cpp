#include "client/archive/search/similar_search.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/lists/record_list.h"
#include "imagemeta/colour_histogram.h"
#include "platform/base/text.h"
#include "platform/widgets/prompts.h"

#include <QApplication>

namespace orvane::client {
namespace {

constexpr int threadCount = 3;
constexpr qint64 recordsPerSecond = 500'000; // see `scripts/bench search`

QString hisText(const QImage& sample)
{
    const imagemeta::ImgHisVector shares = imagemeta::histogramOf(sample).value();
    QString text;
    for (const double share : shares)
        text += decimalText(share) + ' ';
    return text;
}

Error incomplete(const QString& reason)
{
    return Error("相似图检索没有完成，请重新检索：" + reason);
}

} // namespace

QString searchTimeNotice(qint64 records)
{
    const qint64 seconds = records / recordsPerSecond;
    if (seconds < 30)
        return {};
    const QString minutes = seconds < 60 ? QString() : QString("%1分").arg(seconds / 60);
    return QString("本次检索耗时%1%2秒，你可以返回程序主界面，待检索结束后，会通知提示。")
        .arg(minutes)
        .arg(seconds % 60);
}

SimilarSearch::SimilarSearch(RecordList& records, QObject* parent)
    : QObject(parent)
    , records_(records)
{
    Timer1.setSingleShot(true);
    onSignal(&Timer1, &QTimer::timeout, this, &SimilarSearch::Timer1Timer);
}

void SimilarSearch::refuseWhileRunning() const
{
    if (running_) {
        prompts::ask({prompts::Message::Question, {}, "上次的相似图检索线程还在运行中..."});
        throw Abort();
    }
}

void SimilarSearch::start(const QImage& sample, bool withinList)
{
    refuseWhileRunning();
    if (sample.cacheKey() != sampleKey_) { // the same sample is searched again with its histogram of before
        sampleHis_ = hisText(sample);
        sampleKey_ = sample.cacheKey();
    }
    const QString His = sampleHis_;
    const Work work = withinList ? divideList() : divideArchive();
    if (!ExecSQLCmd(Sql("delete from ImgDis where StaffID=?", LoginUser.ID)))
        return;

    running_ = true;
    failure_.clear();
    partsLeft_ = int(work.parts.size());
    for (const ImgRetrievalRec& part : work.parts)
        startThread(His, part);
    if (work.parts.isEmpty())
        Timer1.start(0);
    // The whole archive is counted while the server compares, as the count only tells how long that takes; and only
    // when its keys span enough records for a notice, as counting a large archive takes longer than the search.
    qint64 records = work.records;
    if (!withinList && !searchTimeNotice(records).isEmpty())
        records = lookUp("select count(*) num from Doc").integer("num");
    if (const QString notice = searchTimeNotice(records); !notice.isEmpty())
        prompts::information(notice);
}

SimilarSearch::Work SimilarSearch::divideList()
{
    if (!records_.GetAllRec())
        throw Abort();
    QStringList keys;
    for (const Record& record : records_.rows().records())
        keys << record.text("DocID");

    Work work{{}, keys.size()};
    const qsizetype third = keys.size() / threadCount;
    for (const QStringList& part : {keys.first(third), keys.sliced(third, third), keys.sliced(2 * third)}) {
        if (!part.isEmpty())
            work.parts << ImgRetrievalRec{ImgRetrievalRec::KeyList, part.join(',')};
    }
    return work;
}

SimilarSearch::Work SimilarSearch::divideArchive()
{
    // Apart, as the embedded engine finds each from the key's index alone, but not both at once.
    const qint64 first = lookUp("select Min(ID) MinID from Doc").integer("MinID");
    const qint64 last = lookUp("select Max(ID) MaxID from Doc").integer("MaxID");
    const qint64 third = (last - first) / threadCount;
    const auto range = [](qint64 from, qint64 to) {
        return ImgRetrievalRec{ImgRetrievalRec::KeyRange, QString("%1,%2").arg(from).arg(to)};
    };
    return {
        {range(first, first + third), range(first + third + 1, first + 2 * third), range(first + 2 * third + 1, last)},
        last - first + 1};
}

void SimilarSearch::startThread(const QString& His, const ImgRetrievalRec& part)
{
    auto ImgRetrievalThread = [this, His, part, StaffID = LoginUser.ID, link = dm().DComCont.companion()]() mutable {
        QString failure;
        try {
            link->AppServer().ImgRetrieval(StaffID, His, part.DocIDType, part.DocIDs);
        } catch (const std::exception& error) {
            failure = messageOf(error);
        }
        link.reset(); // in the thread that used it
        QMetaObject::invokeMethod(
            this, [this, failure] { partEnded(failure); }, Qt::QueuedConnection);
    };
    threads_.emplace_back(std::move(ImgRetrievalThread));
}

void SimilarSearch::partEnded(const QString& failure)
{
    if (!failure.isEmpty())
        failure_ = failure;
    if (--partsLeft_ == 0)
        Timer1.start(0);
}

void SimilarSearch::Timer1Timer()
{
    // The list must not change under a dialog, a long operation or a call that is being waited for.
    if (QApplication::activeModalWidget() || QApplication::overrideCursor() || isOperationRunning())
        return Timer1.start(250);

    threads_.clear();
    running_ = false;
    if (!failure_.isEmpty())
        throw incomplete(failure_);
    finished.raise();
}

void SimilarSearch::ShowRst(int count)
{
    refuseWhileRunning();
    if (!failure_.isEmpty())
        throw incomplete(failure_);
    const QString closest = QString("select top %1 DocID from ImgDis where StaffID=? order by fDis,DocID").arg(count);
    if (records_.showRanked(Sql("DocID in (" + closest + ")", LoginUser.ID), {"fDis"}))
        resultShown.raise();
}

} // namespace orvane::client
