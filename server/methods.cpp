#include "server/methods.h"

#include "database/similar_images.h"
#include "database/stored_files.h"
#include "platform/base/folders.h"
#include "platform/base/text.h"
#include "platform/dataset/wire.h"
#include "server/colour_index.h"
#include "server/conversion_program.h"
#include "server/files/replacement.h"
#include "server/registration.h"
#include "server/user_changes.h"
#include "server/video_class.h"

namespace orvane::server {
namespace {

using enum ArgumentType;
using In = const db::Parameters&;
using Out = QVariantList;

Out valuesOf(const db::Parameters& outputs, const QStringList& names)
{
    Out values;
    for (const QString& name : names)
        values.append(outputs.value(name));
    return values;
}

/// Runs the procedure with the method's parameters.
Method::Work procedure(const QString& name, const QStringList& outputs = {})
{
    return [=](TVideoClass& object, In in) { return valuesOf(object.providers.runProcedure(name, in), outputs); };
}

/// The same for a procedure whose row will name the stored file `PhotoFile`.
Method::Work procedureNamingFile(const QString& name, const QStringList& outputs = {})
{
    return [run = procedure(name, outputs)](TVideoClass& object, In in) {
        const QString storedName = in.text(u"PhotoFile");
        const std::optional<HeldFile> file = object.files.holdForRow(storedName);
        if (!file && !storedName.isEmpty())
            throw missingFile(storedName);
        if (file && db::isFileNamed(object.session.database(), storedName))
            throw fileOfAnotherRow(storedName);
        return run(object, in);
    };
}

/// Runs the statements `Before`, and then the procedure for each element of `GroupName`, in one transaction.
Method::Work procedureForEachGroup(const QString& name, const QString& owner)
{
    return [=](TVideoClass& object, In in) {
        db::Transaction transaction(object.session.database());
        UserChanges changes(object.session, true);
        object.providers.execute("pdCmd", statementsFromVariant(in.value(u"Before")));
        for (const QVariant& group : in.value(u"GroupName").toList())
            object.providers.runProcedure(name, {{owner, in.value(owner)}, {"GroupName", group.toString()}});
        changes.finish();
        transaction.commit();
        return Out();
    };
}

/// Work on the stored file `FileName` that has one output.
template<typename Result>
Method::Work lookUp(Result (FileStore::*function)(const QString&))
{
    return [=](TVideoClass& object, In in) { return Out{(object.files.*function)(in.text(u"FileName"))}; };
}

Method::Work withoutOutputs(const std::function<void(TVideoClass&, In)>& work)
{
    return [=](TVideoClass& object, In in) {
        work(object, in);
        return Out();
    };
}

void Activate(TVideoClass& object, In in)
{
    object.session.activate(in.text(u"ServerGUID"), in.text(u"User"), in.text(u"Password"));
}

Out AS_GetRecords(TVideoClass& object, In in)
{
    QVariant ownerData = in.value(u"OwnerData");
    const RowPacket packet =
        object.providers.getRecords(in.text(u"Provider"), sqlFromVariant(in.value(u"Query")), int(in.integer(u"Count")),
                                    ownerData, in.value(u"HeldKeys").toList());
    return {toVariant(packet), ownerData};
}

Out AS_ApplyUpdates(TVideoClass& object, In in)
{
    return {toVariant(object.providers.applyUpdates(in.text(u"Provider"), deltaFromVariant(in.value(u"Delta"))))};
}

void AS_Execute(TVideoClass& object, In in)
{
    object.providers.execute(in.text(u"Provider"), statementsFromVariant(in.value(u"Statements")));
}

Out UserLogin(TVideoClass& object, In in)
{
    return valuesOf(object.session.UserLogin(in), {"nResult", "ID", "UserLevel", "bDelete", "bEditImg", "bPrnImg",
                                                   "bPhotoBook", "sStatus", "UserName", "Token"});
}

void UserLogOut(TVideoClass& object, In)
{
    object.session.UserLogOut();
}

void ResumeLogin(TVideoClass& object, In in)
{
    object.session.resumeLogin(in.text(u"Token"));
}

void JoinLogin(TVideoClass& object, In in)
{
    object.session.joinLogin(in.text(u"Token"));
}

/// Ranks from the colour index what the procedure of that name would rank in SQL.
void ImgRetrieval(TVideoClass& object, In in)
{
    const db::SimilarImageQuery query = db::similarImageQuery(in);
    db::Connection& database = object.session.database();
    const std::shared_ptr<ColourIndex> index = object.session.service().colourIndex(object.session.archive());
    db::storeDistances(database.driver(), query.staffId,
                       index->closest(database, query, object.session.access().guard()));
}

void SaveToFile(TVideoClass& object, In in)
{
    object.files.SaveToFile(in.text(u"FileName"), in.value(u"Content").toByteArray());
}

Out ChkSaveFilePos(TVideoClass& object, In in)
{
    return {object.files.ChkSaveFilePos(in.text(u"FileName"), in.integer(u"Pos"))};
}

void DeleFile(TVideoClass& object, In in)
{
    object.files.DeleFile(in.text(u"FileName"));
}

Out TransFile(TVideoClass& object, In in)
{
    const std::optional<QByteArray> content = object.files.TransFile(in.text(u"FileName"));
    return {content ? *content : QVariant()};
}

Out DownLoadFile(TVideoClass& object, In in)
{
    const std::optional<FileChunk> chunk = object.files.DownLoadFile(in.text(u"FileName"), in.integer(u"ReadPos"));
    return chunk ? Out{chunk->fileLength, chunk->content} : Out(2);
}

Out GetVirtualPath(TVideoClass& object, In in)
{
    const WebFolders folders = object.files.GetVirtualPath(in.text(u"FileName"));
    return {folders.virtualPath, folders.mmsPath};
}

Out ReplaceFile(TVideoClass& object, In in)
{
    const Replacement names{in.text(u"UploadName"), in.text(u"OldFileName"), in.text(u"NewFileName")};
    for (const QString& name : {names.oldName, names.newName})
        object.session.access().rights()->checkFile(name, Rights::FileUse::Replace);
    return {toVariant(replaceStoredFile(object.session, object.files, names, providerNamed(in.text(u"Provider")),
                                        deltaFromVariant(in.value(u"Delta"))))};
}

Out GetPhotoShrink(TVideoClass& object, In)
{
    const RowPacket shrink = object.session.database().select("select * from PhotoShrink", 1);
    if (shrink.rows.isEmpty())
        return {800, 600, 0};
    return {shrink.value(0, u"ImgW").toInt(), shrink.value(0, u"ImgH").toInt(),
            int(shrink.value(0, u"IsShrink").toBool())};
}

void StartTransProc(TVideoClass&, In)
{
    startConversionProgram(programFolder());
}

/// Answers with the damage of the photograph's pixels, which a client may show.
Out DocUpLoadClient(TVideoClass& object, In in)
{
    return {registerPhotograph(object.session, object.files, in)};
}

/// A parameter has the name that its procedure gives it.
// clang-format off
const Method methods[] = {
    // The activation, and IAppServer.
    {"Activate", {"ServerGUID", "User", "Password"}, withoutOutputs(Activate), Need::Nothing},
    {"AS_GetRecords", {"Provider", {"Query", List}, {"Count", Integer}, {"OwnerData", Any}, {"HeldKeys", List}},
        AS_GetRecords},
    {"AS_ApplyUpdates", {"Provider", {"Delta", List}}, AS_ApplyUpdates},
    {"AS_Execute", {"Provider", {"Statements", List}}, withoutOutputs(AS_Execute)},

    // IVideoClass, 1 to 25.
    {"GetID", {"KeyName"}, procedure("GetTlbID", {"ID"})},
    {"GetFileName", {"KeyName"}, procedure("GetFileName", {"KeyName"})},
    {"GetSubSerialNo", {"KeyName"}, procedure("GetSubSerialNo", {"ID"})},
    {"PhotoStatic", {{"FromDate", Date}, {"EndDate", Date}, "sField", "DocType"}, procedure("PhotoStatic")},
    {"UserLogin", {"LoginName", "Password", "ComputerName"}, UserLogin, Need::Activation},
    {"UserLogOut", {{"ID", ActingUser}}, withoutOutputs(UserLogOut)},
    {"SaveToFile", {"FileName", {"Content", Bytes}}, withoutOutputs(SaveToFile)},
    {"GetPhotoShrink", {}, GetPhotoShrink},
    {"FileUpLoad", {"Title", "ClassCode", "ProjectCode", "PicMan", {"PicDate", Date}, "PicPlace", "DocType",
        "MediaShape", "KeyWords", "Content", "Comment", "PeriodName", "SecretName", "People", "Duty", "PhotoFile",
        "PhotoFileExt", "DataRate", "PicSize", {"FileSize", Integer}, {"SubmitStaffID", ActingUser}, "GrpYear",
        "GrpName"}, procedureNamingFile("DocUpLoadSave", {"QueryNoOut", "DocIDOut"})},
    {"InsertKeyWords", {"KeyWords"}, procedure("InstKeyWords")},
    {"GetKeyWords", {"Title"}, procedure("GetKeyWords", {"KeyWords"})},
    {"ChkSaveFilePos", {"FileName", {"Pos", Integer}}, ChkSaveFilePos},
    {"DeleFile", {"FileName"}, withoutOutputs(DeleFile)},
    {"TransFile", {"FileName"}, TransFile},
    {"StaffRightSave", {{"StaffID", Integer}, {"GroupName", List}, {"Before", List}},
        procedureForEachGroup("StaffRightSave", "StaffID")},
    {"StaffGrpRightSave", {"GrpCode", {"GroupName", List}, {"Before", List}},
        procedureForEachGroup("StaffGrpRightSave", "GrpCode")},
    {"UpdStaff", {"UserID", "Name", "Email"}, procedure("UpdStaff")},
    {"UpdStaffGrp", {"GrpCode", "UserCode", {"Iseff", Integer}}, procedure("UpdStaffGrp")},
    {"DownLoadFile", {"FileName", {"ReadPos", Integer}}, DownLoadFile},
    {"DownLoadRec", {"SourFile", "ComputerName", {"StaffID", ActingUser}, {"DoType", Integer}},
        procedure("DownLoadRec")},
    {"ChkFileExists", {"FileName"}, lookUp(&FileStore::ChkFileExists)},
    {"GetVirtualPath", {"FileName"}, GetVirtualPath},
    {"GetFullFileName", {"FileName"}, lookUp(&FileStore::GetFullFileName)},
    {"StartTransProc", {}, withoutOutputs(StartTransProc)},
    {"DocConvertSave", {"DestFileName", "DestFilePath", "TransCommand", {"DocAttribID", Integer},
        {"AttribType", Integer}, {"SubmitID", ActingUser}, "Job"}, procedure("DocConvertSave")},

    // 301 to 306.
    {"DocStatusChgSave", {{"UserID", ActingUser}, {"DocID", Integer}, "ComputerName", "PrevStatus", "NextStatus"},
        procedure("DocStatusChgSave")},
    {"PhotoExifInput", {{"DocID", Integer}, {"TagValue", Integer}, "ItemName", "ItemValue", {"ShowOrd", Integer}},
        procedure("PhotoExifInput")},
    {"NailImgInfoSave", {{"DocID", Integer}, "FileFormat", "DataRate", "PicSize", {"FileSize", Integer}, "PhotoFile"},
        procedureNamingFile("DocNailImgSave")},
    {"DocUpLoadClient", {"Title", "ClassCode", "QueryNo", "PicDate", "DocmNo", "GroupNo", "DocType", "DestFileName",
        "DestFileSize", "DestFileExt", {"StaffID", ActingUser}}, DocUpLoadClient},
    {"DocGroupNumUpd", {"GroupNo"}, procedure("DocGroupNumUpd")},
    {"ImgRetrieval", {{"StaffID", ActingUser}, "His", {"DocIDType", Integer}, "DocIDs"}, withoutOutputs(ImgRetrieval)},

    // 401 to 403.
    {"ReplaceFile", {"UploadName", "OldFileName", "NewFileName", "Provider", {"Delta", List}}, ReplaceFile},
    {"ResumeLogin", {"Token"}, withoutOutputs(ResumeLogin), Need::Activation},
    {"JoinLogin", {"Token"}, withoutOutputs(JoinLogin), Need::Activation},
};
// clang-format on

} // namespace

const Method& findMethod(const QString& name)
{
    const auto method = std::ranges::find_if(methods, [&](const Method& known) { return sameName(known.name, name); });
    if (method == std::end(methods))
        throw Error(QString("服务器没有方法“%1”。").arg(name.left(40)));
    return *method;
}

} // namespace orvane::server
