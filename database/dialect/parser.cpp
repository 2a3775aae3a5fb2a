#include "database/dialect/parser.h"

#include "database/dialect/tokens.h"
#include "platform/base/text.h"

#include <QDateTime>
#include <QScopedValueRollback>

namespace orvane::db {
namespace {

/// Generous, since each narrowing of a search wraps the condition so far in parentheses.
constexpr int deepestNesting = 200;

constexpr const char* comparisons[] = {"=", "<>", "<", "<=", ">", ">="};

constexpr std::pair<QStringView, Operation> aggregates[] = {
    {u"count", Operation::Count}, {u"min", Operation::Min}, {u"max", Operation::Max}, {u"sum", Operation::Sum}};

template<typename... Operands>
Expression node(Operation operation, Operands&&... operands)
{
    Expression expression{.operation = operation};
    (expression.operands.push_back(std::forward<Operands>(operands)), ...);
    return expression;
}

Expression constant(const QVariant& value)
{
    return {.operation = Operation::Value, .value = value};
}

Expression negatedIf(bool negated, Expression condition)
{
    return negated ? node(Operation::Not, std::move(condition)) : std::move(condition);
}

class Parser {
public:
    explicit Parser(const Sql& sql)
        : tokens_(sql)
    {
    }

    Statement wholeStatement()
    {
        Statement statement;
        if (tokens_.take("insert"))
            statement = insertion();
        else if (tokens_.take("update"))
            statement = update();
        else if (tokens_.take("delete"))
            statement = deletion();
        else
            statement.query = query();
        tokens_.expectEnd();
        return statement;
    }

    Expression wholeCondition()
    {
        Expression whole = condition();
        tokens_.expectEnd();
        return whole;
    }

private:
    template<typename Read>
    void eachOfList(Read read)
    {
        do
            read();
        while (tokens_.take(","));
    }

    [[nodiscard]] QScopedValueRollback<int> oneLevelDeeper()
    {
        if (depth_ >= deepestNesting)
            refuseStatement("嵌套太深");
        return QScopedValueRollback(depth_, depth_ + 1);
    }

    Statement insertion()
    {
        Statement statement{.verb = Verb::Insert};
        tokens_.expect("into");
        statement.query.from.name = tokens_.expectName();
        QStringList names;
        if (tokens_.take("(")) {
            eachOfList([&] { names.append(tokens_.expectName()); });
            tokens_.expect(")");
        }
        tokens_.expect("values");
        tokens_.expect("(");
        eachOfList([&] { statement.assignments.push_back({names.value(std::ssize(statement.assignments)), value()}); });
        tokens_.expect(")");
        if (!names.isEmpty() && names.size() != std::ssize(statement.assignments))
            refuseStatement("字段与值的个数不符");
        return statement;
    }

    Statement update()
    {
        Statement statement{.verb = Verb::Update};
        statement.query.from.name = tokens_.expectName();
        tokens_.expect("set");
        eachOfList([&] {
            const QString name = tokens_.expectName();
            tokens_.expect("=");
            statement.assignments.push_back({name, value()});
        });
        statement.query.where = whereClause();
        return statement;
    }

    Statement deletion()
    {
        Statement statement{.verb = Verb::Delete};
        tokens_.expect("from");
        statement.query.from.name = tokens_.expectName();
        statement.query.where = whereClause();
        return statement;
    }

    Query query()
    {
        Query query;
        tokens_.expect("select");
        query.distinct = tokens_.take("distinct");
        if (tokens_.take("top"))
            query.top = count();
        if (!tokens_.take("*"))
            eachOfList([&] { query.items.push_back({term(), alias()}); });
        tokens_.expect("from");
        query.from = {tokens_.expectName(), alias()};
        query.where = whereClause();
        if (tokens_.take("group")) {
            tokens_.expect("by");
            eachOfList([&] { query.groups.push_back(column(tokens_.expectName())); });
        }
        if (tokens_.take("order")) {
            tokens_.expect("by");
            eachOfList([&] { query.order.push_back({term(), !tokens_.take("asc") && tokens_.take("desc")}); });
        }
        return query;
    }

    QString alias() { return tokens_.take("as") ? tokens_.expectName() : tokens_.takeName().value_or(QString()); }

    std::optional<Expression> whereClause()
    {
        return tokens_.take("where") ? std::optional(condition()) : std::nullopt;
    }

    Expression condition() { return chain(Operation::Or, "or", &Parser::conjunction); }
    Expression conjunction() { return chain(Operation::And, "and", &Parser::negation); }

    /// Parentheses that change nothing leave no trace: "(a and b) and c" is one node.
    Expression chain(Operation operation, const char* word, Expression (Parser::*link)())
    {
        Expression all = node(operation);
        do {
            Expression next = (this->*link)();
            if (next.operation == operation)
                std::ranges::move(next.operands, std::back_inserter(all.operands));
            else
                all.operands.push_back(std::move(next));
        } while (tokens_.take(word));
        return all.operands.size() == 1 ? std::move(all.operands.front()) : std::move(all);
    }

    Expression negation()
    {
        const auto level = oneLevelDeeper();
        if (tokens_.take("not"))
            return node(Operation::Not, negation());
        if (tokens_.take("exists")) {
            tokens_.expect("(");
            return closed(withQuery(node(Operation::Exists)));
        }
        return tokens_.take("(") ? closed(condition()) : predicate(term());
    }

    Expression predicate(Expression subject)
    {
        for (const char* symbol : comparisons) {
            if (tokens_.take(symbol)) {
                Expression comparison = node(Operation::Compare, std::move(subject), term());
                comparison.name = symbol;
                return comparison;
            }
        }
        if (tokens_.take("is")) {
            const bool negated = tokens_.take("not");
            tokens_.expect("null");
            return negatedIf(negated, node(Operation::IsNull, std::move(subject)));
        }
        const bool negated = tokens_.take("not");
        if (tokens_.take("like"))
            return negatedIf(negated, node(Operation::Like, std::move(subject), constant(value())));
        tokens_.expect("in");
        tokens_.expect("(");
        return negatedIf(negated,
                         closed(tokens_.sees("select") ? withQuery(node(Operation::InQuery, std::move(subject)))
                                                       : node(Operation::InList, std::move(subject), list())));
    }

    Expression withQuery(Expression condition)
    {
        condition.query = std::make_shared<Query>(query());
        return condition;
    }

    Expression closed(Expression inner)
    {
        tokens_.expect(")");
        return inner;
    }

    Expression list()
    {
        QVariantList elements;
        eachOfList([&] {
            const std::optional<QVariant> element = tokens_.takeValue();
            if (!element)
                tokens_.refuseNext();
            elements += isList(*element) ? element->toList() : QVariantList{*element};
        });
        return constant(elements);
    }

    Expression term()
    {
        const auto level = oneLevelDeeper();
        if (const std::optional<QVariant> given = tokens_.takeValue()) {
            if (isList(*given))
                refuseStatement("一组值只能用于in");
            return constant(*given);
        }
        const QString name = tokens_.expectName();
        return tokens_.take("(") ? closed(function(name)) : column(name);
    }

    Expression column(const QString& name)
    {
        if (tokens_.take("."))
            return {.operation = Operation::Column, .name = tokens_.expectName(), .qualifier = name};
        return {.operation = Operation::Column, .name = name};
    }

    Expression function(const QString& name)
    {
        for (const auto& [word, operation] : aggregates) {
            if (sameName(name, word))
                return operation == Operation::Count && tokens_.take("*") ? node(operation) : node(operation, term());
        }
        if (sameName(name, u"getdate"))
            return constant(QDateTime::currentDateTime());
        if (sameName(name, u"left") || sameName(name, u"substring")) {
            Expression text = term();
            const qint64 first = sameName(name, u"left") ? 1 : nextCount();
            if (first < 1)
                refuseStatement("substring的起点应大于0");
            return node(Operation::Substring, std::move(text), constant(first), constant(nextCount()));
        }
        if (sameName(name, u"cast")) {
            Expression operand = term();
            tokens_.expect("as");
            if (!tokens_.take("bigint"))
                tokens_.expect("int");
            return node(Operation::ToInteger, std::move(operand));
        }
        if (sameName(name, u"datediff")) {
            tokens_.expect("day");
            tokens_.expect(",");
            Expression day = constant(value());
            tokens_.expect(",");
            return node(Operation::DaysSince, std::move(day), column(tokens_.expectName()));
        }
        refuseStatement(QString("不能使用函数“%1”").arg(name.left(60)));
    }

    QVariant value()
    {
        const Expression given = term();
        if (given.operation != Operation::Value)
            refuseStatement("此处应是一个值");
        return given.value;
    }

    qint64 count()
    {
        const QVariant number = converted(value(), FieldType::Integer);
        if (number.isNull() || number.toLongLong() < 0 || number.toLongLong() > 1'000'000'000)
            refuseStatement("个数超出了范围");
        return number.toLongLong();
    }

    qint64 nextCount()
    {
        tokens_.expect(",");
        return count();
    }

    static bool isList(const QVariant& value)
    {
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    }

    Tokens tokens_;
    int depth_ = 0;
};

} // namespace

Statement parseStatement(const Sql& sql)
{
    return Parser(sql).wholeStatement();
}

Expression parseCondition(const Sql& sql)
{
    return Parser(sql).wholeCondition();
}

} // namespace orvane::db
