// The batch import of a folder of photographs through the client's own import, with previews on, into an archive that
// is written durably:
//
//     imported, failed         what became records, and what went into the failure list
//     import_vs_vipsthumbnail  the whole import against one vipsthumbnail process that only makes the 800 x 600
//                              previews of the same files
//     server_peak_mb           the most memory that the server held meanwhile; with the same figure after the first
//                              half of the files
//
// The folder is the argument, or else 48 copies of the 12-megapixel photographs of forensics-samples-files. With
// ORVANE_HOME set, the archive stays there: its database in the data folder, and the server's home as it says.

#include "bench/client/core/benchmarks.h"
#include "bench/support/bench.h"
#include "client/core/common/progress.h"
#include "client/core/import/batch_import.h"
#include "platform/base/files.h"
#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace orvane::bench {
namespace {

constexpr int copiesOfEach = 12;

/// Copies of the photographs of 4000 x 3000 pixels that Debian ships as samples.
QString sampleFolder(const QTemporaryDir& scratch)
{
    const QString samples = "/usr/share/forensics-samples/original-files";
    const QStringList photographs = {"pic1/IMG_20200827_231612.jpg", "pic2/IMG_20191224_234846.jpg",
                                     "pic2/IMG_20200124_231153.jpg", "pic2/IMG_20200608_111614.jpg"};
    const QString folder = ensureFolder(scratch.filePath("photos"));
    for (const QString& photograph : photographs) {
        const QByteArray bytes = readFile(samples + '/' + photograph);
        for (int copy = 1; copy <= copiesOfEach; ++copy)
            replaceFile(QString("%1/%2-%3").arg(folder).arg(copy).arg(photograph.section('/', -1)), bytes);
    }
    return folder;
}

double vipsThumbnails(const QString& folder, const QStringList& names, const QTemporaryDir& scratch)
{
    const QString output = ensureFolder(scratch.filePath("vips"));
    QStringList arguments = {"--size", "800x600", "-o", output + "/%s.jpg"};
    for (const QString& name : names)
        arguments << folder + '/' + name;
    return millisecondsOf([&] {
        if (QProcess::execute("vipsthumbnail", arguments) != 0)
            throw Error("vipsthumbnail failed");
    });
}

} // namespace

void photoImport()
{
    const QTemporaryDir scratch;
    const QString folder = arguments().isEmpty() ? sampleFolder(scratch) : arguments().first();
    const QStringList names = client::imageFilesIn(folder);
    if (names.isEmpty())
        throw Error("the folder holds no photograph: " + folder);

    test::ScriptedUser user;
    test::TestServer server;
    if (!qEnvironmentVariableIsEmpty("ORVANE_HOME")) {
        server.keepHome();
        std::cerr << "The archive stays in " << server.home().toStdString() << '\n';
    }
    test::TestClient client(user, server.address(), "admin", test::adminPassword);

    // In two halves, to show whether the server's memory grows with the number of files.
    client::BatchImport batch(folder, {}, client::GetImgShrinkInfo(), false);
    forgetPeakMemory(server.processId());
    client::TFormProgressList progress("批量导入图像文件", names.size());
    const qsizetype half = names.size() / 2;
    double imported = millisecondsOf([&] { batch.run(names.first(half), progress); });
    const double halfPeak = peakMegabytes(server.processId());
    imported += millisecondsOf([&] { batch.run(names.sliced(half), progress); });
    const double serverPeak = peakMegabytes(server.processId());
    const double vips = vipsThumbnails(folder, names, scratch);

    report("imported", double(batch.addedCount()));
    report("failed", double(batch.failures().lines().size()));
    report("import_ms_per_photo", imported / double(names.size()));
    report("vipsthumbnail_ms_per_photo", vips / double(names.size()));
    report("import_vs_vipsthumbnail", imported / vips);
    report("server_peak_mb_after_half", halfPeak);
    report("server_peak_mb", serverPeak);
}

} // namespace orvane::bench
