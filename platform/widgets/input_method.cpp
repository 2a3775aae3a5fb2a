#include "platform/widgets/input_method.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace orvane {
namespace {

constexpr auto markProperty = "forChinese";
constexpr auto nameProperty = "inputMethodName";
constexpr int patienceMs = 1000;

QDBusMessage methodCall(const QString& service, const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return call;
}

/// Empty when no answer comes.
QVariantList answerTo(const QDBusConnection& bus, const QDBusMessage& call)
{
    const QDBusMessage reply = bus.call(call, QDBus::Block, patienceMs);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QVariantList();
}

/// The members of a D-Bus array or structure, out of any variant around it.
QVariantList membersOf(QVariant value)
{
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    QVariantList members;
    if (!value.canConvert<QDBusArgument>())
        return members;
    const auto argument = value.value<QDBusArgument>();
    const bool isArray = argument.currentType() == QDBusArgument::ArrayType;
    if (!isArray && argument.currentType() != QDBusArgument::StructureType)
        return members;
    isArray ? argument.beginArray() : argument.beginStructure();
    while (!argument.atEnd())
        members.append(argument.asVariant());
    isArray ? argument.endArray() : argument.endStructure();
    return members;
}

QDBusMessage toFcitx(const QString& method, const QVariantList& arguments = {})
{
    return methodCall("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1", method, arguments);
}

QStringList fcitxNames()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QVariantList group = answerTo(bus, toFcitx("CurrentInputMethodGroup"));
    if (group.isEmpty())
        return {};
    QStringList names;
    for (const QVariant& entry : membersOf(answerTo(bus, toFcitx("InputMethodGroupInfo", group)).value(1)))
        names.append(membersOf(entry).value(0).toString());
    return names;
}

/// IBus has a bus of its own, whose address its daemon leaves in a file.
QString ibusAddress()
{
    if (qEnvironmentVariableIsSet("IBUS_ADDRESS"))
        return qEnvironmentVariable("IBUS_ADDRESS");
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ibus/bus");
    const QString pattern = QDBusConnection::localMachineId() + "-*";
    for (const QFileInfo& newestFirst : folder.entryInfoList({pattern}, QDir::Files, QDir::Time)) {
        QFile file(newestFirst.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            if (const QString line = file.readLine().trimmed(); line.startsWith("IBUS_ADDRESS="))
                return line.section('=', 1);
        }
    }
    return {};
}

QDBusConnection ibus()
{
    const QString name = "ibus";
    if (!QDBusConnection(name).isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        if (const QString address = ibusAddress(); !address.isEmpty())
            QDBusConnection::connectToBus(address, name);
    }
    return QDBusConnection(name);
}

constexpr auto ibusName = "org.freedesktop.IBus";

QDBusMessage toIbus(const QString& interface, const QString& method, const QVariantList& arguments)
{
    return methodCall(ibusName, "/org/freedesktop/IBus", interface, method, arguments);
}

QStringList ibusNames()
{
    constexpr int nameMember = 2;
    constexpr int languageMember = 5;
    const QVariantList engines =
        answerTo(ibus(), toIbus("org.freedesktop.DBus.Properties", "Get", {ibusName, "Engines"}));
    QStringList names;
    for (const QVariant& engine : membersOf(engines.value(0))) {
        // IBus counts every keyboard layout of the world as an engine.
        const QVariantList description = membersOf(engine);
        const QString name = description.value(nameMember).toString();
        if (description.value(languageMember).toString().startsWith("zh") && !name.startsWith("xkb:"))
            names.append(name);
    }
    return names;
}

/// The one that does not run gives no answer, and none is waited for.
void switchTo(const QString& name)
{
    QDBusConnection::sessionBus().send(toFcitx("SetCurrentIM", {name}));
    ibus().send(toIbus(ibusName, "SetGlobalEngine", {name}));
}

void followFocus()
{
    static bool following = false;
    if (std::exchange(following, true))
        return;
    const auto switchForFocus = [] {
        if (const QString name = inputMethodOf(QApplication::focusWidget()); !name.isEmpty())
            switchTo(name);
    };
    // Queued, so that the input method has heard of the new focus first.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, switchForFocus, Qt::QueuedConnection);
}

} // namespace

QStringList inputMethodNames()
{
    const QStringList names = fcitxNames();
    return names.isEmpty() ? ibusNames() : names;
}

void markForChinese(QWidget* control)
{
    control->setProperty(markProperty, true);
}

void setInputMethod(QWidget* container, const QString& name)
{
    for (QWidget* control : container->findChildren<QWidget*>() + QWidgetList{container}) {
        if (control->property(markProperty).toBool())
            control->setProperty(nameProperty, name);
    }
    followFocus();
}

QString inputMethodOf(const QWidget* control)
{
    for (; control; control = control->isWindow() ? nullptr : control->parentWidget()) {
        if (const QVariant name = control->property(nameProperty); name.isValid())
            return name.toString();
    }
    return {};
}

} // namespace orvane
