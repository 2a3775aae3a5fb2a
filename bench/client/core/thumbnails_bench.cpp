// The thumbnail view of 1,000 photo records, each with an 800 x 600 preview as its default file, in the embedded
// database or on PostgreSQL (`thumbnails postgresql`, in the environment of pg_virtualenv):
//
//     thumbnails_vs_decode  from the command to the last thumbnail, against decoding the same files from this
//                           computer's disk, in a loop, to the same reduced size
//     thumbnails_mb         the memory that the client holds once the thumbnails are shown

#include "bench/client/core/benchmarks.h"
#include "bench/support/bench.h"
#include "client/core/lists/record_list.h"
#include "client/core/thumbnails/record_thumbnails.h"
#include "database/engine/driver.h"
#include "platform/base/files.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "platform/imaging/writing.h"
#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

#include <malloc.h>

namespace orvane::bench {
namespace {

constexpr int records = 1'000;

/// Previews of the photographs of 4000 x 3000 pixels that Debian ships as samples.
QByteArrayList samplePreviews()
{
    const QString samples = "/usr/share/forensics-samples/original-files";
    QByteArrayList previews;
    for (const char* photograph : {"pic1/IMG_20200827_231612.jpg", "pic2/IMG_20191224_234846.jpg",
                                   "pic2/IMG_20200124_231153.jpg", "pic2/IMG_20200608_111614.jpg"}) {
        const imaging::Image preview = imaging::fitted(imaging::readImage(samples + '/' + photograph), {800, 600});
        previews << imaging::encodeImage(preview, imaging::FileType::Jpeg, {.jpegQuality = 90});
    }
    return previews;
}

/// Gives the paths of the stored previews.
QStringList fillArchive(test::TestServer& server)
{
    const QByteArrayList previews = samplePreviews();
    const qint64 archived =
        server.value(Sql("select ID from DocStatus where Name=?", client::ArchivedStatus)).toLongLong();
    QStringList paths;
    db::Transaction transaction(server.database());
    for (int n = 1; n <= records; ++n) {
        const QString name = QString("202601\\preview%1.jpg").arg(n);
        server.storeFile(name, previews[n % previews.size()]);
        paths << server.storedPath(name);
        server.execute(Sql("insert into Doc(ID, SerialNo, Title, DocType, StatusID) values(?,?,?,?,?)", n, n,
                           QString("第%1张照片").arg(n), client::PhotoDocType, archived));
        server.execute(Sql("insert into DocAttrib(ID, DocID, PhotoFile, Property, IsDefault) values(?,?,?,?,?)", n, n,
                           name, client::PreviewCopy, true));
    }
    transaction.commit();
    return paths;
}

} // namespace

void thumbnails()
{
    test::ScriptedUser user;
    test::TestServer server(engineArgument(0));
    const QStringList previews = fillArchive(server);

    const double decoded = bestOf(2, [&] {
        for (const QString& path : previews) {
            if (imaging::decodeThumbnail(readFile(path), ThumbnailView::imageBox).isNull())
                throw Error("a preview did not decode");
        }
    });

    malloc_trim(0);
    const double before = peakMegabytes();
    forgetPeakMemory();
    test::TestClient client(user, server.address(), "admin", test::adminPassword);
    client::RecordList& list = client.main().records();
    if (!list.DoSQL(Sql()))
        throw Error("the list did not open");
    const double shown = millisecondsOf([&] { test::click(client.main(), "ItemThumbNail"); });
    const auto& view = test::find<client::RecordThumbnails>(client.main(), "imgMView");
    if (view.count() != records)
        throw Error(QString("%1 thumbnails, not %2").arg(view.count()).arg(records));

    report("thumbnails_ms", shown);
    report("decode_ms", decoded);
    report("thumbnails_vs_decode", shown / decoded);
    report("client_mb_before", before);
    report("client_peak_mb", peakMegabytes());
}

} // namespace orvane::bench
