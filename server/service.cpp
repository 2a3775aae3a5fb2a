#include "server/service.h"

#include "platform/base/error.h"
#include "server/colour_index.h"
#include "server/files/replacement.h"
#include "server/log.h"

namespace orvane::server {

void LiveLogins::claim(const QString& token, std::function<void()> hangUp)
{
    std::unique_lock lock(mutex_);
    while (holders_.contains(token)) {
        holders_[token]();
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

void LoginFiles::add(const QString& token, const QStringList& names)
{
    const std::lock_guard lock(mutex_);
    for (const QString& name : names) {
        if (!name.trimmed().isEmpty())
            names_[token].insert(name.trimmed());
    }
}

bool LoginFiles::has(const QString& token, const QString& name) const
{
    const std::lock_guard lock(mutex_);
    return names_.value(token).contains(name.trimmed());
}

void LoginFiles::forget(const QString& token)
{
    const std::lock_guard lock(mutex_);
    names_.remove(token);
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
    const std::lock_guard lock(archiveMutex_);
    const SerInfo info = serverInfo();
    if (!archive_ || info != archiveInfo_) {
        archive_ = std::make_shared<const db::Archive>(GetConnectString(info));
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
    const std::lock_guard lock(colourIndexMutex_);
    if (!colourIndex_ || &colourIndex_->archive() != archive.get())
        colourIndex_ = std::make_shared<ColourIndex>(archive);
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
