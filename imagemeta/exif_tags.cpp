#include "imagemeta/exif_tags.h"

namespace orvane::imagemeta {
namespace {

using enum ValueRule;

constexpr TagLabel mainTags[] = {
    {101, 271, "设备制造商", Raw},
    {102, 272, "设备型号", Raw},
    {103, 256, "图像宽度", Raw},
    {104, 257, "图像高度", Raw},
    {105, 258, "每采样点位数", Raw},
    {106, 259, "压缩方式", Number, codes::compressions},
    {107, 262, "颜色空间", Number, codes::photometrics},
    {108, 274, "图像方向", Number, codes::orientations},
    {109, 277, "每像素采样", Raw},
    {110, 284, "平面构造", Number, codes::planarConfigurations},
    {111, 513, "Jpeg缩略图起点", Raw},
    {112, 514, "Jpeg缩略图长度", Raw},
    {113, 273, "TIFF缩略图起点", Raw},
    {114, 279, "TIFF缩略图长度", Raw},
    {115, 529, "YCbCr系数", Raw},
    {116, 530, "YCbCr取样", SubSampling},
    {117, 531, "YCbCr位置", Number, codes::yCbCrPositions},
    {118, 532, "黑白参考色度", Raw},
    {119, 282, "水平分辨率", Quotient},
    {120, 283, "垂直分辨率", Quotient},
    {121, 296, "分辨率单位", Number, codes::resolutionUnits},
    {122, 306, "日期/时间", Raw},
    {123, 318, "白点渲染", Raw},
    {124, 319, "主要渲染", Raw},
    {125, 305, "软件", Raw},
    {201, 270, "图像描述", Raw},
    {202, 315, "摄影家", Raw},
    {203, 33432, "版权", Raw},
    {301, 40962, "水平方向像素", Raw},
    {302, 40963, "垂直方向像素", Raw},
    {303, 40964, "音频文件名", Raw},
    {401, 33434, "曝光时间", ExposureTime},
    {402, 33437, "光圈(F)值", FNumber},
    {403, 34850, "曝光程序", Number, codes::exposurePrograms},
    {404, 34852, "光谱灵敏度", Raw},
    {405, 34855, "ISO速率", IsoSpeed},
    {406, 34856, "光电转换函数", Raw},
    {407, 36867, "原始时间", Raw},
    {408, 36868, "数码时间", Raw},
    {409, 37520, "日期/时间亚秒部分", Raw},
    {410, 37521, "原始时间亚秒部分", Raw},
    {411, 37522, "数码时间亚秒部分", Raw},
    {412, 37121, "组件设置", Components},
    {413, 37122, "每像素压缩位", Quotient},
    {414, 37377, "快门速度", Apex, codes::shutterSpeeds},
    {415, 37378, "镜头光圈", Apex, codes::apertures},
    {416, 37379, "亮度", Quotient},
    {417, 37380, "曝光补偿", ExposureBias},
    {418, 37381, "最大光圈", MaxAperture},
    {419, 37382, "目标距离", Distance},
    {420, 37383, "测光模式", Number, codes::meteringModes},
    {421, 37384, "光源", Number, codes::lightSources},
    {422, 37385, "闪光灯", Number, codes::flashes},
    {423, 37386, "焦距", FocalLength},
    {424, 40961, "色彩空间", Number, codes::colourSpaces},
    {425, 41483, "闪光能量", Quotient},
    {426, 41484, "空间频率响应", Raw},
    {427, 41486, "焦平面水平分辨率", Quotient},
    {428, 41487, "焦平面垂直分辨率", Quotient},
    {429, 41488, "焦平面分辨率单位", Number, codes::resolutionUnits},
    {430, 41492, "目标位置", Raw},
    {431, 41493, "曝光索引", Quotient},
    {432, 41495, "传感器类型", Number, codes::sensingMethods},
    {433, 41729, "场景类型", ByteCode, codes::sceneTypes},
    {434, 41730, "CFA模型", Raw},
    {435, 41985, "自定义渲染", Number, codes::renderings},
    {436, 41986, "曝光模式", Number, codes::exposureModes},
    {437, 41987, "白平衡", Number, codes::whiteBalances},
    {438, 41988, "数字变焦比", Quotient},
    {439, 41989, "等同35mm胶片的焦距", FilmFocalLength},
    {440, 41990, "镜头捕捉类型", Number, codes::captureTypes},
    {441, 41991, "增益控制", Number, codes::gainControls},
    {442, 41992, "对比度", Number, codes::hardnesses},
    {443, 41993, "饱和度", Number, codes::saturations},
    {444, 41994, "清晰度", Number, codes::hardnesses},
    {445, 41995, "设备设置描述", Raw},
    {446, 41996, "目标范围", Number, codes::distanceRanges},
    {501, 36864, "Exif版本", Version},
    {502, 40960, "FlashPix版本", Version},
    {503, 37500, "制作者注释", Raw},
    {504, 37510, "用户注释", Raw},
    {505, 42016, "图像唯一标识", Raw},
    {506, 41728, "文件来源", ByteCode, codes::fileSources},
};

constexpr TagLabel interoperabilityTags[] = {
    {601, 1, "互用性索引", Raw},      {602, 2, "互用性版本", Version},  {603, 4096, "关联图像文件格式", Raw},
    {604, 4097, "关联图像宽度", Raw}, {605, 4098, "关联图像长度", Raw},
};

constexpr TagLabel gpsTags[] = {
    {701, 0, "GPS版本ID", Raw},
    {702, 1, "GPS纬度半球", Raw},
    {703, 2, "GPS纬度", Raw},
    {704, 3, "GPS经度半球", Raw},
    {705, 4, "GPS经度", Raw},
    {706, 5, "GPS海平面", Number, codes::altitudeReferences},
    {707, 6, "GPS海拔", Altitude},
    {708, 7, "GPS时间", Raw},
    {709, 8, "GPS卫星", Raw},
    {710, 9, "GPS状态", Letter, codes::receiverStates},
    {711, 10, "GPS测量方式", Letter, codes::measureModes},
    {712, 11, "GPS数据精度", Quotient},
    {713, 12, "GPS速度单位", Letter, codes::speedUnits},
    {714, 13, "GPS速度", Quotient},
    {715, 14, "GPS轨迹参考", Letter, codes::directionReferences},
    {716, 15, "GPS轨迹", Quotient},
    {717, 16, "GPS图像方向参考", Letter, codes::directionReferences},
    {718, 17, "GPS图像方向", Quotient},
    {719, 18, "GPS大地测量数据", Raw},
    {720, 19, "GPS目标纬度半球", Raw},
    {721, 20, "GPS目标纬度", Raw},
    {722, 21, "GPS目标经度半球", Raw},
    {723, 22, "GPS目标经度", Raw},
    {724, 23, "GPS目标位移参考", Letter, codes::directionReferences},
    {725, 24, "GPS目标位移", Quotient},
    {726, 25, "GPS目标距离单位", Letter, codes::distanceUnits},
    {727, 26, "GPS目标距离", Quotient},
    {728, 27, "GPS处理方法", Raw},
    {729, 28, "GPS区域信息", Raw},
    {730, 29, "GPS日期", Raw},
    {731, 30, "GPS测量修正", Number, codes::corrections},
};

std::span<const TagLabel> labelsOf(IFDType directory)
{
    switch (directory) {
    case IFDType::Main:
    case IFDType::Exif: return mainTags;
    case IFDType::Gps: return gpsTags;
    case IFDType::Interoperability: return interoperabilityTags;
    }
    return {};
}

} // namespace

std::optional<QString> TagLabel::textOf(double code) const
{
    const auto found = std::ranges::find(codes, code, &CodeText::code);
    return found == codes.end() ? std::nullopt : std::optional<QString>(found->text);
}

const TagLabel* findLabel(IFDType directory, int tag)
{
    const std::span labels = labelsOf(directory);
    const auto found = std::ranges::find(labels, tag, &TagLabel::tag);
    return found == labels.end() ? nullptr : &*found;
}

} // namespace orvane::imagemeta
