#include "server/rights.h"

#include "database/connection.h"
#include "database/engine/driver.h"
#include "database/stored_files.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>

namespace orvane::server {
namespace {

using db::Verb;

enum Verbs { Read = 1, Add = 2, Change = 4, Remove = 8, Write = Add | Change | Remove, Every = Read | Write };

constexpr int anyone = -1;
/// An empty login password would let anyone in who knows the name.
constexpr auto emptyPassword = "登录口令不能为空。";
/// The groups 1 to 3 come with the system.
constexpr qint64 presetGroups = 3;

/// Who may do what to a table or view: the holders of any of the tags, and of the flag where one is named. A rule
/// that names no tag is for level 0 alone. Where no rule names a verb, anyone may read and level 0 may write.
struct Rule {
    const char* relation; ///< a view's rule holds over that of its table
    int verbs;
    QList<int> tags;
    const char* flag = nullptr;
};

// The windows that send these statements are named by the tags of their menu items: 101 the new record, 102 the entry
// window, 103 deletion, 105 batch work, 106 search, 107 statistics, 111 and 112 binding, 2xx tools and logs, 30x the
// settings and code tables, 401 users, 402 rights groups, 50x downloads, 60x volumes, 70x groups.
// clang-format off
const Rule rules[] = {
    // Records and what belongs to them. The panes of attachments, metadata and images have no tags.
    {"Doc",             Add,                {101, 105}},
    {"Doc",             Change,             {101, 102, 105, 111, 112, 601, 602, 701, 702}},
    {"Doc",             Remove,             {101, 103}},
    {"DocAttrib",       Add | Change,       {anyone}},
    {"DocAttrib",       Remove,             {anyone}, "bDelete"},
    {"PhotoExif",       Add | Change,       {anyone}},
    {"PhotoExif",       Remove,             {anyone}, "bDelete"},
    {"ImgHis",          Write,              {anyone}},
    {"ImgDis",          Write,              {106}},
    {"DocDocm",         Add | Change,       {111, 601, 602}},
    {"DocDocm",         Remove,             {603}},
    {"DocGroup",        Add | Change,       {101, 102, 105, 112, 701, 702}},
    {"DocGroup",        Remove,             {703}},
    {"DocGroupDoc",     Add | Change,       {701, 702}},
    {"DocGroupDoc",     Remove,             {701, 702}, "bDelete"},

    // Code tables: a value typed into a combo is added by whoever types it; the editors keep the rest.
    {"DocComeFrom",     Add,                {anyone}},
    {"DocSecret",       Add,                {anyone}},
    {"DocPeriod",       Add,                {anyone}},
    {"DocStatus",       Add,                {anyone}},
    {"DocGroupOrgi",    Add,                {anyone}},
    {"DocGroupSubj",    Add,                {anyone}},
    {"PhotoFormat",     Add,                {anyone}},
    {"PhotoScanRate",   Add,                {anyone}},
    {"PhotoMediaType",  Add,                {anyone}},
    {"StaffDepartment", Add,                {anyone}},
    {"DocKeys",         Add,                {anyone}},
    {"DocComeFrom",     Write,              {301}},
    {"DocSecret",       Write,              {301}},
    {"DocPeriod",       Write,              {301}},
    {"DocStatus",       Write,              {301}},
    {"DocKeys",         Write,              {301, 101, 102, 105}}, // the picker of the entry windows edits them too
    {"DocCommFld",      Write,              {301}},
    {"DocPhotoBookFld", Write,              {301}},
    {"DocGroupOrgi",    Write,              {307}},
    {"DocGroupSubj",    Write,              {307}},
    {"DocClass",        Write,              {302}},
    {"PhotoFormat",     Write,              {302}},
    {"PhotoScanRate",   Write,              {302}},
    {"PhotoMediaType",  Write,              {302}},
    {"PhotoShrink",     Write,              {302}},
    {"StaffDepartment", Write,              {306}},
    {"DocPreviewParam", Write,              {305}},
    {"SaveFilePath",    Every,              {308}},
    {"QryPhotoSavePath", Read,              {308}},
    {"QryPhotoSavePathInter", Read,         {308}},
    {"QryPhotoReadPath", Read,              {anyone}},
    {"DocHost",         Add | Change,       {309}},

    // Users and rights. Everybody reads the own menu tags and changes the own password (checkStaffChange).
    {"Staff",           Write,              {401}},
    {"Staff",           Change,             {anyone}},
    {"StaffGrp",        Every,              {401}},
    {"StaffRight",      Every,              {401}},
    {"StaffRight",      Read,               {402}},
    {"StaffGrpRight",   Every,              {401}},
    {"StaffRightMenu",  Read,               {anyone}},
    // The user manager opens the rights-group editor too.
    {"RightGroup",      Every,              {401, 402}},
    {"MenuItem",        Every,              {401, 402}},
    {"RightMJ",         Every,              {401, 402}},
    {"RightMJ",         Read,               {301}},
    {"RightClassCode",  Every,              {401, 402}},
    {"RightDepartment", Every,              {401, 402}},
    {"RightDepartment", Read,               {306}},

    // Requests and logs. No log is ever changed or deleted through a statement (`logs`).
    {"DocDownLoadAsk",  Read | Change | Remove, {502}},
    {"DocDownLoad",     Read,               {401, 501, 502}},
    {"DocDownLoad",     Add,                {502}},
    {"DocStatusChg",    Read,               {205}},
    {"SysRec",          Read,               {206}},
    {"DocPhotoBook",    Every,              {207}},
    {"DocPhotoBook",    Read | Add,         {110}, "bPhotoBook"},

    // Kept for programs outside the system, which log in at level 0.
    {"DocProject",      Every,              {}},
    {"DocUser",         Every,              {}},
    {"StaffArchive",    Every,              {}},
    {"DocDocmAttrib",   Every,              {}},
    {"UpLoadList",      Every,              {}},
    {"DocConvert",      Every,              {}},
    {"DocVideoImg",     Write,              {}},
};

/// Methods that not everybody may call, as the login and the providers may be.
const Rule methods[] = {
    {"PhotoStatic",       0, {107}},
    {"ImgRetrieval",      0, {106}},
    {"DocUpLoadClient",   0, {105}},
    {"DocGroupNumUpd",    0, {101, 102, 103, 105, 112, 701, 702, 703}},
    {"DocStatusChgSave",  0, {101, 102, 105}},
    {"StaffRightSave",    0, {401}},
    {"StaffGrpRightSave", 0, {401}},
    {"ReplaceFile",       0, {anyone}, "bEditImg"},
    // What the client never calls: for programs outside the system.
    {"FileUpLoad",        0, {}},
    {"NailImgInfoSave",   0, {}},
    {"UpdStaff",          0, {}},
    {"UpdStaffGrp",       0, {}},
    {"DownLoadRec",       0, {}},
    {"GetFullFileName",   0, {}},
    {"StartTransProc",    0, {}},
    {"DocConvertSave",    0, {}},
};
// clang-format on

/// Rewritten by nobody, not even at level 0.
const QStringList logs = {"DocStatusChg", "DocDownLoad", "SysRec"};

/// The columns that name a stored file. Only the routed rows of the providers, which check the file, write them.
const std::pair<QStringView, QStringView> fileColumns[] = {
    {u"DocAttrib", u"PhotoFile"}, {u"DocGroupDoc", u"FileName"}, {u"DocVideoImg", u"FileName"}};

/// The texts that describe a record, which a new one has empty.
const QStringList describingTexts = {"Title",    "ClassCode",  "PicMan",   "PicPlace",  "People",  "Duty",
                                     "ComeFrom", "MediaShape", "KeyWords", "Content",   "Comment", "Comm1",
                                     "Comm2",    "Comm3",      "Comm4",    "LengthTime"};

/// What the minimum, maximum or count of hidden records may show: numbers and dates, but no text that describes one.
const QStringList countedColumns = {"ID", "DocID", "SerialNo", "QueryNo", "PicDate", "GroupSerialNo", "DocmPageNo"};

/// The codes and numbers by which a use is looked for among hidden records too; never a describing text.
const QStringList usesColumns = {"ClassCode", "SecretID", "PeriodID", "StatusID",   "ComeFrom", "MediaShape",
                                 "DocmNo",    "GroupNo",  "QueryNo",  "FileFormat", "DataRate", "StaffID"};

int verbOf(Verb verb)
{
    switch (verb) {
    case Verb::Select: return Read;
    case Verb::Insert: return Add;
    case Verb::Update: return Change;
    case Verb::Delete: return Remove;
    }
    return Read;
}

int verbOf(UpdateKind kind)
{
    return kind == UpdateKind::Insert ? Add : kind == UpdateKind::Modify ? Change : Remove;
}

[[noreturn]] void refuse(const QString& what)
{
    throw Error("没有权限：" + what + "。");
}

QString actionOf(int verb)
{
    return verb == Read ? "读取" : verb == Add ? "添加" : verb == Change ? "修改" : "删除";
}

bool isColumn(const db::Expression& term, QStringView name)
{
    return term.operation == db::Operation::Column && sameName(term.name, name);
}

/// The keys that the condition names one by one, as in "ID=?" or "ID in (...)"; none for any other condition.
std::optional<QVariantList> keysNamed(const std::optional<db::Expression>& condition, QStringView key)
{
    if (!condition)
        return std::nullopt;
    const std::vector<db::Expression>& operands = condition->operands;
    if (condition->operation == db::Operation::Compare && condition->name == "=" && isColumn(operands[0], key)
        && operands[1].operation == db::Operation::Value)
        return QVariantList{operands[1].value};
    if (condition->operation == db::Operation::InList && isColumn(operands[0], key))
        return operands[1].value.toList();
    return std::nullopt;
}

/// Whether the condition only compares codes or numbers with values, all joined by "and", at least one by "=".
bool comparesValuesOnly(const db::Expression& condition, bool& equality)
{
    if (condition.operation == db::Operation::And)
        return std::ranges::all_of(condition.operands,
                                   [&](const db::Expression& each) { return comparesValuesOnly(each, equality); });
    if (condition.operation != db::Operation::Compare)
        return false;
    const db::Expression& column = condition.operands[0];
    const db::Expression& value = condition.operands[1];
    if (column.operation != db::Operation::Column || value.operation != db::Operation::Value)
        return false;
    if (condition.name == "=")
        equality = true;
    return (condition.name == "=" && usesColumns.contains(column.name))
           || (condition.name == "<>" && countedColumns.contains(column.name));
}

/// Whether the term is made of counted columns and values alone, as the number in a query number is.
bool isCounted(const db::Expression& term)
{
    if (term.operation == db::Operation::Column)
        return countedColumns.contains(term.name);
    return term.operation == db::Operation::Value || std::ranges::all_of(term.operands, isCounted);
}

/// Whether the query is one that checks a use or a number: a count, a minimum or a maximum of the rows that hold a
/// value. These cover every record, hidden or not.
bool countsUses(const db::Query& query)
{
    const auto counted = [](const db::ResultItem& item) {
        const db::Expression& term = item.term;
        if (term.operation == db::Operation::Count)
            return term.operands.empty() || term.operands[0].operation == db::Operation::Column;
        return (term.operation == db::Operation::Min || term.operation == db::Operation::Max)
               && isCounted(term.operands[0]);
    };
    bool equality = false;
    return query.aggregated && query.groups.empty() && std::ranges::all_of(query.items, counted) && query.where
           && comparesValuesOnly(*query.where, equality) && equality;
}

/// Whether the statement gives a volume or a group a new number, which all its records take, hidden or not.
bool renumbers(const db::Statement& statement, const db::Query& query)
{
    if (statement.verb != Verb::Update || &query != &statement.query || statement.assignments.size() != 1)
        return false;
    const QString& number = statement.assignments.front().column->field.name;
    const std::optional<db::Expression>& condition = statement.query.where;
    return (number == "DocmNo" || number == "GroupNo") && condition && condition->operation == db::Operation::Compare
           && condition->name == "=" && isColumn(condition->operands[0], number)
           && condition->operands[1].operation == db::Operation::Value
           && !condition->operands[1].value.toString().isEmpty();
}

bool hasColumn(const db::Relation& relation, QStringView name)
{
    return relation.find(name) != nullptr;
}

} // namespace

Rights::Rights(db::Connection& connection, const db::Login& login, FileKeeper keepFiles)
    : connection_(connection)
    , login_(login)
    , keepFiles_(std::move(keepFiles))
{
    if (isSystemUser())
        return;
    // Rights that cannot be read are none: the user may then do only what needs no right.
    try {
        load();
    } catch (const Error&) {
        tags_.clear();
        flags_.clear();
        groups_.clear();
        isComplete_ = false;
    }
}

void Rights::load()
{
    db::Connection& connection = connection_;
    const qint64 staff = login_.staffId;
    for (const Row& row : connection.select(Sql("select MenuTag from StaffRightMenu where StaffID=?", staff)).rows)
        tags_.insert(row[0].toInt());
    const RowPacket held = connection.select(
        Sql("select * from RightGroup where ID in (select RightID from StaffRightQry where StaffID=?)", staff));
    for (int row = 0; row < held.rows.size(); ++row) {
        for (int field = 0; field < held.fields.size(); ++field) {
            const QString& name = held.fields[field].name;
            if (name.startsWith('b') && held.rows[row][field].toBool())
                flags_.insert(name);
        }
        Coverage& group = groups_.emplace_back();
        const QVariant id = held.value(row, u"ID");
        group.allSecrets = held.value(row, u"SecretAll").toBool();
        group.allClasses = held.value(row, u"ClassCodeAll").toBool();
        for (const Row& secret : connection.select(Sql("select SecretID from RightMJ where RightID=?", id)).rows)
            group.secrets.append(secret[0]);
        for (const Row& code : connection.select(Sql("select ClassCode from RightClassCode where RightID=?", id)).rows)
            group.classes.append(code[0]);
    }
}

bool Rights::holds(int tag) const
{
    return isSystemUser() || tag == anyone || tags_.contains(tag);
}

bool Rights::has(const QString& flag) const
{
    return isSystemUser() || flags_.contains(flag);
}

Grants Rights::readGrants() const
{
    Grants grants;
    db::Driver& driver = connection_.driver();
    const RowPacket groups = connection_.select("select * from RightGroup");
    for (int row = 0; row < groups.rows.size(); ++row) {
        Grants::Group& group = grants.groups[groups.value(row, u"ID").toLongLong()];
        for (int field = 0; field < groups.fields.size(); ++field) {
            const QString& name = groups.fields[field].name;
            if (name.startsWith('b') && groups.rows[row][field].toBool())
                group.flags.insert(name);
        }
        group.allSecrets = groups.value(row, u"SecretAll").toBool();
        group.allClasses = groups.value(row, u"ClassCodeAll").toBool();
    }
    driver.run("select RightID,MenuTag from MenuItem",
               [&](const Row& row) { grants.groups[row[0].toLongLong()].tags.insert(row[1].toInt()); });
    driver.run("select RightID,SecretID from RightMJ",
               [&](const Row& row) { grants.groups[row[0].toLongLong()].secrets.insert(row[1].toString()); });
    driver.run("select RightID,ClassCode from RightClassCode",
               [&](const Row& row) { grants.groups[row[0].toLongLong()].classes.insert(row[1].toString()); });
    driver.run("select StaffID,RightID from StaffRightQry",
               [&](const Row& row) { grants.holdings.insert("user " + row[0].toString() + ' ' + row[1].toString()); });
    driver.run("select GrpCode,RightID from StaffGrpRight",
               [&](const Row& row) { grants.holdings.insert("group " + row[0].toString() + ' ' + row[1].toString()); });
    return grants;
}

void Rights::checkGrants(const Grants& before) const
{
    if (isSystemUser())
        return;
    const Grants after = readGrants();
    bool allSecrets = false;
    bool allClasses = false;
    QSet<QString> secrets;
    QSet<QString> classes;
    for (const Coverage& group : groups_) {
        allSecrets = allSecrets || group.allSecrets;
        allClasses = allClasses || group.allClasses;
        for (const QVariant& secret : group.secrets)
            secrets.insert(secret.toString());
        for (const QVariant& code : group.classes)
            classes.insert(code.toString());
    }
    const auto refuseUnheld = [&](const Grants::Group& given, const Grants::Group& had) {
        for (const int tag : given.tags - had.tags) {
            if (!holds(tag))
                refuse(QString("授予自己没有的菜单权限（%1）").arg(tag));
        }
        for (const QString& flag : given.flags - had.flags) {
            if (!has(flag))
                refuse("授予自己没有的操作权限（" + flag + "）");
        }
        if ((given.allSecrets && !had.allSecrets && !allSecrets)
            || (!allSecrets && !(given.secrets - had.secrets - secrets).isEmpty()))
            refuse("授予自己没有的密级");
        if ((given.allClasses && !had.allClasses && !allClasses)
            || (!allClasses && !(given.classes - had.classes - classes).isEmpty()))
            refuse("授予自己没有的类别");
    };
    QSet<qint64> held;
    QSet<qint64> newlyHeld;
    for (const QString& holding : after.holdings) {
        const qint64 group = holding.section(' ', -1).toLongLong();
        held.insert(group);
        if (!before.holdings.contains(holding))
            newlyHeld.insert(group);
    }
    // A group that someone comes to hold gives all it has; one that is held already gives what it gained.
    for (const qint64 group : held) {
        const Grants::Group given = after.groups.value(group);
        refuseUnheld(given, newlyHeld.contains(group) ? Grants::Group() : before.groups.value(group));
    }
}

void Rights::checkMethod(const QString& name) const
{
    const auto* rule =
        std::ranges::find_if(methods, [&](const Rule& each) { return sameName(QString(each.relation), name); });
    if (rule == std::end(methods) || isSystemUser())
        return;
    if (std::ranges::none_of(rule->tags, [&](int tag) { return holds(tag); }) || (rule->flag && !has(rule->flag)))
        refuse("调用“" + name + "”");
}

bool Rights::mayDo(const db::Relation& relation, Verb verb) const
{
    const int wanted = verbOf(verb);
    if (verb != Verb::Select && logs.contains(relation.table) && verb != Verb::Insert)
        return false;
    const auto rulesOf = [&](const QString& name) {
        QList<const Rule*> found;
        for (const Rule& rule : rules) {
            if ((rule.verbs & wanted) && sameName(QString(rule.relation), name))
                found.append(&rule);
        }
        return found;
    };
    QList<const Rule*> found = rulesOf(relation.name);
    if (found.isEmpty())
        found = rulesOf(relation.table);
    if (isSystemUser())
        return true;
    if (found.isEmpty())
        return verb == Verb::Select;
    return std::ranges::any_of(found, [&](const Rule* rule) {
        return (!rule->flag || has(rule->flag)) && std::ranges::any_of(rule->tags, [&](int tag) { return holds(tag); });
    });
}

void Rights::check(const db::Statement& statement) const
{
    for (const db::Access& access : statement.accesses) {
        if (!mayDo(*access.relation, access.verb))
            refuse(actionOf(verbOf(access.verb)) + "“" + access.relation->name + "”");
    }
    if (statement.verb != Verb::Select)
        checkChange(statement);
}

void Rights::checkChange(const db::Statement& statement) const
{
    const db::Relation& table = *statement.query.from.relation;
    for (const db::Assignment& assignment : statement.assignments) {
        const bool namesFile = std::ranges::any_of(fileColumns, [&](const auto& place) {
            return sameName(place.first, table.name) && sameName(place.second, assignment.column->field.name);
        });
        if (namesFile && !assignment.value.toString().isEmpty())
            throw Error("文件名只能随附件一起保存。");
        // A row is given only to a record that the user sees, and a search's distances only to the user.
        const QString& column = assignment.column->field.name;
        if (column == "DocID" && table.name != "Doc")
            checkRecord(assignment.value);
        if (table.name == "ImgDis" && column == "StaffID" && assignment.value.toLongLong() != login_.staffId
            && !isSystemUser())
            refuse("保存其他用户的检索结果");
    }
    if (table.name == "Staff")
        checkStaffChange(statement);
    if (table.name == "Doc")
        checkOwnRecords(statement);
    if (table.name == "MenuItem")
        checkMenuChange(statement);
    if (statement.verb == Verb::Delete)
        keepFilesOfDeletedRows(statement);
    if (table.name == "RightGroup")
        checkGroupChange(statement);
}

void Rights::keepFilesOfDeletedRows(const db::Statement& statement) const
{
    // The client deletes the files of a row once the row is gone, as it deleted it: by its key.
    const QString& table = statement.query.from.relation->name;
    const std::optional<QVariantList> keys = keysNamed(statement.query.where, u"ID");
    if (isSystemUser() || !keepFiles_ || !keys)
        return;
    const Sql doomed = isIn("ID", *keys);
    QList<Sql> queries;
    if (table == "Doc")
        queries << "select PhotoFile from DocAttrib where DocID in (select ID from Doc" + where(doomed) + ")"
                << "select FileName from DocVideoImg where DocID in (select ID from Doc" + where(doomed) + ")";
    else if (table == "DocGroup")
        queries << "select FileName from DocGroupDoc where GroupID in (select ID from DocGroup" + where(doomed) + ")";
    for (const auto& [fileTable, column] : fileColumns) {
        if (sameName(fileTable, table))
            queries << Sql("select " + column.toString() + " from " + table) + where(doomed);
    }
    QStringList names;
    for (const Sql& query : queries) {
        for (const Row& row : connection_.select(query, db::Connection::allRows, this).rows)
            names << row[0].toString();
    }
    keepFiles_(names);
}

void Rights::checkMenuChange(const db::Statement& statement) const
{
    if (isSystemUser())
        return;
    // The window lists only the items that its user holds, and writes a group's other items back as they were.
    const std::set<std::pair<qint64, int>>& stored = storedMenuItems();
    if (statement.verb == Verb::Update)
        refuse("修改菜单权限");
    if (statement.verb != Verb::Insert)
        return;
    QVariant group;
    QVariant tag;
    for (const db::Assignment& assignment : statement.assignments) {
        if (sameName(assignment.column->field.name, u"RightID"))
            group = assignment.value;
        if (sameName(assignment.column->field.name, u"MenuTag"))
            tag = assignment.value;
    }
    if (!holds(tag.toInt()) && !stored.contains({group.toLongLong(), tag.toInt()}))
        refuse("授予自己没有的菜单权限");
}

const std::set<std::pair<qint64, int>>& Rights::storedMenuItems() const
{
    if (!storedMenuItems_) {
        std::set<std::pair<qint64, int>> items;
        for (const Row& row : connection_.select("select RightID,MenuTag from MenuItem").rows)
            items.emplace(row[0].toLongLong(), row[1].toInt());
        storedMenuItems_ = std::move(items);
    }
    return *storedMenuItems_;
}

void Rights::checkGroupChange(const db::Statement& statement) const
{
    if (isSystemUser() || statement.verb == Verb::Insert)
        return;
    const bool renames = std::ranges::any_of(statement.assignments, [](const db::Assignment& each) {
        return sameName(each.column->field.name, u"GroupName");
    });
    if (statement.verb == Verb::Update && !renames)
        return;
    const std::optional<QVariantList> groups = keysNamed(statement.query.where, u"ID");
    if (!groups)
        refuse(statement.verb == Verb::Delete ? "成批删除权限组" : "成批修改权限组");
    checkGroupKept(*groups, statement.verb == Verb::Delete);
}

void Rights::checkGroupKept(const QVariantList& groups, bool deleted) const
{
    if (std::ranges::any_of(groups, [](const QVariant& group) { return group.toLongLong() <= presetGroups; }))
        throw Error("系统预置的权限组不能改名或删除。");
    if (!deleted)
        return;
    const Sql held = isIn("RightID", groups);
    if (connection_.value("select count(*) from StaffRight" + where(held)).toLongLong() > 0
        || connection_.value("select count(*) from StaffGrpRight" + where(held)).toLongLong() > 0)
        throw Error("此权限组仍有用户或用户组引用，不能删除。");
}

void Rights::checkStaffChange(const db::Statement& statement) const
{
    for (const db::Assignment& assignment : statement.assignments) {
        if (sameName(assignment.column->field.name, u"Password") && assignment.value.toString().isEmpty())
            throw Error(emptyPassword);
    }
    if (isSystemUser())
        return;
    const std::optional<QVariantList> users = keysNamed(statement.query.where, u"ID");
    const bool ownPassword = statement.verb == Verb::Update && users == QVariantList{login_.staffId}
                             && std::ranges::all_of(statement.assignments, [](const db::Assignment& each) {
                                    return sameName(each.column->field.name, u"Password");
                                });
    if (ownPassword)
        return;
    if (!holds(401))
        refuse("修改用户");
    for (const db::Assignment& assignment : statement.assignments) {
        if (sameName(assignment.column->field.name, u"UserLevel") && assignment.value.toInt() == 0)
            refuse("设置系统用户");
    }
    if (statement.verb == Verb::Insert)
        return;
    if (!users)
        refuse("成批修改用户");
    const Sql system = allOf({isIn("ID", *users), "UserLevel=0"});
    if (connection_.value("select count(*) from Staff" + where(system)).toLongLong() > 0)
        refuse("修改系统用户");
}

void Rights::checkOwnRecords(const db::Statement& statement) const
{
    if (isSystemUser())
        return;
    if (statement.verb == Verb::Delete && !holds(103)) {
        // A new record that was never described is taken back.
        const std::optional<QVariantList> records = keysNamed(statement.query.where, u"ID");
        if (!records)
            refuse("删除记录");
        QList<Sql> described{
            Sql("SubmitStaffID is null"), Sql("SubmitStaffID<>?", login_.staffId),
            "PicDate is not null",        "SecretID is not null",
            "PeriodID is not null",       "FromTime is not null",
            "ToTime is not null",         "exists (select 1 from DocAttrib where DocID=Doc.ID and PhotoFile<>'')"};
        for (const QString& column : describingTexts)
            described.append(Sql(column + "<>''"));
        if (connection_.value("select count(*) from Doc" + where(allOf({isIn("ID", *records), anyOf(described)})))
                .toLongLong()
            > 0)
            refuse("删除记录");
    }
    std::optional<QVariant> secret;
    std::optional<QVariant> code;
    for (const db::Assignment& assignment : statement.assignments) {
        if (sameName(assignment.column->field.name, u"SecretID"))
            secret = assignment.value;
        if (sameName(assignment.column->field.name, u"ClassCode"))
            code = assignment.value;
    }
    if ((!secret && !code) || recordsSeen().isEmpty())
        return;
    if (statement.verb == Verb::Insert)
        return checkCovered(secret.value_or(QVariant()), code.value_or(QVariant()));
    // Each record keeps the mark that is not set here.
    const std::optional<QVariantList> records = keysNamed(statement.query.where, u"ID");
    if (!records)
        refuse("成批修改密级或类别");
    for (const Row& row : connection_.select("select SecretID,ClassCode from Doc" + where(isIn("ID", *records))).rows)
        checkCovered(secret.value_or(row[0]), code.value_or(row[1]));
}

void Rights::checkCovered(const QVariant& secretId, const QVariant& classCode) const
{
    // No level, or no class, hides nothing.
    const bool seen = std::ranges::any_of(groups_, [&](const Coverage& group) {
        return (group.allSecrets || secretId.isNull() || group.secrets.contains(secretId))
               && (group.allClasses || classCode.toString().isEmpty() || group.classes.contains(classCode));
    });
    if (!seen && !isSystemUser())
        throw Error("该密级或类别的档案您将无权查看，不能保存。");
}

void Rights::checkSave(const QString& table, UpdateKind kind, const db::Parameters& columns, const QVariant& key) const
{
    const db::Relation& relation = db::relationNamed(table);
    if (!mayDo(relation, kind == UpdateKind::Insert   ? Verb::Insert
                         : kind == UpdateKind::Modify ? Verb::Update
                                                      : Verb::Delete))
        refuse(actionOf(verbOf(kind)) + "“" + table + "”");
    if (table == "Staff" && kind == UpdateKind::Modify && columns.contains(u"PassWord")
        && columns.text(u"PassWord").isEmpty())
        throw Error(emptyPassword);
    if (isSystemUser())
        return;
    if (table == "Staff") {
        if (!holds(401)) // the own password is changed by a statement alone
            refuse("修改用户");
        if (columns.contains(u"UserLevel") && !columns.value(u"UserLevel").isNull()
            && columns.integer(u"UserLevel") == 0)
            refuse("设置系统用户");
        if (kind != UpdateKind::Insert
            && connection_.driver().value(Sql("select UserLevel from Staff where ID=?", key)).toString() == "0")
            refuse("修改系统用户");
    }
    if (table == "RightGroup" && kind != UpdateKind::Insert
        && (kind == UpdateKind::Delete || columns.contains(u"GroupName")))
        checkGroupKept({key}, kind == UpdateKind::Delete);
    if (table == "Doc") {
        // The check after the save looks for the record by this key.
        if (kind == UpdateKind::Insert && key.isNull())
            throw Error("新记录没有编号，不能保存。");
        if (kind != UpdateKind::Insert)
            checkRecord(key);
        if (kind != UpdateKind::Delete)
            checkCovered(columns.value(u"SecretID"), columns.value(u"ClassCode"));
        return;
    }
    if (!hasColumn(relation, u"DocID"))
        return;
    if (kind != UpdateKind::Insert)
        checkSeen(table, key);
    if (columns.contains(u"DocID"))
        checkRecord(columns.value(u"DocID"));
}

void Rights::checkRecord(const QVariant& docId) const
{
    checkSeen("Doc", docId);
}

void Rights::checkSeen(const QString& table, const QVariant& key) const
{
    if (isSystemUser())
        return;
    // Whether a row that is gone may be written is for the procedure to say, in its own words.
    const Sql row("select ID from " + table + " where ID=?", converted(key, FieldType::Integer));
    if (connection_.select(row, 1, this).rows.isEmpty() && !connection_.select(row, 1).rows.isEmpty())
        throw Error("没有权限查看这条记录。");
}

void Rights::checkFile(const QString& storedName, FileUse use) const
{
    if (isSystemUser() || storedName.isEmpty())
        return;
    for (const db::RowOf& row : db::rowsNaming(connection_, storedName)) {
        if (use == FileUse::Replace && !mayDo(db::relationNamed(row.table), Verb::Update))
            refuse("替换文件“" + storedName + "”");
        if (hasColumn(db::relationNamed(row.table), u"DocID"))
            checkSeen(row.table, row.key);
    }
}

Sql Rights::recordsSeen() const
{
    if (isSystemUser())
        return {};
    QList<Sql> seen;
    for (const Coverage& group : groups_) {
        if (group.allSecrets && group.allClasses)
            return {};
        seen.append(
            allOf({group.allSecrets ? Sql() : anyOf({"SecretID is null", isIn("SecretID", group.secrets)}),
                   group.allClasses ? Sql() : anyOf({equals("ClassCode", ""), isIn("ClassCode", group.classes)})}));
    }
    return seen.isEmpty() ? Sql("0=1") : anyOf(seen);
}

Sql Rights::visibleRows(const db::Statement& statement, const db::Query& query) const
{
    if (isSystemUser())
        return {};
    const db::Relation& relation = *query.from.relation;
    const qint64 self = login_.staffId;
    if (relation.table == "Staff" && !holds(401) && !holds(502) && !holds(306))
        return equals(relation.key.value(0, "ID"), self);
    if (relation.name == "StaffRightMenu" && !holds(401) && !holds(402))
        return equals("StaffID", self);

    QList<Sql> conditions;
    if (relation.table == "ImgDis")
        conditions.append(equals("StaffID", self));
    const Sql records = recordsSeen();
    if (!records.isEmpty() && !countsUses(query) && !renumbers(statement, query)) {
        // The record list's view has the marks of its own rows, and their index.
        if (relation.table == "Doc" && hasColumn(relation, u"SecretID") && hasColumn(relation, u"ClassCode"))
            conditions.append(records);
        else if (hasColumn(relation, u"DocID"))
            conditions.append("DocID in (select ID from Doc" + where(records) + ")");
    }
    return allOf(conditions);
}

bool Rights::mayUnseal(const db::Statement& statement, const db::Column& column) const
{
    // For the approval mail alone: the host's account, or the user's own.
    if (!holds(502))
        return false;
    const db::Relation& relation = *statement.query.from.relation;
    if (relation.name == "DocHost")
        return true;
    return relation.name == "Staff" && sameName(column.field.name, u"EmailPassWord")
           && keysNamed(statement.query.where, u"ID") == QVariantList{login_.staffId};
}

} // namespace orvane::server
