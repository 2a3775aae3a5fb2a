// A real web server on loopback that publishes a folder, as the outside web server publishes the read paths.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace orvane::test {

class TestWebServer {
public:
    /// Publishes each folder under its name: {"photos", "/srv/store"} serves "/srv/store/a.jpg" as "/photos/a.jpg".
    explicit TestWebServer(const QList<std::pair<QString, QString>>& folders);
    ~TestWebServer();

    /// "http://127.0.0.1:port", without a "/" behind.
    QString address() const { return address_; }

    /// What the address gives, or nothing when the server answers with an error.
    static std::optional<QByteArray> fetch(const QString& url);

private:
    QTemporaryDir root_;
    QProcess process_;
    QString address_;
};

} // namespace orvane::test
