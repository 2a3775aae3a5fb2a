#include "database/dialect/resolver.h"

#include "database/dialect/parser.h"
#include "database/dialect/tokens.h"
#include "database/guard.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace orvane::db {
namespace {

// SQLite's parser has a small stack, on which a sub-select takes about as much room as three conditions.
constexpr int deepestTree = 18;
constexpr int depthOfSubSelect = 2;
constexpr int mostValues = 20'000;

FieldType typeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::Integer;
    case QMetaType::Double: return FieldType::Decimal;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    default: return FieldType::Text;
    }
}

void requireType(const Expression& term, std::initializer_list<FieldType> allowed)
{
    if (std::ranges::find(allowed, term.type) == allowed.end())
        refuseStatement(term.column ? QString("字段“%1”的类型不符").arg(term.column->field.name) : "类型不符");
}

void convert(Expression& constant, FieldType type)
{
    constant.value = converted(constant.value, type);
    constant.type = type;
}

void makeComparable(Expression& left, Expression& right)
{
    if (right.operation == Operation::Value)
        convert(right, left.type);
    else if (left.operation == Operation::Value)
        convert(left, right.type);
    else
        requireType(right, {left.type});
}

[[noreturn]] void refuseColumn(const Relation& relation, const QString& name)
{
    throw Error(QString("表“%1”中没有字段“%2”。").arg(relation.name, name.left(60)));
}

/// Null empties a text or Boolean column that cannot hold it.
QVariant storable(const QVariant& given, const Column& column)
{
    const FieldDef& field = column.field;
    const QVariant value = converted(given, field.type);
    if (value.isNull() && column.required) {
        if (field.type != FieldType::Text && field.type != FieldType::Boolean)
            throw Error(QString("字段“%1”不能为空。").arg(field.name));
        return field.type == FieldType::Text ? QVariant(QString("")) : QVariant(false);
    }
    if (field.size > 0 && value.toString().size() > field.size)
        throw Error(QString("字段“%1”最多只能输入%2个字。").arg(field.name).arg(field.size));
    return value;
}

bool holdsAggregate(const Expression& term)
{
    return term.isAggregate() || std::ranges::any_of(term.operands, holdsAggregate);
}

bool isSameColumn(const Expression& one, const Expression& other)
{
    return one.column && one.column == other.column && one.source == other.source;
}

bool isAlikeInGroup(const Expression& term, const Query& query)
{
    if (term.operation == Operation::Column)
        return std::ranges::any_of(query.groups, [&](const Expression& group) { return isSameColumn(term, group); });
    return term.isAggregate()
           || std::ranges::all_of(term.operands, [&](const Expression& each) { return isAlikeInGroup(each, query); });
}

class Resolver {
public:
    Statement resolve(Statement statement, const Guard* guard)
    {
        Query& query = statement.query;
        if (statement.verb == Verb::Select) {
            resolveQuery(query);
        } else {
            resolveChange(statement);
            enter(query);
            if (query.where)
                resolveCondition(*query.where);
            scopes_.pop_back();
        }
        if (statement.verb != Verb::Insert)
            statement.accesses += readings_;
        if (guard) {
            guard->check(statement);
            if (statement.verb != Verb::Insert)
                hideRows(statement, *guard);
            if (statement.verb == Verb::Select)
                keepSecrets(statement, *guard);
        }
        return statement;
    }

private:
    void enter(Query& query)
    {
        query.from.relation = &relationNamed(query.from.name);
        query.from.number = int(queries_.size());
        queries_.append(&query);
        readings_.append({Verb::Select, query.from.relation});
        scopes_.append(&query.from);
    }

    /// The guard's own sub-selects are not narrowed in turn.
    void hideRows(const Statement& statement, const Guard& guard)
    {
        for (Query* query : QList(queries_)) {
            const Sql visible = guard.visibleRows(statement, *query);
            if (visible.isEmpty())
                continue;
            Expression condition = parseCondition(visible);
            const Source unaliased{.relation = query->from.relation, .number = query->from.number};
            scopes_ = {&unaliased};
            resolveCondition(condition);
            scopes_.clear();
            narrow(*query, std::move(condition));
        }
    }

    static void keepSecrets(Statement& statement, const Guard& guard)
    {
        for (ResultItem& item : statement.query.items) {
            const Column* column = item.term.column;
            if (column && column->secrecy == Secrecy::Sealed && !guard.mayUnseal(statement, *column))
                item.term = {.operation = Operation::Value, .value = QString()};
        }
    }

    static void resolveChange(Statement& statement)
    {
        const Relation& table = relationNamed(statement.query.from.name);
        if (table.isView())
            refuseStatement(QString("不能修改视图“%1”").arg(table.name));

        std::vector<Assignment>& assignments = statement.assignments;
        if (!assignments.empty() && assignments.front().name.isEmpty()) {
            if (assignments.size() != table.columns.size())
                refuseStatement("字段与值的个数不符");
            for (std::size_t index = 0; index < assignments.size(); ++index)
                assignments[index].name = table.columns[index].field.name;
        }
        if (statement.verb == Verb::Insert && table.key == QStringList{"ID"})
            std::erase_if(assignments,
                          [](const auto& each) { return sameName(each.name, u"ID") && each.value.isNull(); });

        Access change{statement.verb, &table};
        for (Assignment& assignment : assignments) {
            assignment.column = table.find(assignment.name);
            if (!assignment.column)
                refuseColumn(table, assignment.name);
            if (assignment.column->stored.isEmpty() || change.columns.contains(assignment.column))
                refuseStatement(QString("不能给字段“%1”赋值").arg(assignment.name));
            assignment.value = storable(assignment.value, *assignment.column);
            change.columns.append(assignment.column);
        }
        statement.accesses.append(change);
    }

    void resolveQuery(Query& query)
    {
        enter(query);
        if (query.where)
            resolveCondition(*query.where);

        // Only a condition may look at the rows of an outer query.
        const QList<const Source*> outer = std::exchange(scopes_, {&query.from});
        resolveItems(query);
        for (Expression& group : query.groups)
            resolveTerm(group);
        for (SortKey& key : query.order)
            resolveSortKey(key.term, query);
        checkGrouping(query);
        scopes_ = outer.first(outer.size() - 1);
    }

    void resolveItems(Query& query)
    {
        if (query.items.empty()) {
            for (const Column& column : query.from.relation->columns)
                query.items.push_back({{.operation = Operation::Column, .name = column.field.name}, {}});
        }
        int position = 0;
        for (ResultItem& item : query.items) {
            resolveTerm(item.term);
            ++position;
            if (item.name.isEmpty())
                item.name = item.term.column ? item.term.column->field.name : QString("Column%1").arg(position);
        }
    }

    void resolveSortKey(Expression& term, const Query& query)
    {
        const auto named = std::ranges::find_if(query.items, [&](const ResultItem& item) {
            return term.operation == Operation::Column && term.qualifier.isEmpty() && sameName(item.name, term.name);
        });
        if (named != query.items.end())
            term = named->term;
        else
            resolveTerm(term);

        const auto isShown = [&](const ResultItem& item) { return isSameColumn(item.term, term); };
        if (term.operation == Operation::Value || (query.distinct && std::ranges::none_of(query.items, isShown)))
            refuseStatement("不能这样排序");
    }

    static void checkGrouping(Query& query)
    {
        query.aggregated = !query.groups.empty() || std::ranges::any_of(query.items, holdsAggregate, &ResultItem::term);
        const auto fits = [&](const Expression& term) {
            return query.aggregated ? isAlikeInGroup(term, query) : !holdsAggregate(term);
        };
        if (!std::ranges::all_of(query.items, fits, &ResultItem::term)
            || !std::ranges::all_of(query.order, fits, &SortKey::term))
            refuseStatement("统计函数不能与未分组的字段同用");
    }

    [[nodiscard]] QScopedValueRollback<int> deeper(int levels)
    {
        if (depth_ + levels > deepestTree)
            refuseStatement("嵌套太深");
        return QScopedValueRollback(depth_, depth_ + levels);
    }

    void resolveCondition(Expression& condition)
    {
        const auto level = deeper(1);
        std::vector<Expression>& operands = condition.operands;
        if (condition.operation == Operation::Compare && operands[0].operation == Operation::DaysSince)
            return resolveDayComparison(operands[0], operands[1]);
        if (condition.operation == Operation::InList)
            return resolveList(operands[0], operands[1]);

        for (Expression& operand : operands) {
            if (operand.isCondition())
                resolveCondition(operand);
            else
                resolveRowTerm(operand);
        }
        if (condition.query) {
            const auto inner = deeper(depthOfSubSelect);
            resolveQuery(*condition.query);
        }

        if (condition.operation == Operation::Compare) {
            makeComparable(operands[0], operands[1]);
        } else if (condition.operation == Operation::Like) {
            requireType(operands[0], {FieldType::Text, FieldType::Integer});
            convert(operands[1], FieldType::Text);
        } else if (condition.operation == Operation::InQuery) {
            if (condition.query->items.size() != 1)
                refuseStatement("in的子查询只能有一个字段");
            makeComparable(operands[0], condition.query->items.front().term);
        }
    }

    void resolveDayComparison(Expression& distance, Expression& days)
    {
        if (days.operation != Operation::Value)
            refuseStatement("DateDiff只能与天数比较");
        countValues(2);
        convert(distance.operands[0], FieldType::Date);
        resolveTerm(distance.operands[1]);
        requireType(distance.operands[1], {FieldType::Date, FieldType::DateTime});
        convert(days, FieldType::Integer);
    }

    void resolveList(Expression& subject, Expression& list)
    {
        resolveRowTerm(subject);
        countValues(1);
        QVariantList elements;
        for (const QVariant& given : list.value.toList()) {
            if (const QVariant element = converted(given, subject.type); !element.isNull())
                elements.append(element);
        }
        list.value = elements;
    }

    void resolveRowTerm(Expression& term)
    {
        if (holdsAggregate(term))
            refuseStatement("此处不能使用统计函数");
        resolveTerm(term);
    }

    void resolveTerm(Expression& term)
    {
        if (term.operation == Operation::Column)
            return resolveColumn(term);
        if (term.operation == Operation::Value) {
            countValues(1);
            return convert(term, typeOfValue(term.value));
        }

        const auto level = deeper(1);
        for (Expression& operand : term.operands)
            term.isAggregate() ? resolveRowTerm(operand) : resolveTerm(operand);
        using enum FieldType;
        term.type = term.operands.empty() ? Integer : term.operands[0].type;
        switch (term.operation) {
        case Operation::Count: term.type = Integer; break;
        case Operation::Min:
        case Operation::Max: requireType(term.operands[0], {Text, Integer, Decimal, Date, DateTime}); break;
        case Operation::Sum: requireType(term.operands[0], {Integer, Decimal}); break;
        case Operation::Substring: requireType(term.operands[0], {Text}); break;
        case Operation::ToInteger:
            requireType(term.operands[0], {Text, Integer});
            term.type = Integer;
            break;
        default: refuseStatement("DateDiff只能与天数比较");
        }
    }

    void resolveColumn(Expression& term)
    {
        for (auto scope = scopes_.crbegin(); scope != scopes_.crend(); ++scope) {
            const Source& source = **scope;
            const QString& known = source.alias.isEmpty() ? source.relation->name : source.alias;
            const Column* column = source.relation->find(term.name);
            if (!column || (!term.qualifier.isEmpty() && !sameName(term.qualifier, known)))
                continue;
            term.name = column->field.name;
            term.type = column->field.type;
            term.column = column;
            term.source = source.number;
            if (QList<const Column*>& read = readings_[source.number].columns; !read.contains(column))
                read.append(column);
            return;
        }
        refuseColumn(*scopes_.last()->relation, term.name);
    }

    void countValues(int count)
    {
        values_ += count;
        if (values_ > mostValues)
            refuseStatement("条件太多");
    }

    QList<Query*> queries_;  ///< by the number of their source
    QList<Access> readings_; ///< likewise
    QList<const Source*> scopes_;
    int depth_ = 0;
    int values_ = 0;
};

} // namespace

Statement resolve(Statement parsed, const Guard* guard)
{
    return Resolver().resolve(std::move(parsed), guard);
}

void narrow(Query& query, Expression condition)
{
    if (query.where)
        condition = {.operation = Operation::And, .operands = {std::move(condition), std::move(*query.where)}};
    query.where = std::move(condition);
}

} // namespace orvane::db
