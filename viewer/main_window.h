// The album viewer's window: the groups on the left; one photo, or the group's thumbnails, over its text on the right.
#pragma once

#include "platform/widgets/images/image_view.h"
#include "platform/widgets/images/thumbnail_view.h"
#include "viewer/album.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>

namespace orvane::viewer {

class TFormMain : public QWidget {
public:
    /// `albumFolder` is the one that holds "PhotoData".
    explicit TFormMain(const QString& albumFolder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Size { Fitted, Actual };

    QToolBar* makeToolBar();
    void layOut();
    void SetWinStatus();
    void GetWinStatus() const;

    void GetGroupCont();
    void chooseGroup(const QString& group);
    void step(int distance);
    void cbThumbClick();
    void imgMViewImageSelect(int photo);
    void BtnSaveToClick();

    void ShowImg(Size size);
    void ShowThumbNail();
    void showText();
    void SetBtnStatus();
    QString currentPhoto() const { return FPhotoList[FCurIndex]; }

    const Album album_;
    QStringList FPhotoList; ///< the keys of the chosen group's photos
    int FCurIndex = 0;

    QTextBrowser* GroupView;
    QLabel* lbNum;
    QCheckBox* cbThumb;
    ImageView* ImgView;
    ThumbnailView* imgMView;
    QPlainTextEdit* Memo1;
    QWidget* plImg = nullptr;
    QWidget* plMImg = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QAction* BtnPrev = nullptr;
    QAction* BtnNext = nullptr;
    QAction* BtnFit = nullptr;
    QAction* BtnAct = nullptr;
};

} // namespace orvane::viewer
