// A statement of the dialect as a tree. The parser builds it; the resolver fills in the members marked "resolved".
#pragma once

#include "database/schema/catalogue.h"

#include <memory>
#include <optional>

namespace orvane::db {

struct Query;

enum class Operation {
    // Terms
    Value,  ///< `value`, whether it was bound or written out; getdate() too
    Column, ///< `name`, with the `qualifier` that stood before it
    Count,  ///< of the operand, or of the rows when there is none
    Min,
    Max,
    Sum,
    Substring, ///< text, first position, length; left() too
    ToInteger, ///< Null for a text that is no number
    DaysSince, ///< DateDiff by day: a day, and the column whose distance from it is meant

    // Conditions
    Compare, ///< two terms, with the operator in `name`
    Like,
    InList, ///< a term, and a value that is a list
    InQuery,
    Exists,
    IsNull,
    Not,
    And,
    Or,
};

struct Expression {
    Operation operation = Operation::Value;
    std::vector<Expression> operands = {};
    QString name = {};
    QString qualifier = {};
    QVariant value = {};
    std::shared_ptr<Query> query = {}; ///< of `InQuery` and `Exists`

    FieldType type = FieldType::Text; ///< resolved
    const Column* column = nullptr;   ///< resolved
    int source = 0;                   ///< resolved: the `Source::number` of the column's relation

    bool isCondition() const { return operation >= Operation::Compare; }
    bool isAggregate() const { return operation >= Operation::Count && operation <= Operation::Sum; }
};

/// One use of a table or view.
struct Source {
    QString name;
    QString alias;
    const Relation* relation = nullptr; ///< resolved
    int number = 0;                     ///< resolved: tells it from the statement's other sources
};

struct ResultItem {
    Expression term;
    QString name; ///< resolved when the statement gives none
};

struct SortKey {
    Expression term;
    bool descending = false;
};

struct Query {
    Source from;
    std::optional<Expression> where;
    std::vector<ResultItem> items; ///< resolved when the statement says "*"
    bool distinct = false;
    std::optional<qint64> top;
    std::vector<Expression> groups;
    std::vector<SortKey> order;
    bool aggregated = false; ///< resolved: a row of the result stands for a group of rows

    /// Each row of the result is one row of the source.
    bool isPlain() const { return !distinct && !aggregated; }
};

struct Assignment {
    QString name;                   ///< empty in an insertion without a column list
    QVariant value;                 ///< of the column's type once resolved
    const Column* column = nullptr; ///< resolved
};

enum class Verb { Select, Insert, Update, Delete };

/// What a statement does with one of its sources. A statement that writes also selects the columns of its condition.
struct Access {
    Verb verb = Verb::Select;
    const Relation* relation = nullptr;
    QList<const Column*> columns = {}; ///< none for a deletion, or where rows are only counted
};

struct Statement {
    Verb verb = Verb::Select;
    Query query; ///< a statement that writes has only `from` and `where`
    std::vector<Assignment> assignments;
    QList<Access> accesses; ///< resolved: those of the sub-selects too
};

} // namespace orvane::db
