#include "tests/support/test_web_server.h"

#include "platform/base/error.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace orvane::test {

TestWebServer::TestWebServer(const QList<std::pair<QString, QString>>& folders)
{
    for (const auto& [name, folder] : folders) {
        if (!QFile::link(folder, root_.filePath(name)))
            throw Error("cannot publish " + folder);
    }
    process_.start("/usr/bin/python3",
                   {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", root_.path()});
    static const QRegularExpression started(R"(port (\d+))");
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(60'000))
            throw Error("The web server did not start: " + process_.readAllStandardError());
    }
    const QRegularExpressionMatch port = started.match(QString::fromUtf8(process_.readLine()));
    if (!port.hasMatch())
        throw Error("The web server gave no port");
    address_ = "http://127.0.0.1:" + port.captured(1);
}

TestWebServer::~TestWebServer()
{
    process_.kill();
    process_.waitForFinished();
}

std::optional<QByteArray> TestWebServer::fetch(const QString& url)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url, QUrl::StrictMode)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

} // namespace orvane::test
