#include "client/core/common/globals.h"

#include "client/core/common/text_helpers.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/base/text.h"

#include <QSysInfo>

namespace orvane::client {

QString AppPath()
{
    return writableProgramFolder();
}

QString localComputerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? "Not Get" : name.left(20);
}

void loadOrgNames()
{
    const IniFile settings;
    const QByteArray key = toGb18030(settings.readString("Organisation", "Key", "wexlipor"));
    const auto read = [&](const QString& name) {
        return fromGb18030(XorStr(HexStrToStr(settings.readString("Organisation", name)), key));
    };
    OrgName = read("OrgName");
    AboutOrgName = read("AboutOrgName");
}

void loadImeSettings()
{
    const IniFile settings;
    UseAutoIme = settings.readBool("Ime", "AutoSet");
    AutoImeName = settings.readString("Ime", "ImeName", "智能ABC输入法");
}

} // namespace orvane::client
