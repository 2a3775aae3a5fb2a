#include "client/archive/album/photo_book_folder.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "client/core/exports/grid_export.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/text.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace orvane::client {
namespace {

const QString viewerName = "电子相册.exe";
const QString noGroup = "_";

/// A photo's key, from the name of its text or of one of its files; empty for any other name.
QString photoKeyOf(const QString& fileName)
{
    static const QRegularExpression name(R"(^((?:_|[^_]+)_[^_.]+)(?:_\d+(?:\.[^.]*)?|\.txt)$)");
    return name.match(fileName).captured(1);
}

QString serialKey(const Record& record)
{
    return safeFileName(record.text(record.isNull("GroupSerialNo") ? "SerialNo" : "GroupSerialNo"));
}

void SaveGroupTxt(const QString& path, const QString& groupNo)
{
    if (groupNo.isEmpty())
        return writeTextLines(path, {"无定义组", noGroup});
    QList<Record> groups;
    try {
        groups = lookUpAll(Sql("select GroupName,PicPlace from DocGroup where GroupNo=?", groupNo));
    } catch (const Error&) {
        writeTextLines(path, {}); // the viewer lists a group by its text, and its photos are there all the same
        throw;
    }
    writeTextLines(path, groups.isEmpty() ? QStringList()
                                          : QStringList{groups[0].text("GroupName"), groups[0].text("PicPlace")});
}

/// The viewer's folder as the build makes it, beside the programs' folder, or as it is installed.
QString viewerFolder()
{
    const QStringList places = {AppPath() + "/album-viewer", programFolder() + "/../album-viewer",
                                programFolder() + "/../lib/orvane/album-viewer"};
    const auto found = std::ranges::find_if(places, [](const QString& place) { return QFileInfo(place).isDir(); });
    if (found == places.end())
        throw Error("找不到相册浏览程序的文件夹 album-viewer。");
    return *found;
}

/// Every file of the viewer's folder that the album lacks, the program last: an album whose program is there has a
/// viewer, which stays as it is, and one that lost the rest to a failure gets it at the next export.
void copyViewer(const QString& album)
{
    if (QFileInfo::exists(album + '/' + viewerName))
        return;
    const QDir from(viewerFolder());
    QStringList files;
    for (QDirIterator file(from.path(), QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
         file.hasNext();)
        files << from.relativeFilePath(file.next());
    files.removeOne(viewerName);
    for (const QString& name : files << viewerName) {
        const QString target = album + '/' + name;
        if (QFileInfo::exists(target))
            continue;
        QFile file(from.filePath(name));
        if (!QDir().mkpath(QFileInfo(target).path()) || !file.copy(target)) // with its permissions
            throw Error(QString("无法复制相册浏览程序的文件 %1：%2").arg(file.fileName(), file.errorString()));
    }
}

} // namespace

PhotoBookFolder::PhotoBookFolder(const QString& path, Rows rows)
    : OutputFolder(ensureFolder(path + "/PhotoData"), "IsDefault desc,ID")
    , albumPath_(path)
    , rows_(rows)
    , fields_(lookUpTexts("select SurName from DocPhotoBookFld where IsUsed=1 order by ID"))
{
    for (const QString& name : QDir(pathOf({})).entryList(QDir::Files))
        oldFiles_.insert(photoKeyOf(name.toLower()), name);
}

OutputFolder::Place PhotoBookFolder::place(const Record& record, const QStringList& extensions)
{
    const QString key = keys_.claim(groupKey(record.text("GroupNo").trimmed()) + '_' + serialKey(record));
    if (rows_ == Rows::Records) {
        attempt(key, [&] {
            dm().ClientDS5.execute({Sql("insert into DocPhotoBook(DocID,GenDate,StaffID) values(?,getdate(),?)",
                                        record.integer("DocID"), LoginUser.ID)});
        });
    }
    return {key, numberedNames(key, extensions)};
}

/// What an earlier export left under this key may be another record's, and the viewer would show it as this one's.
void PhotoBookFolder::filesWritten(const QString& key, const QStringList& fileNames)
{
    for (const QString& older : oldFiles_.values(key.toLower())) {
        attempt(older, [&] {
            if (QFile file(pathOf(older)); isDistinctFrom(older, fileNames) && !file.remove())
                throw Error("无法删除旧文件：" + file.errorString());
        });
    }
}

void PhotoBookFolder::describe(const Record& record, const QString& key)
{
    const QString photoText = key + ".txt";
    attempt(photoText, [&] { SaveAsTxt(pathOf(photoText), record); });

    const QString groupNo = record.text("GroupNo").trimmed();
    const QString groupText = groupKey(groupNo) + ".txt";
    if (!QFileInfo(pathOf(groupText)).isFile())
        attempt(groupText, [&] { SaveGroupTxt(pathOf(groupText), groupNo); });
}

void PhotoBookFolder::finish()
{
    attempt(viewerName, [&] { copyViewer(albumPath_); });
}

/// The viewer knows a group's text by the lack of "_" in its name.
QString PhotoBookFolder::groupKey(const QString& groupNo)
{
    QString& key = groupKeys_[groupNo];
    if (key.isEmpty())
        key = groupNo.isEmpty() ? noGroup : keys_.claim(safeFileName(groupNo).replace('_', '-'));
    return key;
}

/// Names that differ only in case are one file on some media, which then list only one of them.
bool PhotoBookFolder::isDistinctFrom(const QString& older, const QStringList& written) const
{
    const auto namesake = std::ranges::find_if(written, [&](const QString& name) { return sameName(name, older); });
    if (namesake == written.end() || *namesake == older)
        return namesake == written.end();
    const QStringList listed = QDir(pathOf({})).entryList(QDir::Files, QDir::Unsorted);
    return listed.contains(older) && listed.contains(*namesake);
}

void PhotoBookFolder::SaveAsTxt(const QString& path, const Record& record) const
{
    const Record values =
        rows_ == Rows::Records ? record : lookUp(Sql("select * from DocInpt where DocID=?", record.integer("DocID")));
    QStringList lines;
    for (const QString& field : fields_)
        lines << GetDisName(FieldCaptions, field) + ": " + values.text(field);
    writeTextLines(path, lines);
}

void exportAlbum(DataGrid& grid, PhotoBookFolder::Rows rows, QString& FOutPath)
{
    const QString folder = askForOutputFolder(FOutPath);
    if (folder.isEmpty())
        return;
    FOutPath = folder;
    PhotoBookFolder(folder, rows).write(selectForOutput(grid));
}

} // namespace orvane::client
