#include "client/core/connection/video_class.h"

#include "platform/dataset/wire.h"

namespace orvane::client {

IVideoClass::IVideoClass(Dispatch dispatch)
    : call_(std::move(dispatch))
{
}

LoginResult IVideoClass::UserLogin(const QString& LoginName, const QString& Password, const QString& ComputerName)
{
    const QVariantList out = call_("UserLogin", {LoginName, Password, ComputerName});
    return {.nResult = out.value(0, -1).toInt(),
            .ID = out.value(1).toLongLong(),
            .UserLevel = out.value(2).toInt(),
            .sStatus = out.value(7).toString(),
            .UserName = out.value(8).toString(),
            .bDelete = out.value(3).toBool(),
            .bEditImg = out.value(4).toBool(),
            .bPrnImg = out.value(5).toBool(),
            .bPhotoBook = out.value(6).toBool()};
}

void IVideoClass::UserLogOut(qint64 UserID)
{
    call_("UserLogOut", {UserID});
}

qint64 IVideoClass::GetID(const QString& tlbName)
{
    return call_("GetID", {tlbName}).value(0).toLongLong();
}

qint64 IVideoClass::GetSubSerialNo(const QString& SubjectStr)
{
    return call_("GetSubSerialNo", {SubjectStr}).value(0).toLongLong();
}

QString IVideoClass::GetFileName(const QString& sKeyName)
{
    return call_("GetFileName", {sKeyName}).value(0).toString();
}

void IVideoClass::SaveToFile(const QString& FileName, const QByteArray& Content)
{
    call_("SaveToFile", {FileName, Content});
}

bool IVideoClass::ChkSaveFilePos(const QString& FileName, qint64 Pos)
{
    return call_("ChkSaveFilePos", {FileName, Pos}).value(0).toBool();
}

void IVideoClass::DeleFile(const QString& FileName)
{
    call_("DeleFile", {FileName});
}

std::optional<QByteArray> IVideoClass::TransFile(const QString& FileName)
{
    const QVariant content = call_("TransFile", {FileName}).value(0);
    return content.isNull() ? std::nullopt : std::optional(content.toByteArray());
}

std::optional<FileChunk> IVideoClass::DownLoadFile(const QString& FileName, qint64 ReadPos)
{
    const QVariantList out = call_("DownLoadFile", {FileName, ReadPos});
    if (out.value(1).isNull())
        return std::nullopt;
    return FileChunk{out[0].toLongLong(), out[1].toByteArray()};
}

bool IVideoClass::ChkFileExists(const QString& FileName)
{
    return call_("ChkFileExists", {FileName}).value(0).toBool();
}

WebFolders IVideoClass::GetVirtualPath(const QString& FileName)
{
    const QVariantList out = call_("GetVirtualPath", {FileName});
    return {out.value(0).toString(), out.value(1).toString()};
}

QString IVideoClass::GetFullFileName(const QString& FileName)
{
    return call_("GetFullFileName", {FileName}).value(0).toString();
}

DeltaResult IVideoClass::ReplaceFile(const FileReplacement& file, const QString& provider, const Delta& delta)
{
    return deltaResultFromVariant(
        call_("ReplaceFile", {file.UploadName, file.OldFileName, file.NewFileName, provider, toVariant(delta)})
            .value(0));
}

QString IVideoClass::DocUpLoadClient(const UploadedPhoto& photo)
{
    return call_("DocUpLoadClient", {photo.Title, photo.ClassCode, photo.QueryNo, photo.PicDate, photo.DocmNo,
                                     photo.GroupNo, photo.DocType, photo.DestFileName,
                                     QString::number(photo.DestFileSize), photo.DestFileExt, photo.StaffID})
        .value(0)
        .toString();
}

NewRecord IVideoClass::FileUpLoad(const DescribedFile& file)
{
    const QVariantList out =
        call_("FileUpLoad",
              {file.Title,      file.ClassCode,  file.ProjectCode,   file.PicMan,    file.PicDate,      file.PicPlace,
               file.DocType,    file.MediaShape, file.KeyWords,      file.Content,   file.Comment,      file.PeriodName,
               file.SecretName, file.People,     file.Duty,          file.PhotoFile, file.PhotoFileExt, file.DataRate,
               file.PicSize,    file.FileSize,   file.SubmitStaffID, file.GrpYear,   file.GrpName});
    return {out.value(0).toString(), out.value(1).toLongLong()};
}

void IVideoClass::NailImgInfoSave(qint64 DocID, const QString& FileFormat, const QString& DataRate,
                                  const QString& PicSize, qint64 nFileSize, const QString& PhotoFile)
{
    call_("NailImgInfoSave", {DocID, FileFormat, DataRate, PicSize, nFileSize, PhotoFile});
}

void IVideoClass::PhotoExifInput(qint64 DocID, int TagValue, const QString& ItemName, const QString& ItemValue,
                                 int ShowOrd)
{
    call_("PhotoExifInput", {DocID, TagValue, ItemName, ItemValue, ShowOrd});
}

void IVideoClass::DocStatusChgSave(qint64 UserID, qint64 DocID, const QString& ComputerName, const QString& PrevStatus,
                                   const QString& NextStatus)
{
    call_("DocStatusChgSave", {UserID, DocID, ComputerName, PrevStatus, NextStatus});
}

void IVideoClass::DocGroupNumUpd(const QString& GroupNo)
{
    call_("DocGroupNumUpd", {GroupNo});
}

void IVideoClass::DownLoadRec(const QString& SourFile, const QString& ComputerName, qint64 StaffID, int DoType)
{
    call_("DownLoadRec", {SourFile, ComputerName, StaffID, DoType});
}

PhotoShrink IVideoClass::GetPhotoShrink()
{
    const QVariantList out = call_("GetPhotoShrink", {});
    return {out.value(0).toInt(), out.value(1).toInt(), out.value(2).toBool()};
}

void IVideoClass::InsertKeyWords(const QString& KeyWords)
{
    call_("InsertKeyWords", {KeyWords});
}

QString IVideoClass::GetKeyWords(const QString& Title)
{
    return call_("GetKeyWords", {Title}).value(0).toString();
}

void IVideoClass::PhotoStatic(const QDateTime& FromDate, const QDateTime& EndDate, const QString& sField,
                              const QString& sDocType)
{
    call_("PhotoStatic", {FromDate, EndDate, sField, sDocType});
}

void IVideoClass::ImgRetrieval(qint64 StaffID, const QString& His, int DocIDType, const QString& DocIDs)
{
    call_("ImgRetrieval", {StaffID, His, DocIDType, DocIDs});
}

void IVideoClass::StaffRightSave(qint64 StaffID, const QStringList& GroupName, const QList<Sql>& before)
{
    call_("StaffRightSave", {StaffID, GroupName, toVariant(before)});
}

void IVideoClass::StaffGrpRightSave(const QString& GrpCode, const QStringList& GroupName, const QList<Sql>& before)
{
    call_("StaffGrpRightSave", {GrpCode, GroupName, toVariant(before)});
}

void IVideoClass::UpdStaff(const QString& UserID, const QString& UserName, const QString& Email)
{
    call_("UpdStaff", {UserID, UserName, Email});
}

void IVideoClass::UpdStaffGrp(const QString& GrpCode, const QString& UserCode, int Iseff)
{
    call_("UpdStaffGrp", {GrpCode, UserCode, Iseff});
}

void IVideoClass::StartTransProc()
{
    call_("StartTransProc", {});
}

void IVideoClass::DocConvertSave(const QString& DestFileName, const QString& DestFilePath, const QString& TransComand,
                                 qint64 DocAttribID, int AttribType, qint64 SubmitID, const QString& Job)
{
    call_("DocConvertSave", {DestFileName, DestFilePath, TransComand, DocAttribID, AttribType, SubmitID, Job});
}

} // namespace orvane::client
