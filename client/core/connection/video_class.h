// The methods of the application server, as plain functions.
#pragma once

#include "platform/dataset/delta.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace orvane::client {

struct LoginResult {
    enum Code { Accepted, NoSuchLogin, WrongPassword, RefusedByStatus };

    int nResult = -1; ///< a `Code`; any other value is a refusal without a reason
    qint64 ID = 0;
    int UserLevel = 0;
    QString sStatus; ///< the user's work status
    QString UserName;
    bool bDelete = false;
    bool bEditImg = false;
    bool bPrnImg = false;
    bool bPhotoBook = false;
};

struct PhotoShrink {
    int ImgW = 0;
    int ImgH = 0;
    bool IsShrink = false;
};

struct FileChunk {
    qint64 FileLeng = 0; ///< of the whole file
    QByteArray Content;
};

struct WebFolders {
    QString VirtualPath;
    QString mmsPath;
};

/// An uploaded photograph and the record that it is to become.
struct UploadedPhoto {
    QString Title, ClassCode, QueryNo, PicDate, DocmNo, GroupNo, DocType;
    QString DestFileName; ///< the stored name
    qint64 DestFileSize = 0;
    QString DestFileExt; ///< in lower case, without its point
    qint64 StaffID = 0;
};

/// A fully described record for a file that is already stored.
struct DescribedFile {
    QString Title, ClassCode, ProjectCode, PicMan;
    QDateTime PicDate;
    QString PicPlace, DocType, MediaShape, KeyWords, Content, Comment, PeriodName, SecretName, People, Duty;
    QString PhotoFile, PhotoFileExt, DataRate, PicSize;
    qint64 FileSize = 0;
    qint64 SubmitStaffID = 0;
    QString GrpYear, GrpName;
};

struct NewRecord {
    QString QueryNo;
    qint64 DocID = 0;
};

/// An upload that is to take the place of a stored file.
struct FileReplacement {
    QString UploadName;  ///< sent whole with `SaveToFile` under a name of its own
    QString OldFileName; ///< may be empty, or name a file that is gone
    QString NewFileName; ///< the old name, or the one that the changed row holds
};

/// Every function throws an `Error` when the server refuses, and an `rpc::LinkError` when the link fails. Where an
/// argument names the acting user, the server takes the user who logged in instead.
class IVideoClass {
public:
    /// Calls a method by name, and gives its outputs in order.
    using Dispatch = std::function<QVariantList(const QString& method, const QVariantList& arguments)>;

    explicit IVideoClass(Dispatch dispatch);

    // Logins. After the third refusal the server closes the link.
    LoginResult UserLogin(const QString& LoginName, const QString& Password, const QString& ComputerName);
    void UserLogOut(qint64 UserID);

    // Keys and numbers.
    qint64 GetID(const QString& tlbName);
    qint64 GetSubSerialNo(const QString& SubjectStr);

    // Stored files.
    /// A bare name that nobody else gets; `sKeyName` is the kind of file, "Image".
    QString GetFileName(const QString& sKeyName);
    /// Appends to the file under the save root, all or nothing. Refused for a file that a row names.
    void SaveToFile(const QString& FileName, const QByteArray& Content);
    /// Whether the file under the save root exists and has exactly this length.
    bool ChkSaveFilePos(const QString& FileName, qint64 Pos);
    /// Also removes an unfinished upload. Refused for a file that a row names; a missing file is no error.
    void DeleFile(const QString& FileName);
    /// Nothing when the file is nowhere.
    std::optional<QByteArray> TransFile(const QString& FileName);
    /// At most 30000 bytes, and none at or beyond the end. Nothing when the file is nowhere.
    std::optional<FileChunk> DownLoadFile(const QString& FileName, qint64 ReadPos);
    bool ChkFileExists(const QString& FileName);
    WebFolders GetVirtualPath(const QString& FileName);
    QString GetFullFileName(const QString& FileName);
    /// Moves the upload into the folder where the old file lies and applies the delta of the row, both or neither.
    /// An old file of another name is deleted afterwards. The delta may have no changes; its id makes a repetition
    /// harmless. When the delta is refused, the upload stays for `DeleFile`.
    DeltaResult ReplaceFile(const FileReplacement& file, const QString& provider, const Delta& delta);

    // Records.
    /// Makes the record with its attachments, EXIF rows, preview and histogram, all or nothing. Repeating it for
    /// the same file succeeds and changes nothing. Gives why the photograph was read only in part, as its decoder
    /// said; empty when it was whole or no image at all.
    QString DocUpLoadClient(const UploadedPhoto& photo);
    NewRecord FileUpLoad(const DescribedFile& file);
    void NailImgInfoSave(qint64 DocID, const QString& FileFormat, const QString& DataRate, const QString& PicSize,
                         qint64 nFileSize, const QString& PhotoFile);
    void PhotoExifInput(qint64 DocID, int TagValue, const QString& ItemName, const QString& ItemValue, int ShowOrd);
    void DocStatusChgSave(qint64 UserID, qint64 DocID, const QString& ComputerName, const QString& PrevStatus,
                          const QString& NextStatus);
    void DocGroupNumUpd(const QString& GroupNo);
    void DownLoadRec(const QString& SourFile, const QString& ComputerName, qint64 StaffID, int DoType);
    PhotoShrink GetPhotoShrink();

    // Key words, statistics and similar images.
    void InsertKeyWords(const QString& KeyWords);
    QString GetKeyWords(const QString& Title);
    /// The rows are then read through the provider "pdProcedure".
    void PhotoStatic(const QDateTime& FromDate, const QDateTime& EndDate, const QString& sField,
                     const QString& sDocType);
    void ImgRetrieval(qint64 StaffID, const QString& His, int DocIDType, const QString& DocIDs);

    // Users. The statements `before` run first in the same transaction, so that a rewrite is whole or not at all.
    void StaffRightSave(qint64 StaffID, const QStringList& GroupName, const QList<Sql>& before = {});
    void StaffGrpRightSave(const QString& GrpCode, const QStringList& GroupName, const QList<Sql>& before = {});
    void UpdStaff(const QString& UserID, const QString& UserName, const QString& Email);
    void UpdStaffGrp(const QString& GrpCode, const QString& UserCode, int Iseff);

    // The audio and video conversion program.
    void StartTransProc();
    void DocConvertSave(const QString& DestFileName, const QString& DestFilePath, const QString& TransComand,
                        qint64 DocAttribID, int AttribType, qint64 SubmitID, const QString& Job);

private:
    Dispatch call_;
};

} // namespace orvane::client
