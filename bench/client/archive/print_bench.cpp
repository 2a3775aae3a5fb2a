// Thumbnail sheets of 300 records whose photographs have 12 megapixels, printed to a PDF file:
//
//     print_peak_mb      the most memory that the client held, from the first record to the written file
//     largest_image_px   the most pixels of one image on the pages, which are held at the size printed

#include "bench/client/archive/benchmarks.h"
#include "bench/support/bench.h"
#include "client/archive/printing/thumbnail_sheets.h"
#include "client/core/common/data_routines.h"
#include "platform/base/files.h"
#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

#include <QTemporaryDir>

#include <malloc.h>

namespace orvane::bench {
namespace {

constexpr int records = 300;

void fillArchive(test::TestServer& server)
{
    const QString samples = "/usr/share/forensics-samples/original-files";
    QByteArrayList photographs;
    for (const char* photograph : {"pic1/IMG_20200827_231612.jpg", "pic2/IMG_20191224_234846.jpg",
                                   "pic2/IMG_20200124_231153.jpg", "pic2/IMG_20200608_111614.jpg"})
        photographs << readFile(samples + '/' + photograph);
    const qint64 archived =
        server.value(Sql("select ID from DocStatus where Name=?", client::ArchivedStatus)).toLongLong();
    db::Transaction transaction(server.database());
    for (int n = 1; n <= records; ++n) {
        const QString name = QString("202601\\photo%1.jpg").arg(n);
        server.storeFile(name, photographs[n % photographs.size()]);
        server.execute(Sql("insert into Doc(ID, SerialNo, Title, DocType, StatusID) values(?,?,?,?,?)", n, n,
                           QString("第%1张照片").arg(n), client::PhotoDocType, archived));
        server.execute(Sql("insert into DocAttrib(ID, DocID, PhotoFile, Property, IsDefault) values(?,?,?,?,?)", n, n,
                           name, client::ArchiveCopy, true));
    }
    transaction.commit();
}

} // namespace

void printing()
{
    test::ScriptedUser user;
    test::TestServer server;
    fillArchive(server);
    test::TestClient client(user, server.address(), "admin", test::adminPassword);
    const QList<Record> chosen = client::lookUpAll(Sql("select DocID, Title from DocInpt order by DocID"));

    client::SheetSettings settings{.sideMargin = 10, .endMargin = 10, .rows = 5, .columns = 4};
    settings.paper.SetPaperSize("A4");
    const QTemporaryDir folder;
    malloc_trim(0);
    forgetPeakMemory();
    const double printed = millisecondsOf([&] {
        const auto printout = client::ThumbnailSheets::planned(settings)->PrnPh(chosen, [] { return true; });
        printout.value().savePdf(folder.filePath("sheets.pdf"));
    });
    const double peak = peakMegabytes();

    qint64 largest = 0;
    const QByteArray listed = test::runProgram("pdfimages", {"-list", folder.filePath("sheets.pdf")});
    for (const QByteArray& line : listed.split('\n').mid(2)) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() > 4)
            largest = std::max(largest, columns[3].toLongLong() * columns[4].toLongLong());
    }
    report("print_ms", printed);
    report("print_peak_mb", peak);
    report("largest_image_px", double(largest));
}

} // namespace orvane::bench
