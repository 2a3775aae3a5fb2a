#include "platform/base/ini_file.h"

#include "platform/base/error.h"
#include "platform/base/folders.h"

#include <QFile>

namespace orvane {

IniFile::IniFile(const QString& name)
    : settings_(settingsFolder() + '/' + name, QSettings::IniFormat)
{
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const QVariant value = settings_.value(section + '/' + key);
    // A text with commas that somebody typed without quotes is read as a list.
    return value.isValid() ? value.toStringList().join(',') : fallback;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const
{
    bool isNumber = false;
    const int value = readString(section, key).toInt(&isNumber);
    return isNumber ? value : fallback;
}

double IniFile::readDouble(const QString& section, const QString& key, double fallback) const
{
    bool isNumber = false;
    const double value = readString(section, key).toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? value : fallback;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const
{
    return readInt(section, key, fallback) != 0;
}

QStringList IniFile::keys(const QString& section) const
{
    settings_.beginGroup(section);
    const QStringList names = settings_.childKeys();
    settings_.endGroup();
    return names;
}

void IniFile::write(const QString& section, const QString& key, const QVariant& value)
{
    keepPrivate();
    const bool isBoolean = value.typeId() == QMetaType::Bool;
    settings_.setValue(section + '/' + key, isBoolean ? QString::number(value.toInt()) : value.toString());
}

void IniFile::erase(const QString& section, const QString& key)
{
    if (settings_.contains(section + '/' + key))
        settings_.remove(section + '/' + key);
}

void IniFile::eraseSection(const QString& section)
{
    if (hasSection(section))
        settings_.remove(section);
}

void IniFile::save()
{
    settings_.sync();
    if (!settings_.isWritable() || settings_.status() == QSettings::AccessError)
        throw Error("无法写入设置文件 " + settings_.fileName());
}

/// The file is made before the first value goes in; each rewrite then inherits its permissions.
void IniFile::keepPrivate() const
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(settings_.fileName());
    if (!file.open(QIODevice::NewOnly, ownerOnly))
        file.setPermissions(ownerOnly);
}

} // namespace orvane
