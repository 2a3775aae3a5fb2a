// Kills the server with SIGKILL at random moments while several clients import photographs, replace their stored
// files and delete their records, each client on a connection of its own. After each restart it checks the archive:
//
//     kills       how often the server was killed
//     lost        photographs whose registration, replacement or deletion was confirmed and that are not there, or
//                 not byte for byte, as confirmed; an unconfirmed one may be there or not, but whole
//     dangling    rows of DocAttrib, DocVideoImg or DocGroupDoc that name a missing file, or one of another length
//     incomplete  records without all their rows: the archive copy, its preview, the EXIF rows and the histogram;
//                 and rows of a record that is gone
//     confirmed   the operations whose answers came back
//     refused     the operations that failed otherwise than by a broken link, before the kill
//
// The last three of the first four must be 0. A PostgreSQL engine needs the environment of pg_virtualenv.

#include "bench/server/benchmarks.h"
#include "bench/support/archive.h"
#include "bench/support/bench.h"
#include "platform/base/files.h"
#include "tests/server/served.h"
#include "tests/support/photos.h"

#include <QRandomGenerator>

#include <atomic>
#include <deque>
#include <iostream>
#include <thread>

namespace orvane::bench {
namespace {

using test::TestServer;

constexpr int clients = 4;
constexpr const char* archiveCopy = "存档";
constexpr const char* preview = "预览";

/// A photograph that one client has imported, as far as the client knows.
struct Owned {
    QString storedName;
    QByteArray bytes;
    qint64 docId = 0;                    ///< 0 until the client has read it
    bool confirmed = false;              ///< the registration's answer came back
    std::optional<QByteArray> replacing; ///< a replacement whose answer did not come back
    bool deleting = false;               ///< a deletion whose answer did not come back
};

class Client {
public:
    Client(const QByteArrayList& photographs, quint32 seed)
        : photographs_(photographs)
        , random_(seed)
    {
    }

    /// Works until the link fails; gives the number of confirmed operations.
    int work(const QString& address, const std::atomic<bool>& stopping)
    {
        int done = 0;
        try {
            connection_ = test::logIn(address);
            while (!stopping) {
                const int choice = random_.bounded(4);
                if (choice == 0 && replace())
                    ++done;
                else if (choice == 1 && remove())
                    ++done;
                else if (choice >= 2 && (importOne(), true))
                    ++done;
            }
        } catch (const rpc::LinkError&) {
        } catch (const Error& failure) {
            if (!stopping)
                failures << messageOf(failure);
        }
        connection_.reset();
        return done;
    }

    QList<Owned> owned;
    QStringList deleted; ///< the stored names of records whose deletion was confirmed
    QStringList failures;

private:
    client::IVideoClass& app() { return connection_->AppServer(); }

    const QByteArray& anyPhotograph() { return photographs_[random_.bounded(int(photographs_.size()))]; }

    Owned* anySettled()
    {
        QList<Owned*> settled;
        for (Owned& photo : owned) {
            if (photo.confirmed && photo.docId && !photo.replacing && !photo.deleting)
                settled << &photo;
        }
        return settled.isEmpty() ? nullptr : settled[random_.bounded(int(settled.size()))];
    }

    void importOne()
    {
        const QByteArray& bytes = anyPhotograph();
        Owned& photo = owned.emplaceBack(Owned{.storedName = test::upload(app(), bytes), .bytes = bytes});
        app().DocUpLoadClient({.Title = "照片",
                               .DocType = "照片档案",
                               .DestFileName = photo.storedName,
                               .DestFileSize = bytes.size(),
                               .DestFileExt = "jpg"});
        photo.confirmed = true;
        photo.docId = idOf(photo.storedName);
    }

    qint64 idOf(const QString& storedName)
    {
        QVariant ownerData;
        const RowPacket rows = connection_->getRecords(
            "pdCmd", Sql("select DocID from DocAttrib where PhotoFile=?", storedName), IAppServer::allRows, ownerData);
        return rows.rows.isEmpty() ? 0 : rows.value(0, u"DocID").toLongLong();
    }

    /// As the stored image is replaced by the image editor: the upload takes the place of the file with its row.
    bool replace()
    {
        Owned* photo = anySettled();
        if (!photo)
            return false;
        const QByteArray& bytes = anyPhotograph();
        test::Edits row(*connection_, "pd2",
                        Sql("select * from DocAttribInpt where DocID=? and Property=?", photo->docId, archiveCopy));
        const QString upload = test::upload(app(), bytes);
        photo->replacing = bytes;
        const DeltaResult result = app().ReplaceFile({upload, photo->storedName, photo->storedName}, "pd2",
                                                     row.modify(0, {{"FileSize", bytes.size()}}).delta());
        if (result.refused)
            throw Error("the replacement was refused: " + result.refused->message);
        photo->bytes = bytes;
        photo->replacing.reset();
        return true;
    }

    /// As the record list deletes: the record with its rows in one statement, then its files.
    bool remove()
    {
        Owned* photo = anySettled();
        if (!photo)
            return false;
        QVariant ownerData;
        const RowPacket files =
            connection_->getRecords("pdCmd", Sql("select PhotoFile from DocAttrib where DocID=?", photo->docId),
                                    IAppServer::allRows, ownerData);
        photo->deleting = true;
        connection_->execute("pdCmd", {Sql("delete from Doc where ID=?", photo->docId)});
        deleted << photo->storedName;
        owned.removeIf([&](const Owned& one) { return &one == photo; });
        for (const Row& file : files.rows)
            app().DeleFile(file.at(0).toString());
        return true;
    }

    const QByteArrayList& photographs_;
    QRandomGenerator random_;
    std::unique_ptr<client::TSecDComConnection> connection_;
};

struct Findings {
    int lost = 0;
    int dangling = 0;
    int incomplete = 0;
};

void complain(int& count, const QString& what)
{
    ++count;
    std::cerr << what.toStdString() << '\n';
}

/// What the database says of each record's rows.
class ArchiveState {
public:
    explicit ArchiveState(TestServer& server)
    {
        for (const Row& row : server.select("select ID from Doc").rows) {
            existing_ << row.at(0).toLongLong();
            records_[row.at(0).toLongLong()];
        }
        for (const Row& row : server.select("select DocID,Property,PhotoFile,FileSize from DocAttrib").rows) {
            Rows& rows = records_[row.at(0).toLongLong()];
            const QString name = row.at(2).toString();
            files_ << std::pair(name, row.at(3).toLongLong());
            if (row.at(1).toString() == archiveCopy) {
                ++rows.copies;
                byName_[name] = row.at(0).toLongLong();
            } else if (row.at(1).toString() == preview) {
                ++rows.previews;
            }
        }
        for (const Row& row : server.select("select DocID,count(*) from PhotoExif group by DocID").rows)
            records_[row.at(0).toLongLong()].exif = row.at(1).toInt();
        for (const Row& row : server.select("select DocID,count(*) from ImgHis group by DocID").rows)
            records_[row.at(0).toLongLong()].histogram = row.at(1).toInt();
        for (const QString table : {"DocVideoImg", "DocGroupDoc"}) {
            for (const Row& row : server.select(Sql("select FileName from " + QString(table))).rows)
                files_ << std::pair(row.at(0).toString(), std::optional<qint64>());
        }
    }

    void checkRows(Findings& findings, bool withPreviews) const
    {
        for (const auto& [id, rows] : records_.asKeyValueRange()) {
            if (!existing_.contains(id))
                complain(findings.incomplete, QString("rows of the deleted record %1").arg(id));
            else if (rows.copies != 1 || rows.previews != (withPreviews ? 1 : 0) || rows.exif == 0
                     || rows.histogram != 14)
                complain(findings.incomplete, QString("record %1 has %2 copies, %3 previews, %4 EXIF rows, %5 shares")
                                                  .arg(id)
                                                  .arg(rows.copies)
                                                  .arg(rows.previews)
                                                  .arg(rows.exif)
                                                  .arg(rows.histogram));
        }
    }

    void checkFiles(Findings& findings, const TestServer& server) const
    {
        for (const auto& [name, size] : files_) {
            const QFileInfo file(server.storedPath(name));
            if (!file.isFile() || (size ? file.size() != *size : file.size() == 0))
                complain(findings.dangling,
                         QString("%1 is named but %2").arg(name, file.isFile() ? "of another length" : "missing"));
        }
    }

    /// The record of the stored file, or 0.
    qint64 recordOf(const QString& storedName) const { return byName_.value(storedName); }

private:
    struct Rows {
        int copies = 0;
        int previews = 0;
        int exif = 0;
        int histogram = 0;
    };

    QMap<qint64, Rows> records_;
    QSet<qint64> existing_;
    QHash<QString, qint64> byName_;
    QList<std::pair<QString, std::optional<qint64>>> files_;
};

/// Compares what each client knows with the archive, and settles what it does not know.
void checkPhotographs(Findings& findings, std::deque<Client>& all, const ArchiveState& archive,
                      const TestServer& server)
{
    for (Client& client : all) {
        for (const QString& name : std::as_const(client.deleted)) {
            if (archive.recordOf(name))
                complain(findings.lost, name + " is there again after its deletion");
        }
        QList<Owned> present;
        for (Owned& photo : client.owned) {
            const qint64 record = archive.recordOf(photo.storedName);
            if (!record) {
                if (photo.confirmed && !photo.deleting)
                    complain(findings.lost, photo.storedName + " is gone");
                continue;
            }
            const QByteArray stored = readFile(server.storedPath(photo.storedName));
            if (photo.replacing && stored == *photo.replacing)
                photo.bytes = *photo.replacing;
            else if (stored != photo.bytes)
                complain(findings.lost, photo.storedName + " is not as it was confirmed");
            present << Owned{.storedName = photo.storedName, .bytes = photo.bytes, .docId = record, .confirmed = true};
        }
        client.owned = present;
    }
}

} // namespace

void crashes()
{
    const QStringList given = arguments();
    const int kills = given.value(0, "100").toInt();
    TestServer server(engineArgument(1));
    const bool withPreviews = server.value("select pGenNailImg from DocPreviewParam").toBool();
    const QByteArrayList photos = cameraPhotographs(16);
    std::deque<Client> all;
    for (int i = 0; i < clients; ++i)
        all.emplace_back(photos, quint32(i + 1));

    Findings findings;
    int confirmed = 0;
    int refusals = 0;
    QRandomGenerator moments(2026);
    for (int kill = 1; kill <= kills; ++kill) {
        std::atomic<bool> stopping = false;
        std::atomic<int> done = 0;
        std::vector<std::jthread> workers;
        for (Client& client : all)
            workers.emplace_back([&] { done += client.work(server.address(), stopping); });
        std::this_thread::sleep_for(std::chrono::milliseconds(moments.bounded(50, 1500)));
        server.kill();
        stopping = true;
        workers.clear();
        confirmed += done;
        server.start();

        const ArchiveState archive(server);
        archive.checkRows(findings, withPreviews);
        archive.checkFiles(findings, server);
        checkPhotographs(findings, all, archive, server);
        for (Client& client : all) {
            for (const QString& failure : std::as_const(client.failures))
                std::cerr << "a client failed: " << failure.toStdString() << '\n';
            refusals += int(client.failures.size());
            client.failures.clear();
        }
    }
    report("kills", kills);
    report("lost", findings.lost);
    report("dangling", findings.dangling);
    report("incomplete", findings.incomplete);
    report("confirmed", confirmed);
    report("refused", refusals);
    if (findings.lost || findings.dangling || findings.incomplete)
        throw Error("the archive was damaged");
}

} // namespace orvane::bench
