#include "platform/base/error.h"
#include "platform/imaging/scanner.h"
#include "tests/platform/imaging/samples.h"

namespace orvane::test {
namespace {

using namespace imaging;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Scanning, ScansInEachModeAtTheResolutionAskedFor)
{
    useTestScanner("br_x 50.8\nbr_y 25.4");
    ASSERT_THAT(findScanners().value(0).device, "test:0");

    for (const auto& [mode, depth] : {std::pair(ScanMode::Colour, "24位"), std::pair(ScanMode::Grey, "8位"),
                                      std::pair(ScanMode::BlackAndWhite, "1位")}) {
        SCOPED_TRACE(depth);
        const Image scan = acquire("", {mode, 100}).value();
        EXPECT_NEAR(scan.width(), 200, 8);
        EXPECT_NEAR(scan.height(), 100, 8);
        EXPECT_EQ(GetBitDepthText(scan.pixelFormat), depth);
        EXPECT_EQ(scan.pixels.dotsPerMeterX(), 3937);
        EXPECT_EQ(scan.pixels.allGray(), mode != ScanMode::Colour);
    }
}

TEST(Scanning, ThreePassesGiveTheSamePictureAsOne)
{
    useTestScanner();
    const Image once = acquire("test:0", {.dotsPerInch = 75}).value();
    useTestScanner("three-pass true\nthree-pass-order GBR");
    EXPECT_EQ(difference(acquire("test:0", {.dotsPerInch = 75})->pixels, once.pixels), 0);
}

TEST(Scanning, BlackIsBlack)
{
    useTestScanner("test-picture \"Solid black\"");
    EXPECT_EQ(acquire("test:0", {ScanMode::BlackAndWhite, 50})->pixels.pixel(5, 5), qRgb(0, 0, 0));
}

TEST(Scanning, ACancelledScanGivesNothing)
{
    useTestScanner();
    EXPECT_FALSE(acquire("test:0", {}, [](int percent) { return percent < 20; }));
    EXPECT_TRUE(acquire("test:0", {.dotsPerInch = 50}));
}

TEST(Scanning, FailuresAreToldInTheUsersWords)
{
    useNoScanner();
    EXPECT_TRUE(findScanners().isEmpty());
    EXPECT_THAT([] { acquire(""); }, ThrowsMessage<Error>(HasSubstr("没有找到扫描仪")));
    EXPECT_THAT([] { acquire("gone:0"); }, ThrowsMessage<Error>(HasSubstr("未连接")));

    useTestScanner("read-status-code \"SANE_STATUS_JAMMED\"");
    EXPECT_THAT([] { acquire("test:0", {.dotsPerInch = 50}); }, ThrowsMessage<Error>(HasSubstr("卡纸")));
}

} // namespace
} // namespace orvane::test
