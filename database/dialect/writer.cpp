#include "database/dialect/writer.h"

#include "database/schema/lookups.h"

#include <QDateTime>

#include <algorithm>
#include <span>

namespace orvane::db {
namespace {

/// SQLite bounds the depth of an expression, and each "or" of a row of them is one level.
constexpr std::size_t longestChain = 100;

constexpr QStringView displayOrders[] = {u"ShowOrd", u"SrcOrder"};

constexpr std::pair<Operation, const char*> functionNames[] = {
    {Operation::Count, "count"}, {Operation::Min, "min"}, {Operation::Max, "max"}, {Operation::Sum, "sum"}};

Sql bound(const QVariant& value)
{
    return Sql::withValues("?", {value});
}

/// A phrase of a `Spelling` around its expression, which comes before the phrase's own value.
Sql phrase(const char* form, const Sql& expression, const QVariantList& values = {})
{
    return Sql::withValues(QString(form).arg(expression.text()), expression.values() + values);
}

Sql joined(const QList<Sql>& parts, const Sql& separator)
{
    Sql all;
    for (const Sql& part : parts)
        all += all.isEmpty() ? part : separator + part;
    return all;
}

Sql tableOf(const Source& source)
{
    return Sql(QString("%1 as t%2").arg(source.relation->name).arg(source.number));
}

Sql storedColumn(int source, const Column& column)
{
    return Sql(QString("t%1.%2").arg(source).arg(column.field.name));
}

Sql columnOf(int source, const Column& column)
{
    const Sql stored = storedColumn(source, column);
    return column.secrecy == Secrecy::None ? stored : "substr(" + stored + ",1,0)";
}

Sql term(const Expression& expression)
{
    const std::vector<Expression>& operands = expression.operands;
    switch (expression.operation) {
    case Operation::Value: return expression.value.isNull() ? Sql("null") : bound(expression.value);
    case Operation::Column: return columnOf(expression.source, *expression.column);
    case Operation::Substring:
        return "substr(" + term(operands[0])
               + Sql(QString(",%1,%2)").arg(operands[1].value.toLongLong()).arg(operands[2].value.toLongLong()));
    case Operation::ToInteger:
        return operands[0].type == FieldType::Text ? "number_in(" + term(operands[0]) + ")" : term(operands[0]);
    default:
        const char* name =
            std::ranges::find(functionNames, expression.operation, [](auto& f) { return f.first; })->second;
        return Sql(QString(name)) + "(" + (operands.empty() ? Sql("*") : term(operands[0])) + ")";
    }
}

/// "DateDiff(day,D,column) op n" as a range of the column, which an index serves.
Sql dayComparison(const Expression& distance, const QString& symbol, const QVariant& days)
{
    const Expression& column = distance.operands[1];
    if (distance.operands[0].value.isNull() || days.isNull())
        return term(column) + "=null";
    const QDate day =
        distance.operands[0].value.toDate().addDays(std::clamp(days.toLongLong(), -5'000'000LL, 5'000'000LL));
    if (column.type == FieldType::Date)
        return term(column) + Sql(symbol) + bound(day);

    const Sql first = bound(day.startOfDay(Qt::UTC));
    const Sql last = bound(day.endOfDay(Qt::UTC));
    if (symbol == "=" || symbol == "<>")
        return term(column) + Sql(QString(symbol == "=" ? " between " : " not between ")) + first + " and " + last;
    return term(column) + Sql(symbol) + (symbol == ">=" || symbol == "<" ? first : last);
}

/// Whether the comparison is "left(column,n)=text" with a text of n characters.
bool isPrefixTest(const Expression& left, const QString& symbol, const Expression& right)
{
    return symbol == "=" && left.operation == Operation::Substring && left.operands[1].value.toLongLong() == 1
           && right.operation == Operation::Value && !right.value.isNull()
           && left.operands[2].value.toLongLong() == right.value.toString().toUcs4().size();
}

Sql comparison(const Expression& left, const QString& symbol, const Expression& right)
{
    if (left.operation == Operation::DaysSince)
        return dayComparison(left, symbol, right.value);
    if (isPrefixTest(left, symbol, right)) {
        const QString beyond =
            right.value.toString() + QStringView(QChar::fromUcs4(QChar::LastValidCodePoint)).toString();
        return term(left.operands[0]) + " between " + bound(right.value) + " and " + bound(beyond);
    }
    // A record without a status is one of those whose status is not the archived one.
    if (symbol == "<>" && left.column && !left.column->required && !right.value.isNull())
        return term(left) + " is distinct from " + term(right);
    return term(left) + Sql(symbol) + term(right);
}

const Lookup* lookupOf(const Expression& term)
{
    static const Relation& records = relationNamed(u"DocInpt");
    for (const Lookup* lookup : {&secretLookup, &periodLookup, &statusLookup, &classLookup}) {
        if (term.name == lookup->name && term.column == records.find(term.name))
            return lookup;
    }
    return nullptr;
}

/// The columns that order a relation's rows when nothing else does.
QStringList naturalOrder(const Relation& relation)
{
    QStringList names;
    for (const QStringView name : displayOrders) {
        if (relation.find(name))
            names.append(name.toString());
    }
    if (!relation.key.isEmpty())
        return names + relation.key;
    for (const Column& column : relation.columns)
        names.append(column.field.name);
    return names;
}

class Writer {
public:
    explicit Writer(const Spelling& spelling)
        : spelling_(spelling)
    {
    }

    Sql statement(const Statement& statement) const
    {
        const Query& query = statement.query;
        QList<Sql> columns;
        QList<Sql> values;
        for (const Assignment& assignment : statement.assignments) {
            columns.append(Sql(assignment.column->stored));
            values.append(statement.verb == Verb::Update ? columns.last() + "=" + bound(assignment.value)
                                                         : bound(assignment.value));
        }
        switch (statement.verb) {
        case Verb::Insert:
            return "insert into " + Sql(query.from.relation->name) + "(" + joined(columns, ",") + ") values("
                   + joined(values, ",") + ")";
        case Verb::Update: return "update " + tableOf(query.from) + " set " + joined(values, ",") + whereClause(query);
        case Verb::Delete: return "delete from " + tableOf(query.from) + whereClause(query);
        case Verb::Select: break;
        }
        return select(query, true);
    }

    Sql select(const Query& query, bool isResult) const
    {
        QList<Sql> items;
        for (const ResultItem& item : query.items) {
            const Column* column = item.term.column;
            const bool unsealed = isResult && query.isPlain() && column && column->secrecy == Secrecy::Sealed;
            items.append(unsealed ? storedColumn(item.term.source, *column) : term(item.term));
        }
        Sql text = Sql(QString(query.distinct ? "select distinct " : "select ")) + joined(items, ",") + " from "
                   + tableOf(query.from) + whereClause(query);

        QList<Sql> groups;
        std::ranges::transform(query.groups, std::back_inserter(groups), term);
        if (!groups.isEmpty())
            text += " group by " + joined(groups, ",");
        if (const Sql order = isResult || query.top ? sortKeys(query) : Sql(); !order.isEmpty())
            text += " order by " + order;
        if (query.top)
            text += " limit " + bound(*query.top);
        return text;
    }

private:
    Sql whereClause(const Query& query) const { return query.where ? " where " + condition(*query.where) : Sql(); }

    Sql sortKeys(const Query& query) const
    {
        // Walking the index of the order and fetching every row to test it is far slower than sorting what was found.
        const bool findsFirst = query.where && query.isPlain();
        QList<Sql> terms;
        QList<Sql> keys;
        const auto add = [&](const Sql& key, const Column* column, bool descending) {
            if (terms.contains(key))
                return;
            terms.append(key);
            QString direction = descending ? " desc" : "";
            if (!column || !column->required)
                direction += descending ? " nulls last" : " nulls first";
            keys.append((findsFirst ? phrase(spelling_.sortedLast, key) : key) + Sql(direction));
        };

        for (const SortKey& key : query.order)
            add(term(key.term), key.term.column, key.descending);
        if (query.distinct) {
            for (const ResultItem& item : query.items) {
                if (const Sql key = term(item.term); item.term.operation != Operation::Value && key.values().isEmpty())
                    add(key, item.term.column, false);
            }
        } else if (query.aggregated) {
            for (const Expression& group : query.groups)
                add(term(group), group.column, false);
        } else {
            for (const QString& name : naturalOrder(*query.from.relation)) {
                const Column* column = query.from.relation->find(name);
                add(columnOf(query.from.number, *column), column, false);
            }
        }
        return joined(keys, ",");
    }

    Sql condition(const Expression& expression) const
    {
        const std::vector<Expression>& operands = expression.operands;
        switch (expression.operation) {
        case Operation::Compare: return comparison(operands[0], expression.name, operands[1]);
        case Operation::Like: return like(operands[0], operands[1].value);
        case Operation::InList: return phrase(spelling_.isIn, term(operands[0]), QVariantList() << operands[1].value);
        case Operation::InQuery: return term(operands[0]) + " in (" + select(*expression.query, false) + ")";
        case Operation::Exists: return "exists (" + select(*expression.query, false) + ")";
        case Operation::IsNull: return term(operands[0]) + " is null";
        case Operation::Not: return "not (" + condition(operands[0]) + ")";
        case Operation::Or:
            if (spelling_.holdsAny)
                return anyHolds(operands);
            return chain(operands, Sql(" or "));
        default: return chain(operands, Sql(" and "));
        }
    }

    Sql like(const Expression& subject, const QVariant& pattern) const
    {
        // Matching the few names once spares looking one up for every record. Only a pattern that the empty name of
        // a record without a key does not match can go that way.
        const Lookup* lookup = lookupOf(subject);
        if (lookup && !pattern.toString().remove('%').remove(QChar::Null).isEmpty()) {
            const QString named = "(t%1.%2 is not null and t%1.%2 in (select %3 from %4 where ";
            return Sql(named.arg(QString::number(subject.source), lookup->key, lookup->tableKey, lookup->table))
                   + phrase(spelling_.like, Sql(QString(lookup->tableName)), {pattern}) + "))";
        }
        const Sql text = subject.type == FieldType::Text ? term(subject) : "cast(" + term(subject) + " as text)";
        if (const QString word = literalInside(pattern.toString()); !word.isEmpty())
            return phrase(spelling_.holds, text, {word});
        return phrase(spelling_.like, text, {pattern});
    }

    /// The text between the two "%" of a pattern that finds it anywhere, when the pattern has no other wildcard and
    /// no letter that has a case: then the text is found as it stands, which is far cheaper than matching a pattern.
    static QString literalInside(const QString& pattern)
    {
        if (pattern.size() < 3 || !pattern.startsWith('%') || !pattern.endsWith('%'))
            return {};
        const QStringView word = QStringView(pattern).sliced(1, pattern.size() - 2);
        const auto plain = [](QChar character) {
            return character != '%' && character != '_' && character != QChar::Null
                   && !(character.isLetter() && character.unicode() < 0x80);
        };
        return std::ranges::all_of(word, plain) ? word.toString() : QString();
    }

    /// The text that a "like" finds as it stands in a column that is never Null; none for any other condition.
    static QString heldWord(const Expression& condition)
    {
        if (condition.operation != Operation::Like)
            return {};
        const Expression& subject = condition.operands[0];
        if (lookupOf(subject) || subject.type != FieldType::Text || !subject.column || !subject.column->required)
            return {};
        return literalInside(condition.operands[1].value.toString());
    }

    /// Alternatives in which several columns are searched for one word: each word is looked for in all of them at
    /// once. The other alternatives stay as they are, and the order does not change what is found.
    Sql anyHolds(std::span<const Expression> links) const
    {
        constexpr qsizetype mostColumns = 100;
        QList<QString> words;
        QList<QList<Sql>> columns;
        std::vector<const Expression*> others;
        for (const Expression& link : links) {
            const QString word = heldWord(link);
            const qsizetype place = word.isEmpty() ? -1 : words.lastIndexOf(word);
            if (!word.isEmpty() && (place < 0 || columns[place].size() >= mostColumns)) {
                words.append(word);
                columns.append({term(link.operands[0])});
            } else if (place >= 0) {
                columns[place].append(term(link.operands[0]));
            } else {
                others.push_back(&link);
            }
        }
        if (words.isEmpty())
            return chain(links, Sql(" or "));
        QList<Sql> parts;
        for (qsizetype index = 0; index < words.size(); ++index) {
            const Sql list = joined(columns[index], Sql(","));
            parts.append(Sql::withValues(QString(spelling_.holdsAny).arg(list.text()),
                                         QVariantList{words[index]} + list.values()));
        }
        for (const Expression* other : others)
            parts.append(condition(*other));
        return parts.size() == 1 ? parts.first() : nested(parts, Sql(" or "));
    }

    Sql chain(std::span<const Expression> links, const Sql& word) const
    {
        QList<Sql> parts;
        for (const Expression& link : links)
            parts.append(condition(link));
        return nested(parts, word);
    }

    /// Long chains in steps, so that the engine's tree stays shallow.
    static Sql nested(const QList<Sql>& parts, const Sql& word)
    {
        if (parts.size() <= qsizetype(longestChain))
            return "(" + joined(parts, word) + ")";
        QList<Sql> steps;
        for (qsizetype first = 0; first < parts.size(); first += qsizetype(longestChain))
            steps.append(nested(parts.mid(first, qsizetype(longestChain)), word));
        return nested(steps, word);
    }

    const Spelling& spelling_;
};

} // namespace

Sql writeStatement(const Statement& statement, const Spelling& spelling)
{
    return Writer(spelling).statement(statement);
}

Sql writeSubSelect(const Query& query, const Spelling& spelling)
{
    return Writer(spelling).select(query, false);
}

} // namespace orvane::db
