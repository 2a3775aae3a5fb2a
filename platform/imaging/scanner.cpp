#include "platform/imaging/scanner.h"

#include "platform/base/error.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/reading.h"

#include <QtEndian>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <execinfo.h>
#include <mutex>
#include <thread>

namespace orvane::imaging {
namespace {

struct Reason {
    SANE_Status status;
    const char* text;
};

constexpr Reason reasons[] = {
    {SANE_STATUS_UNSUPPORTED, "扫描仪不支持该操作"},
    {SANE_STATUS_DEVICE_BUSY, "扫描仪正忙"},
    {SANE_STATUS_INVAL, "扫描仪未连接或设置无效"},
    {SANE_STATUS_JAMMED, "扫描仪卡纸"},
    {SANE_STATUS_NO_DOCS, "进纸器中没有纸张"},
    {SANE_STATUS_COVER_OPEN, "扫描仪的盖子未合上"},
    {SANE_STATUS_NO_MEM, "内存不足"},
    {SANE_STATUS_ACCESS_DENIED, "没有使用扫描仪的权限"},
};

Error scanFailure(const QString& reason)
{
    return Error(QString("扫描失败：%1。").arg(reason));
}

void check(SANE_Status status)
{
    if (status == SANE_STATUS_GOOD)
        return;
    const auto reason = std::ranges::find(reasons, status, &Reason::status);
    throw scanFailure(reason == std::end(reasons) ? "与扫描仪通信出错" : reason->text);
}

/// Drivers kill their reading thread at any instruction. The C library loads its unwinder when a thread first exits;
/// killed just then, the thread would keep the loader's lock for ever. A backtrace has it loaded beforehand.
void loadUnwinder()
{
    void* frame = nullptr;
    backtrace(&frame, 1);
}

/// The library, for one caller at a time. Starting it anew each time finds scanners that were plugged in since.
class Sane {
public:
    Sane()
    {
        loadUnwinder();
        check(sane_init(nullptr, nullptr));
    }
    ~Sane() { sane_exit(); }

    QList<Scanner> scanners() const
    {
        const SANE_Device** devices = nullptr;
        check(sane_get_devices(&devices, false));
        QList<Scanner> found;
        for (; *devices; ++devices) {
            const SANE_Device& device = **devices;
            found.append({device.name, QString("%1 %2 (%3)").arg(device.vendor, device.model, device.name)});
        }
        return found;
    }

private:
    static inline std::mutex turn_;
    std::scoped_lock<std::mutex> lock_{turn_};
};

/// One pass of the scanner's head: all colours, or on a three-pass scanner one of them.
struct Frame {
    SANE_Parameters parameters{};
    QByteArray bytes;

    QSize size() const { return {parameters.pixels_per_line, int(bytes.size() / parameters.bytes_per_line)}; }

    int level(int index, int y) const
    {
        const char* row = bytes.data() + qsizetype(y) * parameters.bytes_per_line;
        return parameters.depth == 16 ? qFromUnaligned<quint16>(row + 2 * index) >> 8 : uchar(row[index]);
    }

    bool isUsable() const
    {
        const int samples = parameters.format == SANE_FRAME_RGB ? 3 : 1;
        const bool knownDepth = parameters.depth == 8 || parameters.depth == 16
                                || (parameters.depth == 1 && parameters.format == SANE_FRAME_GRAY);
        return knownDepth && parameters.format <= SANE_FRAME_BLUE && parameters.pixels_per_line > 0
               && 8LL * parameters.bytes_per_line >= qint64(parameters.pixels_per_line) * samples * parameters.depth;
    }
};

class Device {
public:
    explicit Device(const QString& name) { check(sane_open(qUtf8Printable(name), &handle_)); }
    ~Device()
    {
        // Killed in the middle of its work, the driver's thread may leave the heap locked. After a moment in which
        // nobody reads, it is only waiting.
        if (scanning_)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        sane_cancel(handle_);
        sane_close(handle_);
    }
    Q_DISABLE_COPY_MOVE(Device)

    /// Chooses the first of the values that the option offers. Drivers name the same thing differently.
    bool choose(const char* option, const QByteArrayList& values)
    {
        const auto [index, descriptor] = find(option);
        if (!descriptor || descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
            return false;
        for (const SANE_String_Const* offered = descriptor->constraint.string_list; *offered; ++offered) {
            if (values.contains(QByteArray(*offered).toLower())) {
                QByteArray value = QByteArray(*offered).leftJustified(descriptor->size, '\0');
                return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, value.data(), nullptr)
                       == SANE_STATUS_GOOD;
            }
        }
        return false;
    }

    /// Gives the number that the scanner took instead, or 0 when it keeps its own.
    double set(const char* option, int number)
    {
        const auto [index, descriptor] = find(option);
        if (!descriptor || descriptor->size != sizeof(SANE_Word))
            return 0;
        const bool fixed = descriptor->type == SANE_TYPE_FIXED;
        SANE_Word value = fixed ? SANE_FIX(number) : number;
        if (sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return 0;
        return fixed ? SANE_UNFIX(value) : value;
    }

    /// Nothing when the user cancelled, here or at the scanner.
    std::optional<Frame> scanFrame(const ScanProgress& progress)
    {
        Frame frame;
        SANE_Status status = sane_start(handle_);
        scanning_ = status == SANE_STATUS_GOOD;
        if (scanning_)
            status = sane_get_parameters(handle_, &frame.parameters);
        // A hand scanner does not know its number of lines in advance, and gives -1.
        const qint64 expected = qint64(frame.parameters.bytes_per_line) * frame.parameters.lines;
        std::vector<SANE_Byte> chunk(65536);
        while (status == SANE_STATUS_GOOD) {
            if (progress && !progress(expected > 0 ? int(std::min(100 * frame.bytes.size() / expected, 100LL)) : 0))
                return std::nullopt;
            if (std::max<qint64>(expected, frame.bytes.size()) > 3 * maxPixels)
                throw scanFailure("图像过大，请降低分辨率");
            SANE_Int length = 0;
            status = sane_read(handle_, chunk.data(), SANE_Int(chunk.size()), &length);
            frame.bytes.append(QByteArrayView(chunk.data(), length));
        }
        if (status == SANE_STATUS_CANCELLED)
            return std::nullopt;
        if (status != SANE_STATUS_EOF)
            check(status);
        scanning_ = false;
        if (!frame.isUsable() || frame.size().isEmpty())
            throw scanFailure("扫描仪没有给出可用的图像");
        return frame;
    }

private:
    /// An option that can be set just now.
    std::pair<int, const SANE_Option_Descriptor*> find(const char* name) const
    {
        for (int index = 1; const auto* option = sane_get_option_descriptor(handle_, index); ++index) {
            if (qstrcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap)
                && SANE_OPTION_IS_SETTABLE(option->cap))
                return {index, option};
        }
        return {0, nullptr};
    }

    SANE_Handle handle_ = nullptr;
    bool scanning_ = false;
};

void setMode(Device& device, ScanMode mode)
{
    const bool chosen =
        mode == ScanMode::BlackAndWhite && device.choose(SANE_NAME_SCAN_MODE, {"lineart", "binary", "black & white"});
    if (chosen)
        return;
    device.choose(SANE_NAME_SCAN_MODE, mode == ScanMode::Colour
                                           ? QByteArrayList{"color", "24bit color", "24bit color[fast]"}
                                           : QByteArrayList{"gray", "grayscale", "true gray"});
    device.set(SANE_NAME_BIT_DEPTH, mode == ScanMode::BlackAndWhite ? 1 : 8);
}

QImage::Format formatFor(const SANE_Parameters& parameters)
{
    if (parameters.format != SANE_FRAME_GRAY)
        return QImage::Format_RGB888;
    return parameters.depth == 1 ? QImage::Format_Mono : QImage::Format_Grayscale8;
}

void copyFrame(const Frame& frame, QImage& pixels)
{
    const SANE_Parameters& parameters = frame.parameters;
    if (pixels.size() != frame.size() || pixels.format() != formatFor(parameters))
        throw scanFailure("各次扫描的图像不一致");
    const bool oneColour = parameters.format >= SANE_FRAME_RED;
    const int first = oneColour ? parameters.format - SANE_FRAME_RED : 0;
    const int step = oneColour ? 3 : 1;
    const int count = (pixels.width() * pixels.depth() + 7) / 8 / step;
    for (int y = 0; y < pixels.height(); ++y) {
        uchar* row = pixels.scanLine(y);
        for (int index = 0; index < count; ++index)
            row[first + index * step] = uchar(frame.level(index, y));
    }
    if (pixels.depth() == 1)
        pixels.setColorTable({blackThenWhite[1], blackThenWhite[0]});
}

} // namespace

QList<Scanner> findScanners()
{
    return Sane().scanners();
}

std::optional<Image> acquire(const QString& device, const ScanOptions& options, const ScanProgress& progress)
{
    const Sane sane;
    const QString name = device.isEmpty() ? sane.scanners().value(0).device : device;
    if (name.isEmpty())
        throw Error("没有找到扫描仪，请检查扫描仪是否已连接并打开电源。");
    Device scanner(name);
    setMode(scanner, options.mode);
    const double resolution = scanner.set(SANE_NAME_SCAN_RESOLUTION, options.dotsPerInch);

    QImage pixels;
    for (bool last = false; !last;) {
        const std::optional<Frame> frame = scanner.scanFrame(progress);
        if (!frame)
            return std::nullopt;
        if (pixels.isNull())
            pixels = allocate(frame->size(), formatFor(frame->parameters));
        copyFrame(*frame, pixels);
        last = frame->parameters.last_frame;
    }
    setDotsPerInch(pixels, resolution, resolution);
    return Image::fromPixels(pixels);
}

} // namespace orvane::imaging
