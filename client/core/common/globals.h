// What every window of the client shares: the user, the operator's options and the common texts.
#pragma once

#include <QString>

namespace orvane::client {

struct TLoginUserRec {
    qint64 ID = 0;
    QString UserName;
    int UserLevel = 0; ///< 0 is a system user, whose menus are not filtered
    bool bDelete = false;
    bool bEditImg = false;
    bool bPrnImg = false;
    bool bPhotoBook = false; ///< may make albums and copy files out
};

/// Written once, by the login.
inline TLoginUserRec LoginUser;

inline const QString SysCaption = "Orvane";
inline const QString ProgramIcon = "folder-pictures"; ///< of the theme
inline QString OrgName; ///< stands before `SysCaption` in the login banner and in print titles
inline QString AboutOrgName;

inline bool UseAutoIme = false;
inline QString AutoImeName;
inline bool MustInput = false; ///< the entry windows insist on their required fields

/// The list that a search or a choice of columns applies to.
enum class QryType { Records, Volumes, Groups };

inline const QString PhotoDocType = "照片档案";
inline const QString ArchivedStatus = "已归档";
inline const QString ArchiveCopy = "存档"; ///< the two values of an attachment's `Property`
inline const QString PreviewCopy = "预览";

inline const QString ImageMask =
    "*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.wmf;*.emf;*.tga;*.pxm;*.jp2;*.j2k;*.nef;*.psd;*.cr2";
inline const QString VideoMask = "*.MPG;*.AVI;*.DAT;*.MPV;*.M1V;*.M2V;*.RM;*.RMVB;*.WMV;*.ASF";
inline const QString AudioMask = "*.WAV;*.WMA;*.MP3;*.MP2;*.MID;*.VOC";

namespace MsgStrs {
inline const QString badCondition = "查询条件格式输入有错。";
inline const QString badInteger = "整数输入有错。";
inline const QString badDecimal = "小数输入有错。";
inline const QString overwriteFile = "当前记录已存在文件。是否覆盖该文件？";
inline const QString nothingToPrint = "当前打印结果为空！";
} // namespace MsgStrs

namespace MsgStrs2 {
inline const QString fileNotFound = "找不到档案文件！";
inline const QString viewUploadLog = "有上载不成功的文件，是否查看上载日志？";
inline const QString viewDownloadLog = "有下载不成功的文件，是否查看下载日志？";
inline const QString noFileName = "获取目标文件名失败";
inline const QString previewNotNeeded = "当前图像尺寸在设置的预览图像尺寸之内，不需生成！";
inline const QString previewNeedsImage = "生成预览需要打开“显示图像”，是否打开“显示图像”？";
inline const QString previewOfPreview = "所选文件已是预览属性，是否继续在此文件上生成预览文件?";
inline const QString chooseTemplate = "请先选中模板文件！";
inline const QString selectRedEye = "请先选中红眼区域！";
inline const QString confirmRedEye = "确定红眼区域选择正确？";
} // namespace MsgStrs2

/// Where the client writes its own files: the remembered logins and the failure lists. No separator at the end.
QString AppPath();

/// This computer's name as the logs hold it.
QString localComputerName();

/// Reads `OrgName` and `AboutOrgName`, which the settings hold scrambled.
void loadOrgNames();

/// Reads `UseAutoIme` and `AutoImeName`.
void loadImeSettings();

} // namespace orvane::client
