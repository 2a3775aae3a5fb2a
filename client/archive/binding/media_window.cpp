#include "client/archive/binding/media_window.h"

#include "client/core/main_window/main_window.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/text.h"
#include "platform/widgets/prompts.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QScreen>
#include <QStringDecoder>

namespace orvane::client {
namespace {

/// Larger documents are not worth waiting for in a window.
constexpr qint64 mostBytes = 256 * 1024 * 1024;

const QUrl shownImage("orvane-document:image");
constexpr const char* tooLarge = "tooLarge";

QString charsetOf(const QString& contentType)
{
    for (const QString& part : contentType.split(';')) {
        if (part.trimmed().startsWith("charset=", Qt::CaseInsensitive))
            return part.section('=', 1).trimmed().remove('"');
    }
    return {};
}

QString decoded(const QByteArray& body, const QString& charset, bool isHtml)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    if (isHtml) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
        if (decoder.isValid() && decoder.name() != QStringLiteral("UTF-8"))
            return decoder.decode(body);
    }
    return fromUtf8OrGb18030(body);
}

/// What the desktop would start rather than show.
bool runs(const QMimeType& type)
{
    for (const char* program :
         {"application/x-executable", "application/x-sharedlib", "application/x-desktop", "application/x-shellscript",
          "application/x-msdownload", "application/x-ms-dos-executable", "application/x-pie-executable",
          "application/vnd.microsoft.portable-executable", "application/x-java-archive", "application/x-msi",
          "application/x-bat"}) {
        if (type.inherits(program))
            return true;
    }
    return false;
}

} // namespace

DocumentView::DocumentView(const QString& name)
{
    setObjectName(name);
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant DocumentView::loadResource(int, const QUrl&)
{
    return {};
}

TFormPlayMedia::TFormPlayMedia(QWidget* parent)
    : Form("FormPlayMedia", {}, {}, parent)
    , WebBrw(new DocumentView("WebBrw"))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    QLayout* filled = ui::column({ui::grow(WebBrw)});
    filled->setContentsMargins({});
    setLayout(filled);
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void TFormPlayMedia::navigate(const QUrl& address)
{
    if (QNetworkReply* earlier = std::exchange(reply_, nullptr))
        earlier->abort();
    WebBrw->clear();
    WebBrw->document()->clear();
    QNetworkRequest request(address);
    request.setTransferTimeout(30'000);
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received <= mostBytes)
            return;
        reply->setProperty(tooLarge, true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply == reply_) {
            reply_ = nullptr;
            const prompts::AskingWindow asking(this);
            runCommand([&] { arrived(reply); });
        }
    });
}

void TFormPlayMedia::arrived(QNetworkReply* reply)
{
    if (reply->property(tooLarge).toBool())
        return WebBrw->setPlainText("文档太大，无法显示。");
    if (reply->error() != QNetworkReply::NoError)
        return WebBrw->setPlainText("无法打开文档：" + reply->errorString());

    const QByteArray body = reply->readAll();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QString fileName = reply->url().fileName();
    const QMimeDatabase types;
    const QMimeType named = types.mimeTypeForName(contentType.section(';', 0, 0).trimmed().toLower());
    const QMimeType type =
        named.isValid() && !named.isDefault() ? named : types.mimeTypeForFileNameAndData(fileName, body);

    if (type.inherits("text/html") || type.inherits("application/xhtml+xml")) {
        WebBrw->setHtml(decoded(body, charsetOf(contentType), true));
    } else if (type.name().startsWith("image/")) {
        const QImage image = QImage::fromData(body);
        if (image.isNull())
            return WebBrw->setPlainText("无法显示此图像。");
        WebBrw->document()->addResource(QTextDocument::ImageResource, shownImage, image);
        WebBrw->setHtml("<img src=\"" + shownImage.toString() + "\">");
    } else if (type.inherits("text/plain")) { // scripts too: shown, they do nothing
        WebBrw->setPlainText(decoded(body, charsetOf(contentType), false));
    } else {
        handToDesktop(body, fileName);
    }
}

void TFormPlayMedia::handToDesktop(const QByteArray& body, const QString& fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, body);
    if (runs(type))
        return prompts::warning("该文档是可执行的程序，不能打开。");
    // Written without the right to run it, under a name that cannot leave the folder.
    const QString path = workFolder() + '/' + safeFileName(fileName.isEmpty() ? "文档" : fileName);
    replaceFile(path, body, Readers::OwnerOnly);
    prompts::openWithDesktop(path);
    WebBrw->setPlainText("文档已由本机的程序打开：" + QFileInfo(path).fileName());
}

void openMedia(TFormMain& main, const QString& title, const QString& address)
{
    auto* window = findForm<TFormPlayMedia>("FormPlayMedia");
    if (!window)
        window = new TFormPlayMedia(&main);
    window->setWindowTitle(title);
    if (const QScreen* screen = main.screen()) {
        const QRect area = screen->availableGeometry();
        window->setGeometry(area.x(), area.y(), area.width() / 2, area.height());
    }
    window->navigate(QUrl(address));
    window->present();
}

} // namespace orvane::client
