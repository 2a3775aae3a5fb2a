#include "server/command_line.h"

#include "platform/base/error.h"

#include <QRegularExpression>

namespace orvane::server {

const char* const usage = R"(用法：Kelvaro [v] [选项]
  v                     显示窗口
  --port 端口           在这个端口上接受连接；0 表示任一空闲端口
  --regserver           注册本程序，使本机的客户端能够启动它
  --unregserver         取消注册
  --add-account 用户名  添加连接用户或更改它的口令；口令从标准输入读取
  --set-password 登录名 重设系统用户的登录口令；口令从标准输入读取，并结束该用户的所有登录
  --stray-files         列出存储目录中不属于任何记录的文件
)";

CommandLine parseCommandLine(QStringList arguments)
{
    using enum CommandLine::Task;
    static const QRegularExpression switchMark("^(/|--?)");
    static const QMap<QString, CommandLine::Task> tasks{
        {"regserver", RegServer},      {"unregserver", UnregServer}, {"add-account", AddAccount},
        {"set-password", SetPassword}, {"stray-files", StrayFiles},  {"help", Help},
    };

    CommandLine line;
    line.showWindow = arguments.value(0).toLower() == "v";
    if (line.showWindow)
        arguments.removeFirst();
    while (!arguments.isEmpty()) {
        const QString given = arguments.takeFirst();
        const QString name = given.toLower().remove(switchMark);
        const auto value = [&] { return arguments.isEmpty() ? QString() : arguments.takeFirst(); };
        bool understood = true;
        if (name == "port") {
            line.port = value().toUShort(&understood);
        } else if (name == "embedding" || name == "automation") {
            line.embedded = true;
        } else if (tasks.contains(name)) {
            line.task = tasks[name];
            if (line.task == AddAccount || line.task == SetPassword) {
                line.name = value();
                understood = !line.name.isEmpty();
            }
        } else {
            understood = false;
        }
        if (!understood)
            throw Error(QString("命令行参数“%1”有误。可用的参数见 --help。").arg(given));
    }
    return line;
}

} // namespace orvane::server
