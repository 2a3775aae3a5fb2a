// The viewer's window on an album folder, and what a user sees and clicks in it.
#pragma once

#include "tests/support/ui.h"
#include "viewer/main_window.h"

#include <QTest>

namespace orvane::test {

class AlbumBrowser {
public:
    explicit AlbumBrowser(const QString& folder)
        : window(folder)
    {
        show(window);
        settle();
    }

    QStringList groups() const
    {
        QStringList links = find<QTextBrowser>(window, "GroupView").toPlainText().split('\n', Qt::SkipEmptyParts);
        return links.replaceInStrings(QRegularExpression("^ +| +$"), {});
    }

    void chooseGroup(const QString& title) const
    {
        const auto& view = find<QTextBrowser>(window, "GroupView");
        QTextCursor link = view.document()->find(title);
        link.setPosition(link.selectionStart() + 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(link).center());
    }

    void clickThumbnail(int position) const
    {
        const QRect place = thumbnails().visualRect(thumbnails().model()->index(position, 0));
        QTest::mouseClick(thumbnails().viewport(), Qt::LeftButton, {}, place.center());
    }

    ImageView& picture() const { return find<ImageView>(window, "ImgView"); }
    ThumbnailView& thumbnails() const { return find<ThumbnailView>(window, "imgMView"); }
    QString text() const { return find<QPlainTextEdit>(window, "Memo1").toPlainText(); }
    QString counter() const { return textOf(window, "lbNum"); }

    viewer::TFormMain window;
};

} // namespace orvane::test
