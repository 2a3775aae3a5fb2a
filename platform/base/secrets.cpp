#include "platform/base/secrets.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QDate>
#include <QFile>
#include <QLockFile>

#include <sodium.h>

namespace orvane {
namespace {

constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype tagSize = crypto_secretbox_MACBYTES;

// The substitution is byte * 167 + 89, modulo 256, where 23 undoes 167.
constexpr int scrambleFactor = 167;
constexpr int scrambleOffset = 89;
constexpr int unscrambleFactor = 23;
constexpr qsizetype datePrefixLength = 10;

void startSodium()
{
    if (sodium_init() < 0)
        throw Error("加密程序库无法启动。");
}

uchar* raw(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

const uchar* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

} // namespace

QByteArray randomBytes(qsizetype count)
{
    startSodium();
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

QString hashPassword(const QString& password)
{
    startSodium();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(hash, plain.constData(), plain.size(), crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Error("内存不足，无法处理口令。");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& hash, const QString& password)
{
    startSodium();
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), plain.constData(), plain.size()) == 0;
}

SecretBox::SecretBox(const QString& keyFile)
{
    startSodium();
    if (!QFile::exists(keyFile)) {
        QLockFile lock(keyFile + ".lock"); // two first users must end with the same key
        if (lock.lock() && !QFile::exists(keyFile))
            replaceFile(keyFile, randomBytes(crypto_secretbox_KEYBYTES), Readers::OwnerOnly);
    }
    key_ = readFile(keyFile);
    if (key_.size() != crypto_secretbox_KEYBYTES)
        throw Error("密钥文件已损坏：" + keyFile);
}

QString SecretBox::seal(const QString& secret) const
{
    const QByteArray plain = secret.toUtf8();
    const QByteArray nonce = randomBytes(nonceSize);
    QByteArray box(tagSize + plain.size(), Qt::Uninitialized);
    crypto_secretbox_easy(raw(box), raw(plain), plain.size(), raw(nonce), raw(key_));
    return QString::fromLatin1((nonce + box).toBase64());
}

QString SecretBox::unseal(const QString& sealed) const
{
    const QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
    const QByteArray box = bytes.mid(nonceSize);
    QByteArray plain(std::max<qsizetype>(box.size() - tagSize, 0), Qt::Uninitialized);
    if (box.size() < tagSize
        || crypto_secretbox_open_easy(raw(plain), raw(box), box.size(), raw(bytes), raw(key_)) != 0)
        throw Error("无法解开保存的口令，密钥文件与之不符。");
    return QString::fromUtf8(plain);
}

QByteArray EncPassWord(const QString& password)
{
    QByteArray bytes = toGb18030(QDate::currentDate().toString(u"yyyy-dd-MM") + password);
    for (char& byte : bytes)
        byte = char(uchar(byte) * scrambleFactor + scrambleOffset);
    return bytes;
}

QString DecPassWord(QByteArray scrambled)
{
    for (char& byte : scrambled)
        byte = char((uchar(byte) - scrambleOffset) * unscrambleFactor);
    return fromGb18030(scrambled.mid(datePrefixLength));
}

} // namespace orvane
