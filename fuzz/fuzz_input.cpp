#include "fuzz/fuzz_input.h"

#include <QFile>
#include <QTemporaryDir>

namespace orvane::fuzz {

QString fileWith(const QByteArray& bytes, const QString& extension)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath("input" + extension);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("the work file cannot be written");
    return path;
}

} // namespace orvane::fuzz
