#include "imagemeta/colour_histogram.h"
#include "tests/support/basics.h"

namespace orvane::test {
namespace {

using namespace imagemeta;
using namespace testing;

QImage filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(Histogram, ReducesToTwoHundredPixelsAndNeverToNone)
{
    const std::pair<QSize, QSize> cases[] = {
        {{400, 300}, {200, 150}}, {{1000, 3000}, {66, 200}}, {{150, 100}, {150, 100}},
        {{5000, 3}, {200, 1}},    {{1, 1}, {1, 1}},          {{440, 440}, {200, 200}},
    };
    for (const auto& [size, reduced] : cases)
        EXPECT_EQ(MakeThumbBitmap(filled(size, Qt::red)).size(), reduced) << size.width();
    EXPECT_FALSE(histogramOf({}));
}

TEST(Histogram, CountsTheLastRowAndColumnAndWhatIsTransparentAsWhite)
{
    EXPECT_THAT(histogramOf(filled({10, 10}, Qt::black)).value(),
                ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.81, 0.81, 1));
    EXPECT_EQ(histogramOf(filled({10, 10}, Qt::transparent)), histogramOf(filled({10, 10}, Qt::white)));
}

TEST(Histogram, DropsPixelsAndNeverAveragesThem)
{
    QImage stripes = filled({801, 600}, Qt::red);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); x += 2)
            stripes.setPixelColor(x, y, Qt::blue);
    }
    const ImgHisVector shares = histogramOf(stripes.convertToFormat(QImage::Format_Indexed8)).value();

    EXPECT_NEAR(shares[0], 0.5, 0.1);
    EXPECT_EQ(shares[4], shares[0]);
    EXPECT_EQ(shares[5], 1);
}

TEST(Histogram, PutsAColourIntoItsBinsWithTheLowerBoundIncluded)
{
    const std::pair<QColor, std::array<int, 3>> cases[] = {
        {{255, 0, 0}, {0, 2, 2}},     {{0, 255, 0}, {3, 2, 2}},   {{0, 0, 255}, {5, 2, 2}},
        {{255, 0, 128}, {7, 2, 2}},   {{200, 200, 0}, {2, 2, 2}}, {{255, 85, 0}, {1, 2, 2}},
        {{255, 204, 204}, {0, 1, 2}}, {{51, 51, 51}, {0, 0, 1}},  {{7, 20, 20}, {4, 2, 0}},
    };
    for (const auto& [colour, bins] : cases) {
        const ImgHisVector shares = CalcHSVHistogram(filled({1, 1}, colour)).value();
        const auto binFrom = [&](int first) {
            return int(std::find(&shares[first], shares.end(), 1) - &shares[first]);
        };
        EXPECT_THAT(bins, ElementsAre(binFrom(0), binFrom(8), binFrom(11))) << qPrintable(colour.name());
    }
}

} // namespace
} // namespace orvane::test
