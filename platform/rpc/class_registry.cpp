#include "platform/rpc/class_registry.h"

#include "platform/base/ini_file.h"

#include <QCoreApplication>
#include <QProcess>

namespace orvane::rpc {
namespace {

const QString registryFile = "Classes.ini";
const QString programKey = "LocalServer";

QString sectionOf(const QString& classId)
{
    return "CLSID-" + QString(classId).remove('{').remove('}');
}

} // namespace

void registerClass(const ServerClass& serverClass, const QMap<QString, QString>& values)
{
    IniFile registry(registryFile);
    const QString section = sectionOf(serverClass.classId);
    registry.write(section, "ProgID", serverClass.programId);
    registry.write(section, programKey, QCoreApplication::applicationFilePath());
    for (const auto& [name, value] : values.asKeyValueRange())
        registry.write(section, name, value);
    registry.save();
}

void unregisterClass(const ServerClass& serverClass)
{
    IniFile registry(registryFile);
    registry.eraseSection(sectionOf(serverClass.classId));
    registry.save();
}

bool startRegisteredServer(const QString& classId, quint16 port)
{
    const QString program = IniFile(registryFile).readString(sectionOf(classId), programKey);
    return !program.isEmpty() && QProcess::startDetached(program, {embeddingSwitch, "--port", QString::number(port)});
}

} // namespace orvane::rpc
