#include "server/service.h"

#include "database/stored_files.h"
#include "platform/base/error.h"
#include "server/colour_index.h"
#include "server/files/replacement.h"
#include "server/log.h"

#include <QFileInfo>

namespace orvane::server {

void LiveLogins::claim(const QString& token, std::function<void()> hangUp)
{
    std::unique_lock lock(mutex_);
    StepAside aside(StepAside::Now::No);
    while (holders_.contains(token)) {
        holders_[token]();
        aside.begin(); // the other link may wait for a place to end its call
        released_.wait(lock);
    }
    holders_.insert(token, std::move(hangUp));
}

void LiveLogins::release(const QString& token)
{
    const std::lock_guard lock(mutex_);
    holders_.remove(token);
    released_.notify_all();
}

void LoginFiles::upload(const QString& token, qint64 staffId, const QString& name, const QString& path, qint64 bytes,
                        qint64 bound)
{
    const std::unique_lock lock(mutex_);
    const QString key = db::storedNameKey(name);
    qint64& uploaded = uploadedBytes_[staffId];
    if (uploaded + bytes > bound) {
        // Files that an administrator cleared away give their room back.
        for (auto upload = uploads_.begin(); upload != uploads_.end();) {
            if (upload->staffId == staffId && upload.key() != key && !QFileInfo::exists(upload->path)) {
                uploaded -= upload->bytes;
                upload = uploads_.erase(upload);
            } else {
                ++upload;
            }
        }
        if (uploaded + bytes > bound)
            throw Error(QString("上传的文件尚未保存到记录中的已达 %1 MB，不能再上传。").arg(bound >> 20));
    }
    logins_[token][key] = UnnamedFile::Uploaded;
    Upload& upload = uploads_[key];
    upload.staffId = staffId;
    upload.path = path;
    upload.bytes += bytes;
    uploaded += bytes;
}

void LoginFiles::uncount(const QString& key)
{
    if (const auto upload = uploads_.constFind(key); upload != uploads_.cend()) {
        uploadedBytes_[upload->staffId] -= upload->bytes;
        uploads_.erase(upload);
    }
}

void LoginFiles::add(const QString& token, const QStringList& names, UnnamedFile how)
{
    const std::unique_lock lock(mutex_);
    QHash<QString, UnnamedFile>& files = logins_[token];
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const QString key = db::storedNameKey(name);
        uncount(key);
        files[key] = how;
    }
}

std::optional<UnnamedFile> LoginFiles::find(const QString& token, const QString& name) const
{
    const std::shared_lock lock(mutex_);
    const auto files = logins_.constFind(token);
    if (files == logins_.cend())
        return std::nullopt;
    const auto entry = files->constFind(db::storedNameKey(name));
    return entry == files->cend() ? std::nullopt : std::optional(*entry);
}

void LoginFiles::named(const QString& token, const QString& name)
{
    const std::unique_lock lock(mutex_);
    const auto files = logins_.find(token);
    if (files == logins_.end())
        return;
    const auto entry = files->find(db::storedNameKey(name));
    if (entry != files->end() && *entry == UnnamedFile::Uploaded)
        *entry = UnnamedFile::Named;
}

void LoginFiles::remove(const QString& token, const QString& name)
{
    const std::unique_lock lock(mutex_);
    const QString key = db::storedNameKey(name);
    uncount(key);
    if (const auto files = logins_.find(token); files != logins_.end())
        files->remove(key);
}

void LoginFiles::forget(const QString& token)
{
    const std::unique_lock lock(mutex_);
    logins_.remove(token);
}

LinkCounter::Place::Place(LinkCounter& counter, qint64 staffId, QString token, std::function<void()> hangUp)
    : counter_(counter)
    , staffId_(staffId)
    , token_(std::move(token))
    , hangUp_(std::move(hangUp))
{
}

LinkCounter::Place::~Place()
{
    const std::lock_guard lock(counter_.mutex_);
    counter_.places_.remove(staffId_, this);
}

std::unique_ptr<LinkCounter::Place> LinkCounter::enter(qint64 staffId, int userLevel, const Limits& limits,
                                                       const QString& token, std::function<void()> hangUp)
{
    const std::lock_guard lock(mutex_);
    if (userLevel != 0) {
        if (places_.count(staffId) >= limits.linksPerUser)
            throw Error(QString("该用户的连接数已达上限（%1）。").arg(limits.linksPerUser));
        if (places_.size() >= limits.mostLinks - limits.linksKeptForSystemUsers)
            throw Error("连接数已达上限。");
    }
    auto place = std::make_unique<Place>(*this, staffId, token, std::move(hangUp));
    places_.insert(staffId, place.get());
    return place;
}

void LinkCounter::hangUp(qint64 staffId, const QString& keptToken)
{
    const std::lock_guard lock(mutex_);
    for (auto place = places_.constFind(staffId); place != places_.cend() && place.key() == staffId; ++place) {
        if ((*place)->token_ != keptToken && (*place)->hangUp_)
            (*place)->hangUp_();
    }
}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Failures that cost nothing: a name is mistyped now and then, and an office shares one address.
constexpr int freeFailuresOfName = 3;
constexpr int freeFailuresOfAddress = 10;
constexpr auto firstDelay = 1s;
constexpr auto longestDelay = 8s;
constexpr auto longestWait = 30s;
constexpr auto memory = 15min;

} // namespace

LoginThrottle::Record& LoginThrottle::recordOf(const QString& key, Clock::time_point now)
{
    Record& record = records_[key];
    if (now - record.last > memory)
        record = {};
    return record;
}

std::chrono::milliseconds LoginThrottle::reserve(Record& record, int freeFailures, Clock::time_point now)
{
    if (record.failures < freeFailures)
        return 0ms;
    const int doublings = std::min(record.failures - freeFailures, 8);
    const auto delay = std::min<Clock::duration>(firstDelay * (1 << doublings), longestDelay);
    record.nextTurn = std::max(record.nextTurn, now) + delay;
    return std::chrono::duration_cast<std::chrono::milliseconds>(record.nextTurn - now);
}

std::optional<std::chrono::milliseconds> LoginThrottle::turnOf(const QString& loginName, const QString& address)
{
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    Record& byName = recordOf("name:" + loginName.trimmed().toCaseFolded(), now);
    Record& byAddress = recordOf("address:" + address, now);
    // A try that would wait too long is refused unchecked, and takes no turn from the real user.
    for (const Record* record : {&byName, &byAddress}) {
        if (record->nextTurn - now > longestWait)
            return std::nullopt;
    }
    const auto turn =
        std::max(reserve(byName, freeFailuresOfName, now), reserve(byAddress, freeFailuresOfAddress, now));
    // A try counts as failed from the start, so that many at once wait the longer; success forgets the name's.
    for (Record* record : {&byName, &byAddress}) {
        ++record->failures;
        record->last = now;
    }
    return turn;
}

void LoginThrottle::failed(const QString& loginName, const QString& address)
{
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    for (const QString& key : {"name:" + loginName.trimmed().toCaseFolded(), "address:" + address})
        recordOf(key, now).last = now;
    // Records that have lapsed are dropped now and then, so that many names cannot fill the memory.
    if (records_.size() > 100'000)
        std::erase_if(records_, [&](const auto& entry) { return now - entry.second.last > memory; });
}

void LoginThrottle::succeeded(const QString& loginName, const QString& address)
{
    const std::lock_guard lock(mutex_);
    records_.erase("name:" + loginName.trimmed().toCaseFolded());
    if (const auto byAddress = records_.find("address:" + address); byAddress != records_.end())
        byAddress->second.failures = std::max(0, byAddress->second.failures - 1);
}

Service::Service(Observer observer)
    : observer_(std::move(observer))
{
}

void Service::setServerInfo(const SerInfo& info)
{
    const std::lock_guard lock(infoMutex_);
    serverInfo_ = info;
}

SerInfo Service::serverInfo() const
{
    const std::lock_guard lock(infoMutex_);
    return serverInfo_;
}

std::shared_ptr<const db::Archive> Service::archive()
{
    const auto lock = lockAside(archiveMutex_); // the one who opens it waits for the engine
    const SerInfo info = serverInfo();
    if (!archive_ || info != archiveInfo_) {
        archive_ = std::make_shared<const db::Archive>(GetConnectString(info));
        colourLog_ = std::make_shared<ColourLog>(archive_);
        archiveInfo_ = info;
        logLine("已打开数据库 " + archive_->settings().database);
        try {
            db::Connection connection(*archive_);
            finishBrokenReplacements(connection);
        } catch (const Error& failure) {
            logLine("未能完成上次中断的文件替换：" + messageOf(failure));
        }
        observer_.showErrorInfo({});
        if (!archive_->firstAdminPassword().isEmpty())
            observer_.showFirstAdminPassword(archive_->firstAdminPassword());
    }
    return archive_;
}

std::shared_ptr<ColourIndex> Service::colourIndex(const std::shared_ptr<const db::Archive>& archive)
{
    std::shared_ptr<ColourLog> log;
    {
        const std::lock_guard lock(archiveMutex_);
        if (archive_ == archive)
            log = colourLog_;
    }
    const std::lock_guard lock(colourIndexMutex_);
    if (!colourIndex_ || &colourIndex_->archive() != archive.get())
        colourIndex_ = std::make_shared<ColourIndex>(archive, std::move(log));
    return colourIndex_;
}

QString Service::reportConnectionFailure(const std::exception& failure) const
{
    const QString text = "与服务器连接失败。";
    logLine(text + messageOf(failure));
    observer_.showErrorInfo(text);
    return text;
}

} // namespace orvane::server
