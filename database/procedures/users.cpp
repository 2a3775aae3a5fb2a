// Procedures for logging in and out, and for users, their groups and their rights.

#include "database/procedures/bodies.h"

#include "database/engine/driver.h"
#include "database/logins.h"
#include "database/procedures/row_writing.h"

#include <algorithm>

namespace orvane::db {
namespace {

enum LoginResult { Accepted = 0, NoSuchLogin = 1, WrongPassword = 2, Refused = 3 };

const QStringList loginFlags = {"bDelete", "bEditImg", "bPrnImg", "bPhotoBook"};

ProcedureResult loginAnswer(LoginResult result, const QString& status = "")
{
    Parameters outputs{{"nResult", qint64(result)}, {"sStatus", status}, {"ID", qint64(0)},
                       {"UserLevel", qint64(0)},    {"UserName", ""},    {"Token", ""}};
    for (const QString& flag : loginFlags)
        outputs.set(flag, false);
    return {outputs};
}

bool isPasswordOf(Connection& connection, qint64 staffId, const QString& password)
{
    const QVariant hash = connection.driver().value(Sql("select Password from Staff where ID=?", staffId));
    // A user who was never given a password cannot log in.
    return !hash.toString().isEmpty() && passwordMatches(hash.toString(), password);
}

qint64 keyOf(Connection& connection, const QString& table, const QString& column, const QString& name,
             const char* caption)
{
    const QVariant key = connection.value(Sql("select ID from " + table) + where(equals(column, name)));
    if (key.isNull() || name.isEmpty())
        throw Error(QString("%1“%2”不存在。").arg(caption, name.left(60)));
    return key.toLongLong();
}

qint64 userWithNumber(Connection& connection, const QString& workNo)
{
    return keyOf(connection, "Staff", "WorkNo", workNo, "用户编号");
}

ProcedureResult grantRightGroup(const Call& call, const QString& table, const QString& holderColumn)
{
    Connection& connection = call.connection;
    const qint64 rightId = keyOf(connection, "RightGroup", "GroupName", call.in.text(u"GroupName"), "权限组");
    const QVariant holder = call.in.value(holderColumn);
    connection.execute(
        Sql(QString("delete from %1 where %2=? and RightID=?").arg(table, holderColumn), holder, rightId));
    connection.execute(
        Sql(QString("insert into %1(%2,RightID) values(?,?)").arg(table, holderColumn), holder, rightId));
    return {};
}

} // namespace

ProcedureResult UserLogin(const Call& call)
{
    Connection& connection = call.connection;
    // Blanks around a typed name do not count, unless a user's name really has them.
    const QString typed = call.in.text(u"LoginName");
    const QString query = "select ID,UserLevel,UserName,Status from Staff where LoginName=?";
    RowPacket user = connection.select(Sql(query, typed));
    if (user.rows.isEmpty())
        user = connection.select(Sql(query, typed.trimmed()));
    if (user.rows.isEmpty() || typed.trimmed().remove(QChar::Null).isEmpty())
        return loginAnswer(NoSuchLogin);

    const qint64 staffId = user.value(0, u"ID").toLongLong();
    if (!isPasswordOf(connection, staffId, call.in.text(u"Password")))
        return loginAnswer(WrongPassword);
    const QString status = user.value(0, u"Status").toString();
    if (status != "工作")
        return loginAnswer(Refused, status);

    ProcedureResult answer = loginAnswer(Accepted, status);
    for (const char* column : {"ID", "UserLevel", "UserName"})
        answer.outputs.set(column, user.value(0, QString(column)));
    const RowPacket groups = connection.select(
        Sql("select * from RightGroup where ID in (select RightID from StaffRightQry where StaffID=?)", staffId));
    for (const QString& flag : loginFlags) {
        const auto grants = [field = fieldIndex(groups.fields, flag)](const Row& group) {
            return group[field].toBool();
        };
        answer.outputs.set(flag, answer.outputs.integer(u"UserLevel") == 0 || std::ranges::any_of(groups.rows, grants));
    }
    answer.outputs.set("Token", startLogin(connection, staffId, call.in.text(u"ComputerName")));
    return answer;
}

ProcedureResult UserLogout(const Call& call)
{
    endLogin(call.connection, call.in.integer(u"ID"), call.in.text(u"Token"));
    return {};
}

ProcedureResult StaffRightSave(const Call& call)
{
    return grantRightGroup(call, "StaffRight", "StaffID");
}

ProcedureResult StaffGrpRightSave(const Call& call)
{
    return grantRightGroup(call, "StaffGrpRight", "GrpCode");
}

ProcedureResult UpdStaff(const Call& call)
{
    updateRow(call.connection, "Staff", userWithNumber(call.connection, call.in.text(u"UserID")),
              {{"UserName", call.in.value(u"Name")}, {"Email", call.in.value(u"Email")}});
    return {};
}

ProcedureResult UpdStaffGrp(const Call& call)
{
    const qint64 staffId = userWithNumber(call.connection, call.in.text(u"UserCode"));
    const QString group = call.in.text(u"GrpCode");
    if (call.in.integer(u"Iseff") != 0)
        setUserGroup(call.connection, staffId, group);
    else
        call.connection.execute(Sql("delete from StaffGrp where StaffID=? and GrpCode=?", staffId, group));
    return {};
}

void setUserGroup(Connection& connection, qint64 staffId, const QString& group)
{
    connection.execute(Sql("delete from StaffGrp where StaffID=?", staffId));
    if (!group.trimmed().isEmpty())
        insertRow(connection, "StaffGrp", {{"StaffID", staffId}, {"GrpCode", group}});
}

} // namespace orvane::db
