// The entry point of every test program: an application without a display, and a new home for each test.

#include <QApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <optional>

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { qputenv("ORVANE_HOME", home_.emplace().path().toUtf8()); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::optional<QTemporaryDir> home_;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}
