// The procedures themselves, each with its parameters and, behind the arrow, its outputs. `call` finds them by name.
#pragma once

#include "database/procedures.h"

namespace orvane::db {

struct Call {
    Connection& connection;
    const Parameters& in;
    const Guard* guard = nullptr;
};

// saves.cpp

/// Every save procedure. Throws when there is none of that name.
ProcedureResult saveRow(const QString& procedure, const Call& call);

// numbering.cpp

ProcedureResult GetTlbID(const Call& call);       ///< KeyName -> ID
ProcedureResult GetSubSerialNo(const Call& call); ///< KeyName -> ID
ProcedureResult GetFileName(const Call& call);    ///< KeyName -> KeyName

/// Gives the record whose columns these are the next free serial number where a new one has none or a taken one, and
/// the next free query number where its automatic one is taken. What was replaced is also set in `replaced`.
void settleNumbers(Connection& connection, qint64 docId, SaveMode mode, Parameters& columns, Parameters& replaced);

/// "01.02-00007"; empty for no class.
QString nextQueryNo(Connection& connection, const QString& classCode);

// records.cpp

/// Title, ClassCode, QueryNo, PicDate, DocmNo, GroupNo, DocType, StaffID -> DocID
ProcedureResult DocUpLoadClient(const Call& call);
/// DocID, FileFormat, DataRate, PicSize, FileSize, Property, PhotoFile, IsDefault
ProcedureResult DocUpLoadClientAttrib(const Call& call);
/// The record's columns, ProjectCode (its source), PhotoFile, PhotoFileExt, DataRate, PicSize, FileSize, GrpYear,
/// GrpName -> QueryNoOut, DocIDOut
ProcedureResult DocUpLoadSave(const Call& call);
ProcedureResult DocNailImgSave(const Call& call);   ///< DocID, FileFormat, DataRate, PicSize, FileSize, PhotoFile
ProcedureResult PhotoExifInput(const Call& call);   ///< DocID, TagValue, ItemName, ItemValue, ShowOrd
ProcedureResult DocGroupNumUpd(const Call& call);   ///< GroupNo
ProcedureResult DocStatusChgSave(const Call& call); ///< UserID, DocID, ComputerName, PrevStatus, NextStatus
ProcedureResult DownLoadRec(const Call& call);      ///< SourFile, ComputerName, StaffID, DoType
/// DestFileName, DestFilePath, TransCommand, DocAttribID, AttribType, SubmitID, Job
ProcedureResult DocConvertSave(const Call& call);

// searches.cpp

ProcedureResult GetKeyWords(const Call& call);  ///< Title -> KeyWords
ProcedureResult InstKeyWords(const Call& call); ///< KeyWords
ProcedureResult PhotoStatic(const Call& call);  ///< FromDate, EndDate, sField, DocType -> the result set
ProcedureResult ImgRetrieval(const Call& call); ///< StaffID, His, DocIDType, DocIDs

// users.cpp

/// LoginName, Password, ComputerName -> nResult, sStatus, ID, UserLevel, UserName, bDelete, bEditImg, bPrnImg,
/// bPhotoBook, Token
ProcedureResult UserLogin(const Call& call);
ProcedureResult UserLogout(const Call& call);        ///< ID, Token
ProcedureResult StaffRightSave(const Call& call);    ///< StaffID, GroupName
ProcedureResult StaffGrpRightSave(const Call& call); ///< GrpCode, GroupName
ProcedureResult UpdStaff(const Call& call);          ///< UserID (the work number), Name, Email
ProcedureResult UpdStaffGrp(const Call& call);       ///< GrpCode, UserCode (the work number), Iseff

/// Moves the user to the user group, or out of every one for an empty name.
void setUserGroup(Connection& connection, qint64 staffId, const QString& group);

} // namespace orvane::db
