#include "client/archive/printing/standard_photos.h"

#include "platform/printing/printer.h"

#include <QRegularExpression>

namespace orvane::client {

using namespace printing;

const QStringList& standardPhotoSizes()
{
    static const QStringList entries = {
        "1英寸(1x1.5英寸  25x38毫米)",   "2英寸(1.5x2英寸  38x51毫米)",   "3英寸(2x3英寸    51x76毫米)",
        "4英寸(3x4英寸    76x102毫米)",  "6英寸(4x6英寸    102x152毫米)", "8英寸(6x8英寸    152x203毫米)",
        "10英寸(8x10英寸  203x254毫米)", "12英寸(10x12英寸 254x305毫米)", "14英寸(11x14英寸 279x356毫米)",
        "16英寸(13x16英寸 330x406毫米)", "18英寸(15x18英寸 381x457毫米)", "20英寸(16x20英寸 406x508毫米)",
        "24英寸(20x24英寸 508x610毫米)", "----------------------------",  "3R(3.5x5英寸    89x127毫米)",
        "3P(3.5x4.5英寸  89x114毫米)",   "3S(3.5x3.5英寸  89x89毫米)",    "4R(4x6英寸      102x152毫米)",
        "4P(4x5.25英寸   102x113毫米)",  "4S(4x4英寸      102x102毫米)",  "5R(5x7英寸      127x178毫米)",
        "5P(5x6.5英寸    127x165毫米)",  "5S(5x5英寸      127x127毫米)",  "----------------------------",
        "1英寸证件照  25x35毫米 ",       "2英寸证件照  35x49毫米 ",       "小二寸       35x45毫米 ",
        "3英寸证件照  35x52毫米 ",       "港澳通行证   33x48毫米 ",       "赴美签证     50x50毫米 ",
        "日本签证     45x45毫米 ",       "护照         33x48毫米 ",       "毕业生照     33x48毫米 ",
        "身份证       22x32毫米 ",       "驾照         21x26毫米 ",       "车照         60x91毫米 ",
    };
    return entries;
}

QSize GetPrnPhotoSize(const QString& entry, QSize image)
{
    static const QRegularExpression millimetres(R"((\d+)x(\d+)毫米)");
    const QRegularExpressionMatch match = millimetres.match(entry);
    const QSize photo(match.captured(1).toInt(), match.captured(2).toInt());
    const bool liesOtherwise = (photo.width() - photo.height()) * (image.width() - image.height()) < 0;
    return liesOtherwise ? photo.transposed() : photo;
}

QRect cropFrame(QSize image, QSize photo)
{
    const QSize frame = photo.scaled(image, Qt::KeepAspectRatio);
    return {{(image.width() - frame.width()) / 2, (image.height() - frame.height()) / 2}, frame};
}

std::optional<Printout> standardPhotoPages(const QImage& image, QSize photo, int copies, const Paper& paper,
                                           const Advance& advance)
{
    constexpr int gap = 3;
    const Picture picture(image, photo);
    const QPointF origin = printableOrigin(paper);
    Printout printout("标准照", paper);
    QPointF at = origin;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && at.x() + photo.width() > paper.size().width()) {
            at = {origin.x(), at.y() + photo.height() + gap};
            if (at.y() + photo.height() > paper.size().height()) {
                at = origin;
                printout.newPage();
            }
        }
        printout.add(PictureMark{{at, photo}, picture});
        at.rx() += photo.width() + gap;
        if (!advance())
            return std::nullopt;
    }
    return printout;
}

} // namespace orvane::client
