// The window that shows a document of a photo group, as the web server that publishes the read paths gives it.
#pragma once

#include "platform/widgets/form.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace orvane::client {

class TFormMain;

/// Shows markup as text and pictures only: it runs no script, follows no link and loads nothing that it was not given.
class DocumentView : public QTextBrowser {
public:
    explicit DocumentView(const QString& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

/// Shows HTML, text and images itself. Any other document goes, as a file of its own that nothing runs, to the
/// program that the desktop has for it.
class TFormPlayMedia : public Form {
public:
    explicit TFormPlayMedia(QWidget* parent);

    /// Fetches the document at the address; a document that went to the desktop leaves the window empty.
    void navigate(const QUrl& address);
    /// Whether a document is on its way.
    bool isLoading() const { return reply_ != nullptr; }

private:
    void arrived(QNetworkReply* reply);
    void handToDesktop(const QByteArray& body, const QString& fileName);

    DocumentView* WebBrw;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};

/// Opens the one document window, or the open one, at the left half of the screen, and has it show the document.
void openMedia(TFormMain& main, const QString& title, const QString& address);

} // namespace orvane::client
