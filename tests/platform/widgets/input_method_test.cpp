#include "platform/widgets/input_method.h"
#include "tests/platform/widgets/photo_rows.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QThread>

using namespace testing;

namespace orvane::test {
namespace {

/// Answers as Fcitx 5 and IBus do, in a thread of its own because the callers wait.
class Framework : public QDBusVirtualObject {
public:
    Framework(const QString& address, const QString& service, const QString& path)
        : bus_(QDBusConnection::connectToBus(address, "framework"))
    {
        moveToThread(&thread_);
        thread_.start();
        bus_.registerVirtualObject(path, this);
        bus_.registerService(service);
    }

    ~Framework() override
    {
        thread_.quit();
        thread_.wait();
    }

    QStringList switches() const
    {
        const QMutexLocker lock(&mutex_);
        return switches_;
    }

private:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        const QMutexLocker lock(&mutex_);
        QVariantList answer;
        if (call.member() == "CurrentInputMethodGroup")
            answer = {"Default"};
        else if (call.member() == "InputMethodGroupInfo")
            answer = {"us", fcitxGroup()};
        else if (call.member() == "Get")
            answer = {QVariant::fromValue(QDBusVariant(ibusEngines()))};
        else
            switches_.append(call.member() + ' ' + call.arguments().value(0).toString());
        return bus.send(call.createReply(answer));
    }

    static QVariant fcitxGroup()
    {
        using Entries = QList<std::pair<QString, QString>>;
        qDBusRegisterMetaType<Entries::value_type>();
        qDBusRegisterMetaType<Entries>();
        return QVariant::fromValue(Entries{{"keyboard-us", ""}, {"pinyin", ""}});
    }

    static QVariant ibusEngines()
    {
        QVariantList engines;
        for (const auto& [name, language] : {std::pair("xkb:us::eng", "en"), std::pair("libpinyin", "zh_CN")}) {
            QDBusArgument engine;
            engine.beginStructure();
            engine << QString("IBusEngineDesc") << QVariantMap() << QString(name) << QString("long name")
                   << QString("description") << QString(language);
            engine.endStructure();
            engines.append(QVariant::fromValue(engine));
        }
        return engines;
    }

    QDBusConnection bus_;
    QThread thread_;
    mutable QMutex mutex_;
    QStringList switches_;
};

class InputMethod : public WidgetTest {
protected:
    InputMethod()
    {
        daemon.start("dbus-daemon", {"--session", "--print-address", "--address=unix:path=" + scratchPath("bus")});
        daemon.waitForReadyRead();
        address = daemon.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        qputenv("IBUS_ADDRESS", address.toUtf8());
    }

    ~InputMethod() override
    {
        daemon.kill();
        daemon.waitForFinished();
    }

    void visitBothEditors(const QString& name)
    {
        showControls({ui::lineEdit("plain"), ui::chinese(ui::lineEdit("marked"))});
        setInputMethod(&form, name);
        for (const char* editor : {"marked", "plain"})
            type(form, editor, "");
    }

    QProcess daemon;
    QString address;
};

TEST_F(InputMethod, SwitchesFcitxForMarkedControlsOnly)
{
    EXPECT_THAT(inputMethodNames(), IsEmpty());
    const Framework fcitx(address, "org.fcitx.Fcitx5", "/controller");

    visitBothEditors("pinyin");

    EXPECT_THAT(inputMethodNames(), ElementsAre("keyboard-us", "pinyin"));
    EXPECT_THAT(fcitx.switches(), ElementsAre("SetCurrentIM pinyin"));
}

TEST_F(InputMethod, OffersTheChineseEnginesOfIbus)
{
    const Framework ibus(address, "org.freedesktop.IBus", "/org/freedesktop/IBus");

    visitBothEditors("libpinyin");

    EXPECT_THAT(inputMethodNames(), ElementsAre("libpinyin"));
    EXPECT_THAT(ibus.switches(), ElementsAre("SetGlobalEngine libpinyin"));
}

} // namespace
} // namespace orvane::test
