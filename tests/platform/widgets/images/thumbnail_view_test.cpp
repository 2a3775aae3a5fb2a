#include "platform/widgets/images/thumbnail_view.h"
#include "tests/support/photos.h"
#include "tests/support/ui.h"

#include <QTest>

namespace orvane::test {
namespace {

using namespace testing;

/// Thirty thumbnails, three to a row, with the tags 100 to 129.
struct ThumbnailViewTest : Test {
    ThumbnailViewTest()
    {
        const QImage photo = makePhoto({.size = {600, 400}}).pixels;
        for (int tag = 100; tag < 130; ++tag)
            view.append({photo, tag, "A-00001", "春游"});
        QObject::connect(&view, &ThumbnailView::imageSelected, [this](int tag) { announced << tag; });
        view.resize(460, 400);
    }

    QRect cell(int index) const { return view.visualRect(view.model()->index(index, 0)); }

    void clickOn(int index, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view.viewport(), button, modifiers, cell(index).center());
    }

    ScriptedUser user;
    ThumbnailView view{{.captions = true, .multiSelect = true}};
    QList<int> announced;
};

TEST_F(ThumbnailViewTest, KeepsOnlyReducedCopies)
{
    view.append({makePhoto({.size = {40, 30}}).pixels});
    view.append({makePhoto({.size = {2000, 2}}).pixels});

    EXPECT_EQ(view.at(0).image.size(), QSize(120, 80));
    EXPECT_EQ(view.at(30).image.size(), QSize(40, 30));
    EXPECT_EQ(view.at(31).image.size(), QSize(120, 1));
}

TEST_F(ThumbnailViewTest, AnnouncesWhatTheUserChoosesButNotWhatTheProgramDoes)
{
    view.selectTag(129);
    show(view);
    EXPECT_TRUE(view.viewport()->rect().contains(cell(29)));
    view.selectTag(7);
    EXPECT_THAT(view.selectedTags(), IsEmpty());

    view.scrollToTop();
    clickOn(1);
    press(view, Qt::Key_Right);
    press(view, Qt::Key_Down);
    press(view, Qt::Key_Shift);
    clickOn(0, {}, Qt::RightButton);
    EXPECT_THAT(announced, ElementsAre(101, 102, 105, 100));
}

TEST_F(ThumbnailViewTest, SelectsSeveralInOrderAndRemovesThemWithoutSelectingOthers)
{
    show(view);
    clickOn(4);
    clickOn(0, Qt::ControlModifier);
    clickOn(2, Qt::ControlModifier);
    clickOn(0, {}, Qt::RightButton);
    EXPECT_THAT(view.selectedTags(), ElementsAre(104, 100, 102));

    for (const int tag : view.selectedTags())
        view.removeTag(tag);
    EXPECT_EQ(view.count(), 27);
    EXPECT_EQ(view.indexOfTag(105), 2);
    EXPECT_THAT(view.selectedTags(), IsEmpty());
}

} // namespace
} // namespace orvane::test
