// The grammar of the statements that clients send. What it does not know is refused with an `Error`.
//
//     select [distinct] [top n] * | term [[as] name], ... from source [where condition]
//            [group by column, ...] [order by term [asc | desc], ...]
//     insert into table [(column, ...)] values (value, ...)
//     update table set column = value, ... [where condition]
//     delete from table [where condition]
//
//     source     table or view, [[as] alias]
//     condition  and, or, not and parentheses over: term = <> < <= > >= term, term [not] like value,
//                term [not] in (value, ... | select), term is [not] null, exists (select)
//     term       value, [source.]column, count(* | term), min, max, sum, left(term, n), substring(term, n, n),
//                cast(term as int), DateDiff(day, value, column)
//     value      ?, a number, a 'text', null, getdate()
#pragma once

#include "database/dialect/tree.h"
#include "platform/dataset/sql.h"

namespace orvane::db {

Statement parseStatement(const Sql& sql);
Expression parseCondition(const Sql& sql);

} // namespace orvane::db
