// The texts of the EXIF values that are codes.
#pragma once

namespace orvane::imagemeta {

struct CodeText {
    int code;
    const char* text;
};

} // namespace orvane::imagemeta

namespace orvane::imagemeta::codes {

inline constexpr CodeText compressions[] = {
    {1, "无压缩"},
    {2, "CCITT Huffman RLE"},
    {3, "CCITT Group 3"},
    {4, "CCITT Group 4"},
    {5, "LZW"},
    {6, "JPEG"},
    {7, "JPEG"},
    {8, "Deflate"},
    {9, "TIFF-F and TIFF-FX"},
    {32773, "aka Macintosh RLE"},
};

inline constexpr CodeText photometrics[] = {
    {0, "0代表白色"}, {1, "0代表黑色"},  {2, "RGB"},        {3, "调色板颜色"},  {4, "透明模板"}, {5, "CMYK"},
    {6, "YCbCr"},     {8, "CIE L*a*b*"}, {9, "CIE L*a*b*"}, {10, "CIE L*a*b*"}, {32803, "CFA"},  {34892, "LinearRaw"},
};

inline constexpr CodeText orientations[] = {
    {1, "顶、左"}, {2, "顶、右"}, {3, "底、右"}, {4, "底、左"},
    {5, "左、顶"}, {6, "右、顶"}, {7, "右、底"}, {8, "左、底"},
};

inline constexpr CodeText planarConfigurations[] = {
    {1, "连续存储"},
    {2, "独立存储面存储"},
};

inline constexpr CodeText resolutionUnits[] = {
    {1, "无单位"},
    {2, "英寸"},
    {3, "厘米"},
};

inline constexpr CodeText yCbCrPositions[] = {
    {1, "居中"},
    {2, "co-sited"},
};

inline constexpr CodeText exposurePrograms[] = {
    {0, "无定义"},   {1, "手动"},     {2, "普通程序"}, {3, "光圈优先"}, {4, "快门优先"},
    {5, "景深模式"}, {6, "运动模式"}, {7, "人像模式"}, {8, "风景模式"},
};

inline constexpr CodeText meteringModes[] = {
    {0, "未知"}, {1, "平均值"}, {2, "中心偏重"}, {3, "单点"}, {4, "多点"}, {5, "图案"}, {6, "局部"}, {255, "其它"},
};

inline constexpr CodeText lightSources[] = {
    {0, "未知"},
    {1, "日光"},
    {2, "日光灯"},
    {3, "白炽灯"},
    {4, "闪光灯"},
    {9, "好天气"},
    {10, "多云天气"},
    {11, "阴天"},
    {12, "日光日光灯(D 5700-7100K)"},
    {13, "白天日光灯(N 4600-5400K)"},
    {14, "冷白日光灯(W 3900-4500K)"},
    {15, "白日光灯(WW 3200-3700K)"},
    {17, "标准光A"},
    {18, "标准光B"},
    {19, "标准光C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO照相室钨光"},
    {255, "其它光源"},
};

inline constexpr CodeText colourSpaces[] = {
    {1, "sRGB"},
    {65535, "未校准"},
};

inline constexpr CodeText sensingMethods[] = {
    {1, "无定义"},
    {2, "一个彩色区域传感器"},
    {3, "二个彩色区域传感器"},
    {4, "三个彩色区域传感器"},
    {5, "彩色连续区域传感器"},
    {7, "三线性传感器"},
    {8, "彩色线性传感器"},
};

inline constexpr CodeText renderings[] = {
    {0, "普通处理"},
    {1, "定制处理"},
};

inline constexpr CodeText exposureModes[] = {
    {0, "自动曝光"},
    {1, "手动曝光"},
    {2, "自动连续"},
};

inline constexpr CodeText whiteBalances[] = {
    {0, "自动白平衡"},
    {1, "手动白平衡"},
};

inline constexpr CodeText captureTypes[] = {
    {0, "标准"},
    {1, "风景"},
    {2, "肖像"},
    {3, "夜间"},
};

inline constexpr CodeText gainControls[] = {
    {0, "无"}, {1, "低增益上调"}, {2, "高增益上调"}, {3, "低增益下调"}, {4, "高增益下调"},
};

inline constexpr CodeText hardnesses[] = {
    {0, "普通"},
    {1, "柔和"},
    {2, "生硬"},
};

inline constexpr CodeText saturations[] = {
    {0, "标准"},
    {1, "低饱和"},
    {2, "高饱和"},
};

inline constexpr CodeText distanceRanges[] = {
    {0, "未知"},
    {1, "遥远"},
    {2, "近景"},
    {3, "远景"},
};

inline constexpr CodeText altitudeReferences[] = {
    {0, "海平面以上"},
    {1, "海平面以下"},
};

inline constexpr CodeText corrections[] = {
    {0, "测量没有修正"},
    {1, "测量进行了修正"},
};

inline constexpr CodeText flashes[] = {
    {0, "闪光灯没有闪烁"},
    {1, "闪光灯闪烁"},
    {5, "未检测到反射光"},
    {7, "检测到反射光"},
    {9, "闪光灯闪烁, 强制闪光模式"},
    {13, "闪光灯闪烁, 强制闪光模式, 未检测到反射光"},
    {15, "闪光灯闪烁, 强制闪光模式, 检测到反射光"},
    {16, "闪光灯没有闪烁, 强制闪光模式"},
    {24, "闪光灯没有闪烁, 自动闪光模式"},
    {25, "闪光灯闪烁, 自动闪光模式"},
    {29, "闪光灯闪烁, 自动闪光模式, 未检测到反射光"},
    {31, "闪光灯闪烁, 自动闪光模式, 检测到反射光"},
    {32, "无闪光功能"},
    {65, "闪光灯闪烁, 消除红眼模式"},
    {69, "闪光灯闪烁, 消除红眼模式, 未检测到反射光"},
    {71, "闪光灯闪烁, 消除红眼模式, 检测到反射光"},
    {73, "闪光灯闪烁, 强制闪光模式, 消除红眼模式"},
    {77, "闪光灯闪烁, 强制闪光模式, 消除红眼模式, 未检测到反射光"},
    {79, "闪光灯闪烁, 强制闪光模式, 消除红眼模式, 检测到反射光"},
    {89, "闪光灯闪烁, 自动闪光模式, 消除红眼模式"},
    {93, "闪光灯闪烁, 自动闪光模式, 未检测到反射光, 消除红眼模式"},
    {95, "闪光灯闪烁, 自动闪光模式, 检测到反射光, 消除红眼模式 "},
};

inline constexpr CodeText sceneTypes[] = {{1, "直接摄影"}};

inline constexpr CodeText fileSources[] = {{3, "DSC(Digital Still Camera)"}};

// These two by the rounded APEX value.
inline constexpr CodeText shutterSpeeds[] = {
    {0, "1秒"},    {1, "1/2秒"},   {2, "1/4秒"},   {3, "1/8秒"},   {4, "1/15秒"},    {5, "1/30秒"},
    {6, "1/60秒"}, {7, "1/125秒"}, {8, "1/250秒"}, {9, "1/500秒"}, {10, "1/1000秒"},
};

inline constexpr CodeText apertures[] = {
    {0, "f/1"}, {1, "f/1.4"}, {2, "f/2"},  {3, "f/2.8"}, {4, "f/4"},   {5, "f/5.6"},
    {6, "f/8"}, {7, "f/11"},  {8, "f/16"}, {9, "f/22"},  {10, "f/32"},
};

inline constexpr CodeText receiverStates[] = {
    {'A', "测量中"},
    {'V', "协调中"},
};

inline constexpr CodeText measureModes[] = {
    {'2', "2维测量"},
    {'3', "3维测量"},
};

inline constexpr CodeText speedUnits[] = {
    {'K', "公里/小时"},
    {'M', "英里/小时"},
    {'N', "哩/小时"},
};

inline constexpr CodeText directionReferences[] = {
    {'T', "真实方向"},
    {'M', "磁方向"},
};

inline constexpr CodeText distanceUnits[] = {
    {'K', "公里"},
    {'M', "英里"},
    {'N', "哩"},
};

} // namespace orvane::imagemeta::codes
