#include "client/core/common/progress.h"
#include "tests/support/ui.h"

namespace orvane::test {
namespace {

using client::StopFlag;

TEST(ProgressWindows, ClearAnEarlierCancelButNotOneMadeWhileTheOperationRuns)
{
    ScriptedUser user;
    StopFlag = true; // left over from an earlier operation
    client::TFormProgress outer("删除记录...", 3);
    EXPECT_FALSE(StopFlag);
    EXPECT_TRUE(outer.advance());

    press(outer, Qt::Key_Escape);
    EXPECT_TRUE(StopFlag);
    EXPECT_FALSE(outer.isVisible());
    {
        const client::TFormProgressList inner("文件下载...", 1);
        EXPECT_TRUE(StopFlag);
        EXPECT_FALSE(inner.isVisible());
    }
    EXPECT_FALSE(outer.advance());
}

} // namespace
} // namespace orvane::test
