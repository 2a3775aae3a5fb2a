#include "client/core/image/histograms.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/stored_images.h"
#include "client/core/lists/record_list.h"
#include "imagemeta/colour_histogram.h"
#include "platform/base/text.h"

namespace orvane::client {
namespace {

/// The statements `before` run first in the same transaction.
void SaveImgHis(qint64 DocID, const QImage& image, QList<Sql> before = {})
{
    const std::optional<imagemeta::ImgHisVector> histogram = imagemeta::histogramOf(image);
    if (!histogram)
        return;
    QList<Sql> statements = std::move(before);
    for (int Ord = 0; const double share : *histogram)
        statements << Sql("insert into ImgHis(DocID,Ord,His) values(?,?,?)", DocID, Ord++,
                          decimalText(share).toDouble());
    dm().ClientDS5.execute(statements);
}

} // namespace

void ChkImgHis(qint64 DocID, const QImage& image)
{
    if (!anyRow("ImgHis", equals("DocID", DocID)))
        SaveImgHis(DocID, image);
}

void rebuildHistograms(RecordList& records)
{
    if (!records.DoSQL(Sql()) || !records.GetAllRec())
        return;
    records.grid().selectAll();
    TFormProgress progress("直方图生成中...", records.rows().count());
    for (const Record& record : records.rows().records()) {
        const qint64 DocID = record.integer("DocID");
        if (const std::optional<imaging::Image> image = LoadServerImage(record.text("PhotoFile")))
            SaveImgHis(DocID, image->pixels, {Sql("delete from ImgHis where DocID=?", DocID)});
        if (!progress.advance())
            break;
    }
}

} // namespace orvane::client
