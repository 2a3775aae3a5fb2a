// Secrets: hashed where they are only compared, sealed or scrambled where they must be used again.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

QByteArray randomBytes(qsizetype count);

/// A salted Argon2id hash in text form.
QString hashPassword(const QString& password);
bool passwordMatches(const QString& hash, const QString& password);

/// Authenticated encryption under the key in a file, which is made at first use and readable by its owner only.
class SecretBox {
public:
    explicit SecretBox(const QString& keyFile);

    QString seal(const QString& secret) const;
    /// Throws when the text was not sealed with this key.
    QString unseal(const QString& sealed) const;

private:
    QByteArray key_;
};

/// The reversible scrambling of the passwords in the settings file. It keeps them from a glance; what protects
/// them is that only the owner can read that file.
QByteArray EncPassWord(const QString& password);
QString DecPassWord(QByteArray scrambled);

} // namespace orvane
