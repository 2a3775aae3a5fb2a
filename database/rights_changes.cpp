#include "database/rights_changes.h"

#include "database/engine/driver.h"

namespace orvane::db {
namespace {

enum Event { Insert = 1, Update = 2, Delete = 4, Every = Insert | Update | Delete };

/// What decides a user's level, status, rights and logins. A new login changes nobody's rights.
constexpr std::pair<const char*, int> watched[] = {
    {"Staff", Every},         {"StaffGrp", Every}, {"RightGroup", Every}, {"StaffRight", Every},
    {"StaffGrpRight", Every}, {"MenuItem", Every}, {"RightMJ", Every},    {"RightClassCode", Every},
    {"LoginToken", Delete},   {"SysRec", Update}, // a usage row that closes or opens again: when its login lapses
};

constexpr std::pair<Event, const char*> events[] = {{Insert, "insert"}, {Update, "update"}, {Delete, "delete"}};

} // namespace

QString rightsChangeTriggers(Engine engine, const QStringList& tables)
{
    QString script;
    if (engine == Engine::PostgreSQL && tables.isEmpty())
        script = "create function move_rights_change() returns trigger language plpgsql as $$ begin "
                 "update RightsChange set Number = Number + 1; return null; end $$;\n";
    for (const auto& [table, watchedEvents] : watched) {
        if (!tables.isEmpty() && !tables.contains(table))
            continue;
        QStringList names;
        for (const auto& [event, name] : events) {
            if (!(watchedEvents & event))
                continue;
            names << name;
            if (engine == Engine::SQLite)
                script += QString("create trigger if not exists %1_moves_rights_%2 after %2 on %1 "
                                  "begin update RightsChange set Number = Number + 1; end;\n")
                              .arg(table, name);
        }
        if (engine == Engine::PostgreSQL)
            script += QString("create or replace trigger %1_moves_rights after %2 on %1 for each row "
                              "execute function move_rights_change();\n")
                          .arg(table, names.join(" or "));
    }
    return script;
}

qint64 rightsChangeNumber(Driver& driver)
{
    return driver.value("select Number from RightsChange").toLongLong();
}

} // namespace orvane::db
