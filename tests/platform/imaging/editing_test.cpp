#include "platform/base/error.h"
#include "platform/imaging/colours.h"
#include "platform/imaging/effects.h"
#include "platform/imaging/operations.h"
#include "platform/imaging/resampling.h"
#include "tests/platform/imaging/samples.h"

namespace orvane::test {
namespace {

using namespace imaging;
using testing::Each;
using testing::ElementsAre;

using Rows = std::vector<std::vector<int>>;

Image greys(const Rows& rows)
{
    QImage pixels(int(rows[0].size()), int(rows.size()), QImage::Format_Grayscale8);
    for (int y = 0; y < pixels.height(); ++y)
        std::ranges::copy(rows[y], pixels.scanLine(y));
    return Image::fromPixels(pixels);
}

Rows levels(const Image& image)
{
    Rows rows(image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows[y].push_back(qGreen(image.pixels.pixel(x, y)));
    }
    return rows;
}

Image plain(QColor colour, QSize size = {8, 8})
{
    return makePhoto({size, colour});
}

QString nameAt(const Image& image, int x = 0, int y = 0)
{
    return image.pixels.pixelColor(x, y).name();
}

TEST(Resampling, FitsSizesWithoutLosingAPixelOrASide)
{
    const QSize box(800, 600);
    EXPECT_EQ(fittedSize({4000, 3000}, box), QSize(800, 600));
    EXPECT_EQ(fittedSize({1000, 700}, box), QSize(800, 560));
    EXPECT_EQ(fittedSize({600, 900}, box), QSize(400, 600));
    EXPECT_EQ(fittedSize({1000, 3000}, {200, 200}), QSize(66, 200));
    EXPECT_EQ(fittedSize({9000, 2}, box), QSize(800, 1));
    for (int width = 801; width < 5000; ++width)
        ASSERT_EQ(fittedSize({width, 100}, box).width(), 800);
    EXPECT_THROW(fitted(plain(Qt::red), {0, 600}), Error);
    EXPECT_THROW(resampled(plain(Qt::red), {30000, 30000}), Error);
}

TEST(Resampling, WithoutAFilterDropsOrRepeatsPixelsAndKeepsTheDepth)
{
    EXPECT_EQ(levels(resampled(greys({{1, 2, 3, 4, 5, 6}}), {2, 1})), (Rows{{2, 5}}));
    const Image bits = resampled(thresholded(greys({{0, 255}}), 128), {4, 1});
    EXPECT_EQ(levels(bits), (Rows{{0, 0, 255, 255}}));
    EXPECT_EQ(bits.pixelFormat, PixelFormat::Bits1);
}

TEST(Resampling, EachFilterHasItsOwnCurve)
{
    // One pixel of 200 among 100s, doubled: the pixels at 0.25, 0.75, 1.25 and 1.75 from it.
    const std::pair<Filter, std::vector<int>> curves[] = {
        {Filter::Triangle, {175, 125, 100, 100}}, {Filter::Hermite, {184, 116, 100, 100}},
        {Filter::Bell, {169, 128, 103, 100}},     {Filter::BSpline, {161, 132, 107, 100}},
        {Filter::Lanczos3, {189, 127, 87, 93}},   {Filter::Mitchell, {178, 126, 98, 99}},
    };
    const Image spot = greys({{100, 100, 100, 100, 100, 200, 100, 100, 100, 100, 100}});
    const Image stripes = greys({{0, 200, 0, 200, 0, 200, 0, 200, 0, 200, 0, 200}});
    for (const auto& [filter, expected] : curves) {
        SCOPED_TRACE(filterNames()[int(filter)].toStdString());
        const std::vector<int> row = levels(resampled(spot, {22, 1}, filter))[0];
        EXPECT_EQ(std::vector(row.begin() + 11, row.begin() + 15), expected);
        EXPECT_NEAR(levels(resampled(stripes, {3, 1}, filter))[0][1], 100, 2) << "every pixel counts when reducing";
    }
}

TEST(Resampling, TheColourOfTransparentPixelsDoesNotBleed)
{
    QImage pixels(2, 1, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgba(255, 0, 0, 255));
    pixels.setPixel(1, 0, qRgba(0, 255, 0, 0));
    EXPECT_EQ(resampled(pixels, {1, 1}, Filter::Triangle).pixel(0, 0), qRgba(255, 0, 0, 128));
}

TEST(Geometry, QuarterTurnsFlipsAndCropsMovePixelsExactly)
{
    const Image image = greys({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(levels(rotated(image, 90, Antialiasing::On)), (Rows{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(levels(rotated(image, -90, Antialiasing::On)), (Rows{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(levels(rotated(image, 270, Antialiasing::Off)), (Rows{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(levels(rotated(image, -180, Antialiasing::Off)), (Rows{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(levels(flipped(image, Qt::Horizontal)), (Rows{{3, 2, 1}, {6, 5, 4}}));
    EXPECT_EQ(levels(flipped(image, Qt::Vertical)), (Rows{{4, 5, 6}, {1, 2, 3}}));
    EXPECT_EQ(levels(cropped(image, {1, 1, 9, 9})), (Rows{{5, 6}}));
    EXPECT_EQ(levels(erased(image, {1, 1, 9, 9})), (Rows{{1, 2, 3}, {4, 255, 255}}));
    EXPECT_THROW(cropped(image, {3, 0, 2, 2}), Error);

    const Image bits = thresholded(image, 3);
    EXPECT_EQ(levels(rotated(bits, 90, Antialiasing::On)), (Rows{{255, 255}, {0, 255}, {0, 255}}));
    EXPECT_EQ(rotated(bits, 90, Antialiasing::On).pixelFormat, PixelFormat::Bits1);
    EXPECT_EQ(erased(bits, {0, 0, 1, 1}).pixelFormat, PixelFormat::Bits1);
}

TEST(Geometry, AFreeTurnGrowsOnWhiteAndOnlyAntialiasingMixesColours)
{
    const auto shades = [](const Image& image) {
        std::set<int> seen;
        for (const auto& row : levels(image))
            seen.insert(row.begin(), row.end());
        return seen.size();
    };
    const Image bar = plain(Qt::black, {100, 10});
    int percent = 0;
    const Image hard = rotated(bar, 30, Antialiasing::Off, [&](int done) { percent = done; });

    EXPECT_EQ(hard.size(), QSize(92, 59));
    EXPECT_EQ(nameAt(hard, 85, 7), "#000000") << "the right end went up";
    EXPECT_EQ(nameAt(hard, 85, 52), "#ffffff");
    EXPECT_EQ(shades(hard), 2);
    EXPECT_GT(shades(rotated(bar, 30, Antialiasing::On)), 20);
    EXPECT_EQ(percent, 100);
}

TEST(Conversions, ChangeColoursAndDepth)
{
    const Image colour = plain(QColor(200, 40, 60));
    EXPECT_EQ(nameAt(negative(colour)), "#37d7c3");
    EXPECT_EQ(nameAt(grey(colour)), "#5a5a5a");
    EXPECT_EQ(grey(colour).pixelFormat, PixelFormat::Bits8);
    EXPECT_EQ(trueColour(grey(colour)).pixelFormat, PixelFormat::Bits24);
    EXPECT_EQ(levels(thresholded(greys({{0, 99, 100, 255}}), 100)), (Rows{{0, 0, 255, 255}}));
    EXPECT_EQ(levels(negative(thresholded(greys({{0, 255}}), 100))), (Rows{{255, 0}}));
    EXPECT_EQ(automaticThreshold(greys({{10, 20, 30, 90, 100, 110}})), 60);
}

TEST(Conversions, DitheringKeepsTheShareOfLight)
{
    for (const auto& [level, whitePixels] : {std::pair(0, 0), {64, 16}, {128, 32}, {255, 64}}) {
        int count = 0;
        for (const auto& row : levels(dithered(plain(QColor(level, level, level)))))
            count += int(std::ranges::count(row, 255));
        EXPECT_EQ(count, whitePixels);
    }
}

TEST(RedEyes, LoseTheirRedAndGetASmoothBorder)
{
    const Image eye = plain(QColor(200, 40, 60));
    const Image mended = withoutRedEyes(eye, QRect(QPoint(2, 2), QPoint(6, 6)));
    EXPECT_EQ(mended.pixels.pixel(4, 4), qRgb(50, 45, 55));
    EXPECT_EQ(mended.pixels.pixel(2, 2), qRgb(115, 42, 57)); // 7/16 outside, 9/16 inside
    EXPECT_EQ(qRed(mended.pixels.pixel(3, 2)), 95);          // reads its left neighbour already smoothed
    EXPECT_EQ(mended.pixels.pixel(7, 7), qRgb(200, 40, 60));
    EXPECT_EQ(withoutRedEyes(eye, {-3, -3, 20, 20}).pixels.pixel(0, 7), qRgb(50, 45, 55));
}

TEST(Colours, EachAdjustmentDoesWhatItsNameSays)
{
    const Image steps = greys({{0, 64, 128, 192}});
    EXPECT_EQ(levels(withBrightnessAndContrast(steps, 40, 0)), (Rows{{102, 166, 230, 255}}));
    EXPECT_EQ(levels(withBrightnessAndContrast(steps, 0, 100)), (Rows{{0, 0, 255, 255}}));
    EXPECT_THAT(levels(withBrightnessAndContrast(steps, 0, -100))[0], Each(128));
    EXPECT_EQ(levels(withGamma(steps, 2)), (Rows{{0, 128, 181, 221}}));
    EXPECT_EQ(levels(equalised(greys({{100, 101, 102, 103}}))), (Rows{{0, 85, 170, 255}}));
    EXPECT_EQ(nameAt(equalised(plain(Qt::red))), "#ff0000");
    EXPECT_EQ(nameAt(withHueAndSaturation(plain(Qt::red), -120, 0)), "#0000ff");
    EXPECT_THAT(withHueAndSaturation(plain(Qt::red), 0, -100).pixels.pixel(0, 0), IsNearColour(Qt::darkGray));
    EXPECT_EQ(nameAt(withColourBalance(steps, 20, 0, -100), 1), "#734000");
}

TEST(Colours, NeutralSettingsChangeNothingAndTransparencyStays)
{
    QImage pixels = makePhoto().pixels.convertToFormat(QImage::Format_ARGB32);
    pixels.setPixel(3, 3, qRgba(10, 200, 30, 77));
    const Image photo = Image::fromPixels(pixels);
    for (const Image& same : {withBrightnessAndContrast(photo, 0, 0), withHueAndSaturation(photo, 0, 0),
                              withColourBalance(photo, 0, 0, 0), withGamma(photo, 1), negative(negative(photo))})
        EXPECT_EQ(difference(same.pixels, pixels), 0);
}

TEST(Effects, WorkOnTheNeighbourhood)
{
    const Image step = greys({{100, 100, 100, 100, 140, 140, 140, 140}});
    EXPECT_THAT(levels(blurred(step, 1))[0], ElementsAre(100, 100, 102, 112, 128, 138, 140, 140));
    EXPECT_THAT(levels(sharpened(step, 1, 100))[0], ElementsAre(100, 100, 98, 88, 152, 142, 140, 140));
    EXPECT_THAT(levels(embossed(step))[0], ElementsAre(128, 128, 128, 168, 168, 128, 128, 128));
    EXPECT_THAT(levels(edges(step))[0], ElementsAre(0, 0, 0, 160, 160, 0, 0, 0));
    EXPECT_THAT(levels(median(greys({{9, 9, 255, 9, 9, 50, 50}}), 1))[0], ElementsAre(9, 9, 9, 9, 9, 50, 50));
    EXPECT_EQ(levels(waved(greys({{0, 0, 0, 0}, {9, 9, 9, 9}, {0, 0, 0, 0}}), 1, 4)),
              (Rows{{0, 0, 0, 9}, {9, 0, 9, 0}, {0, 9, 0, 0}}));
}

} // namespace
} // namespace orvane::test
