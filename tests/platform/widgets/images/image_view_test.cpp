#include "platform/widgets/images/image_view.h"
#include "tests/support/photos.h"
#include "tests/support/ui.h"

#include <QSignalSpy>
#include <QTest>

namespace orvane::test {
namespace {

using Tool = ImageView::MouseTool;

/// A view of 400 x 300 pixels on a photograph of 1600 x 800, which it shows at a quarter from row 50 on.
struct ImageViewTest : testing::Test {
    ImageViewTest()
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setImage(makePhoto({.size = {1600, 800}}));
        view.resize(400, 300);
        show(view);
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    }

    QPointF imagePointAt(QPoint point) const { return (point - view.imageRect().topLeft()) * 100 / view.zoom(); }
    QColor colourAt(QPoint point) { return view.viewport()->grab().toImage().pixelColor(point); }

    ScriptedUser user;
    ImageView view;
};

TEST_F(ImageViewTest, KeepsTheImageFittedUntilAZoomIsSet)
{
    EXPECT_EQ(view.imageRect(), QRectF(0, 50, 400, 200));
    EXPECT_THAT(colourAt({300, 100}), IsNearColour(view.image().pixels.pixelColor(1200, 200)));

    view.resize(800, 600);
    settle();
    EXPECT_EQ(view.zoom(), 50);

    view.setImage(makePhoto({.size = {80, 60}}));
    EXPECT_EQ(view.zoom(), 100);
    view.fit();
    EXPECT_EQ(view.zoom(), 1000);

    view.setZoom(33.3);
    view.resize(500, 500);
    settle();
    EXPECT_DOUBLE_EQ(view.zoom(), 33.3);
}

TEST_F(ImageViewTest, ShowsTheMiddleAtActualSizeAndScrollsByHand)
{
    view.showActualSize();
    view.resize(700, 500);
    settle();
    const QPoint middle = view.viewport()->rect().center();
    EXPECT_LE((imagePointAt(middle) - QPoint(800, 400)).manhattanLength(), 3);

    view.setMouseTool(Tool::Scroll);
    const QPoint grabbed = imagePointAt({300, 200}).toPoint();
    drag({300, 200}, {20, 100});
    EXPECT_EQ(colourAt({20, 100}), view.image().pixels.pixelColor(grabbed));

    view.fit();
    settle();
    EXPECT_EQ(view.imageRect(), QRectF(0, 75, 700, 350));
}

TEST_F(ImageViewTest, ZoomsAroundTheClickedPointAndOpensNoMenuMeanwhile)
{
    const QSignalSpy zooms(&view, &ImageView::zoomedByMouse);
    const QSignalSpy menus(&view, &QWidget::customContextMenuRequested);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    const auto askForMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {9, 9}, {9, 9});
        QApplication::sendEvent(view.viewport(), &event);
    };
    view.showActualSize();
    settle();
    view.setMouseTool(Tool::ZoomAndScroll);
    const QPointF clicked = imagePointAt({100, 80});

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {100, 80});
    EXPECT_EQ(view.zoom(), 125);
    EXPECT_LE((imagePointAt({100, 80}) - clicked).manhattanLength(), 1);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, {100, 80});
    EXPECT_DOUBLE_EQ(view.zoom(), 100);
    EXPECT_EQ(zooms.size(), 2);

    askForMenu();
    EXPECT_EQ(menus.size(), 0);
    view.setMouseTool(Tool::Select);
    askForMenu();
    EXPECT_EQ(menus.size(), 1);
}

TEST_F(ImageViewTest, SelectsInImagePixelsAndNeverOutsideTheImage)
{
    view.setMouseTool(Tool::Select);
    drag({200, 150}, {100, 10});
    EXPECT_EQ(view.selection(), QRect(400, 0, 400, 400));

    drag({150, 100}, {399, 110});
    EXPECT_EQ(view.selection(), QRect(1200, 40, 400, 400)) << "moved, as far as the edge";

    view.setImage(makePhoto({.size = {1600, 800}, .colour = Qt::red}));
    EXPECT_TRUE(view.hasSelection());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {20, 200});
    EXPECT_FALSE(view.hasSelection());

    view.setSelection({1500, 700, 500, 500});
    EXPECT_EQ(view.selection(), QRect(1500, 700, 100, 100));
    view.setImage(makePhoto());
    EXPECT_FALSE(view.hasSelection());
}

TEST_F(ImageViewTest, PaintsAStripWiderThanThePainterReaches)
{
    view.setImage(makePhoto({.size = {40000, 20}, .colour = Qt::blue}));
    EXPECT_EQ(colourAt({390, 149}), QColor(Qt::blue));

    view.setZoom(1600);
    settle();
    EXPECT_EQ(colourAt({200, 150}), QColor(Qt::blue));
}

} // namespace
} // namespace orvane::test
