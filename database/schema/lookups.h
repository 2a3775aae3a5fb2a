// The names that the view DocInpt looks up for a record's keys.
#pragma once

namespace orvane::db {

struct Lookup {
    const char* caption;
    const char* name; ///< the column of the view
    const char* key;  ///< the column of the record
    const char* table;
    const char* tableKey = "ID";
    const char* tableName = "Name";
};

inline constexpr Lookup secretLookup{"密级", "SecretName", "SecretID", "DocSecret"};
inline constexpr Lookup periodLookup{"保管期限", "PeriodName", "PeriodID", "DocPeriod"};
inline constexpr Lookup statusLookup{"档案状态", "StatusName", "StatusID", "DocStatus"};
inline constexpr Lookup classLookup{"分类", "ClassName", "ClassCode", "DocClassQry", "ClassCode", "ClassNameCode"};

} // namespace orvane::db
