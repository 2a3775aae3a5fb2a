// What a node of the document tree selects. New records, volumes and groups take their defaults from it.
#pragma once

#include "platform/dataset/sql.h"

namespace orvane::client {

struct TNodeRec {
    QString NodeValue; ///< a class code, volume type letter, year or document type
    QString FieldName; ///< the column of that value: "ClassCode", "DocmType", "YearNum" or "DocType"
    Sql StatusCond;    ///< tells the archived records from the others
    QString DocType;

    /// The node "全部组".
    bool isAllGroups() const { return FieldName == "YearNum" && NodeValue.isEmpty(); }
};

} // namespace orvane::client
