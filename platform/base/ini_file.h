// A settings file in the settings folder, readable by its owner only.
#pragma once

#include <QSettings>

namespace orvane {

/// The settings of the client, and in its section "Server" those of the server.
inline const QString IniFileName = "Ardenvel.ini";

/// A missing or damaged file, section or value reads as the default. What was written is stored by `save`, or at
/// the latest when the object goes.
class IniFile {
public:
    explicit IniFile(const QString& name = IniFileName);

    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int readInt(const QString& section, const QString& key, int fallback = 0) const;
    double readDouble(const QString& section, const QString& key, double fallback = 0) const;
    bool readBool(const QString& section, const QString& key, bool fallback = false) const;
    QStringList keys(const QString& section) const;
    bool hasSection(const QString& section) const { return !keys(section).isEmpty(); }

    /// Booleans are written as 1 and 0.
    void write(const QString& section, const QString& key, const QVariant& value);
    void erase(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    /// Throws when the file cannot be written.
    void save();

private:
    void keepPrivate() const;

    mutable QSettings settings_;
};

} // namespace orvane
