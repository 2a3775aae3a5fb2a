#include "server/program.h"

#include "platform/base/folders.h"
#include "platform/widgets/application.h"
#include "platform/widgets/prompts.h"
#include "server/log.h"
#include "server/upkeep.h"
#include "server/video_class.h"
#include "server/window/main_window.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <iostream>

#include <sys/eventfd.h>

namespace orvane::server {
namespace {

using namespace std::chrono_literals;

bool hasDisplay()
{
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

void onEndSignal(QObject* context, const std::function<void()>& end)
{
    static const int event = eventfd(0, EFD_CLOEXEC);
    auto* notifier = new QSocketNotifier(event, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, end);
    for (const int number : {SIGTERM, SIGINT})
        std::signal(number, [](int) { eventfd_write(event, 1); });
    std::signal(SIGXFSZ, SIG_IGN); // a file that may not grow is a failed write
}

void announce(const char* key, const QString& value)
{
    std::cout << key << '=' << value.toStdString() << std::endl;
}

/// The running server: its service, its listener, and its window where there is a display.
class Program : public QObject {
public:
    explicit Program(CommandLine line)
        : line_(std::move(line))
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            prepareApplication();
            QApplication::setQuitOnLastWindowClosed(false);
            window_.emplace(std::bind_front(&Service::setServerInfo, &service_));
        }
        onEndSignal(this, [this] {
            isEnding_ = true;
            QCoreApplication::exit();
        });
        QTimer::singleShot(0, this, &Program::start);
    }

private:
    void start()
    {
        try {
            takeSettings();
            if (isEnding_)
                return; // during the first dialog: nobody would see the password of an archive made now
            openArchive();
            listen();
        } catch (const std::exception& failure) {
            logLine(messageOf(failure));
            if (window_ && !line_.embedded)
                prompts::error(messageOf(failure));
            return QCoreApplication::exit(EXIT_FAILURE);
        }
        if (line_.embedded)
            exitAfterLastInstance();
    }

    void takeSettings()
    {
        if (window_) {
            window_->setVisible(line_.showWindow);
            return window_->FormActivate();
        }
        if (const SerInfo stored = GetServerName(); stored.isFirstStart())
            SaveServerName(withFirstStartDefaults(stored));
        service_.setServerInfo(GetServerName());
    }

    /// The server runs without its database too: each connection tries again.
    void openArchive()
    {
        try {
            service_.archive();
        } catch (const Error& failure) {
            service_.reportConnectionFailure(failure);
        }
    }

    void listen()
    {
        NetworkSettings network = readNetworkSettings();
        network.address.port = line_.port.value_or(network.address.port);
        service_.limits = network.limits;
        service_.callMemory = std::make_unique<rpc::ByteBudget>(network.limits.callMemory);
        const rpc::Identity identity(settingsFolder() + "/Kelvaro.pem");
        server_.emplace(
            identity,
            rpc::Server::Options{
                .address = network.address,
                .strangersTime = network.loginTimeout,
                .newServant = [this](const rpc::Peer& peer) { return std::make_unique<TVideoClass>(service_, peer); },
                .onDropped = [](const rpc::Peer& peer,
                                const QString& reason) { logLine(peer.address.text() + " 连接被关闭：" + reason); },
                .mostLinks = size_t(network.limits.mostLinks),
                .callMemory = service_.callMemory.get(),
                .computing = &service_.computing,
            });
        logLine(QString("服务程序已在 %1 上启动，证书指纹 %2").arg(server_->address().text(), identity.fingerprint()));
        announce("listening", server_->address().text());
    }

    /// Also when the client that started the program never comes.
    void exitAfterLastInstance()
    {
        auto* timer = new QTimer(this);
        timer->callOnTimeout([this, patience = QDeadlineTimer(1min)] {
            if (service_.instances == 0 && (service_.hasServed || patience.hasExpired()) && !showsPassword_)
                QCoreApplication::exit();
        });
        timer->start(500ms);
    }

    void showErrorInfo(const QString& text)
    {
        if (window_)
            QMetaObject::invokeMethod(this, [this, text] { window_->showErrorInfo(text); });
    }

    void showFirstAdminPassword(const QString& password)
    {
        if (!window_)
            return announce("admin-password", password);
        const auto show = [this, password] {
            const QScopedValueRollback showing(showsPassword_, true);
            prompts::information(
                QString("已建立新的档案库。\n登录名：admin\n登录口令：%1\n口令只显示这一次，请记下。").arg(password));
        };
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
    }

    const CommandLine line_;
    Service service_{
        {std::bind_front(&Program::showErrorInfo, this), std::bind_front(&Program::showFirstAdminPassword, this)}};
    std::optional<TFormMain> window_;
    std::optional<rpc::Server> server_;
    bool showsPassword_ = false;
    bool isEnding_ = false;
};

int serve(const CommandLine& line)
{
    const Program program(line);
    return QCoreApplication::exec();
}

} // namespace

int runProgram(int& argc, char** argv)
{
    try {
        const CommandLine line = parseCommandLine(QStringList(argv + 1, argv + argc));
        const bool serves = line.task == CommandLine::Task::Serve;
        const std::unique_ptr<QCoreApplication> application = serves && hasDisplay()
                                                                  ? std::make_unique<QApplication>(argc, argv)
                                                                  : std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setApplicationName("Orvane服务程序");
        if (!serves) {
            runUpkeep(line);
            return EXIT_SUCCESS;
        }
        const int exitCode = serve(line);
        logLine("服务程序已结束。");
        return exitCode;
    } catch (const std::exception& failure) {
        logLine(messageOf(failure));
        return EXIT_FAILURE;
    }
}

} // namespace orvane::server
