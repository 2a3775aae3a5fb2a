#include "client/core/data/data_module.h"

#include "client/core/common/codes.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "platform/widgets/commands.h"

namespace orvane::client {
namespace {

Tdm* instance = nullptr;

/// Notes that the current user did something to the row, now.
void sign(ClientDataSet& row, const QString& keyField, const QString& nameField, const QString& dateField)
{
    row.set(keyField, LoginUser.ID);
    row.set(nameField, LoginUser.UserName);
    row.set(dateField, QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()));
}

qint64 keyOfParent(const ClientDataSet& parents, const QString& keyField)
{
    if (parents.isEmpty())
        throw Error("无当前记录。");
    return parents.integer(keyField);
}

} // namespace

Tdm& dm()
{
    return *instance;
}

Tdm::Tdm()
{
    instance = this;

    ClientDS1.newRecord.connect(this, [this] { ClientDS1NewRecord(); });
    ClientDS2.newRecord.connect(this, [this] { ClientDS2NewRecord(); });
    ClientDSExif.newRecord.connect(this, [this] { ClientDSExifNewRecord(); });
    ClientDSDocm.newRecord.connect(this, [this] { ClientDSDocmNewRecord(); });
    ClientDSGrp.newRecord.connect(this, [this] { ClientDSGrpNewRecord(); });
    ClientDSGrpDoc.newRecord.connect(this, [this] { ClientDSGrpDocNewRecord(); });

    ClientDS1.beforeScroll.connect(this, [this] {
        saveOrDiscard(ClientDSExif);
        saveOrDiscard(ClientDS2);
    });
    ClientDSDocm.beforeScroll.connect(this, [this] { SaveAllData(); });
    ClientDSGrp.beforeScroll.connect(this, [this] { saveOrDiscard(ClientDSGrpDoc); });

    sendParentFirst(ClientDS2, ClientDS1);
    sendParentFirst(ClientDSExif, ClientDS1);
    sendParentFirst(ClientDSGrpDoc, ClientDSGrp);
}

Tdm::~Tdm()
{
    DComCont.close();
    instance = nullptr;
}

qint64 Tdm::GetID(const QString& table)
{
    const qint64 key = AppServer().GetID(table);
    if (key <= 0)
        throw Error("无法获取新记录的编号。");
    return key;
}

QString Tdm::GetClassName(const QString& classCode)
{
    return lookUp(Sql("select ClassNameCode from DocClassQry where ClassCode=?", classCode)).text("ClassNameCode");
}

QList<ClientDataSet*> Tdm::editableDataSets()
{
    return {&ClientDSExif, &ClientDS2, &ClientDS1, &ClientDSDocm, &ClientDSGrp, &ClientDSGrpDoc};
}

void Tdm::SaveAllData()
{
    for (ClientDataSet* dataSet : editableDataSets())
        saveOrDiscard(*dataSet);
}

bool Tdm::applyAllData()
{
    return std::ranges::all_of(editableDataSets(), [](ClientDataSet* dataSet) { return ApplyDataSet(*dataSet); });
}

void Tdm::sendParentFirst(ClientDataSet& children, ClientDataSet& parents)
{
    children.beforeApply.connect(this, [&parents] {
        if (parents.isUnsent(parents.bookmark()))
            parents.applyUpdates();
    });
}

void Tdm::ClientDS1NewRecord()
{
    ClientDS1.set("DocID", GetID("Doc"));
    ClientDS1.set("SerialNo", GetSerialNo());
    ClientDS1.set("DocType", PhotoDocType);
    if (FDocedStatusID >= 0)
        ClientDS1.set("StatusID", FDocedStatusID);
    ClientDS1.set("StatusName", ArchivedStatus);
    sign(ClientDS1, "ArchivesStaffID", "ArchivesName", "ArchivesDate");
    sign(ClientDS1, "SubmitStaffID", "SubmitName", "SubmitDate");
    if (!IsDupRec)
        takeNodeDefaults();

    const bool underYear = !IsDupRec && selectedNode.FieldName == "YearNum" && !selectedNode.isAllGroups();
    // The record is stored by now, so a failed recount must not take its row back.
    if (ApplyDataSet(ClientDS1) && underYear && !ClientDSGrp.isEmpty())
        runCommand([this] { AppServer().DocGroupNumUpd(ClientDS1.text("GroupNo")); });
}

void Tdm::takeNodeDefaults()
{
    const TNodeRec& node = selectedNode;
    if (node.FieldName == "YearNum" && !ClientDSGrp.isEmpty()) {
        ClientDS1.set("GroupNo", ClientDSGrp.value("GroupNo"));
        if (node.isAllGroups() && !ClientDSGrp.text("ClassCode").trimmed().isEmpty())
            ClientDS1.set("ClassCode", ClientDSGrp.value("ClassCode"));
    }
    if (node.NodeValue.isEmpty())
        return;

    if (node.FieldName == "DocType") {
        ClientDS1.set("DocType", node.NodeValue);
    } else if (node.FieldName == "ClassCode") {
        ClientDS1.set("ClassCode", node.NodeValue);
        ClientDS1.set("DocType", node.DocType);
        ClientDS1.set("QueryNo", automaticQueryNo(node.NodeValue, GetNextQueryNo(node.NodeValue)));
    } else if (node.FieldName == "DocmType" && !ClientDSDocm.isEmpty()) {
        ClientDS1.set("DocmNo", ClientDSDocm.value("DocmNo"));
        ClientDS1.set("DocType", node.DocType);
    }
}

void Tdm::ClientDS2NewRecord()
{
    ClientDS2.set("DocID", keyOfParent(ClientDS1, "DocID"));
    ClientDS2.set("DocAttribID", GetID("DocAttrib"));
    ClientDS2.set("Property", ArchiveCopy);
    ClientDS2.set("IsDefault", ClientDS2.count() == 1);
}

void Tdm::ClientDSExifNewRecord()
{
    constexpr int afterCameraEntries = 1000;
    ClientDSExif.set("DocID", keyOfParent(ClientDS1, "DocID"));
    ClientDSExif.set("PhotoExifID", GetID("PhotoExif"));
    ClientDSExif.set("ShowOrd", afterCameraEntries + ClientDSExif.count() - 1);
}

void Tdm::ClientDSDocmNewRecord()
{
    ClientDSDocm.set("DocDocmID", GetID("DocDocm"));
    if (selectedNode.FieldName == "DocmType")
        ClientDSDocm.set("DocmType", selectedNode.NodeValue);
    sign(ClientDSDocm, "OperatorID", "OperatorName", "OperatDate");
}

void Tdm::ClientDSGrpNewRecord()
{
    ClientDSGrp.set("DocGroupID", GetID("DocGroup"));
    sign(ClientDSGrp, "OperatorID", "OperatorName", "OperatDate");
    if (selectedNode.FieldName == "YearNum" && !selectedNode.isAllGroups())
        ClientDSGrp.set("YearNum", selectedNode.NodeValue);
}

void Tdm::ClientDSGrpDocNewRecord()
{
    ClientDSGrpDoc.set("GroupID", keyOfParent(ClientDSGrp, "DocGroupID"));
    ClientDSGrpDoc.set("DocGroupDocID", GetID("DocGroupDoc"));
    ClientDSGrpDoc.set("Ord", ClientDSGrpDoc.count());
}

} // namespace orvane::client
