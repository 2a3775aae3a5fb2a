#include "database/dialect/tokens.h"

#include "platform/base/error.h"

#include <algorithm>

namespace orvane::db {
namespace {

constexpr qsizetype longestText = 2'000'000;

constexpr const char* reservedWords[] = {
    "and",    "as",     "asc",    "by",   "delete", "desc",   "distinct", "exists", "from", "group",
    "having", "in",     "insert", "into", "is",     "join",   "like",     "not",    "null", "or",
    "order",  "select", "set",    "top",  "union",  "update", "values",   "where",
};

constexpr QStringView symbols[] = {u"<>", u"<=", u">=", u"<", u">", u"=", u"(", u")", u",", u"*", u".", u"?"};

bool isDigitAt(QStringView text, qsizetype position)
{
    return position < text.size() && text[position] >= '0' && text[position] <= '9';
}

qsizetype endOfDigits(QStringView text, qsizetype position)
{
    while (isDigitAt(text, position))
        ++position;
    return position;
}

/// As in "-1.5E-05"; 0 when the text does not begin with a number.
qsizetype numberLength(QStringView text)
{
    const qsizetype sign = text.startsWith('-') ? 1 : 0;
    if (!isDigitAt(text, sign))
        return 0;
    qsizetype end = endOfDigits(text, sign);
    if (text.mid(end).startsWith('.') && isDigitAt(text, end + 1))
        end = endOfDigits(text, end + 1);
    if (text.mid(end).startsWith('e', Qt::CaseInsensitive)) {
        const qsizetype exponent = end + (text.mid(end + 1).startsWith('-') ? 2 : 1);
        if (isDigitAt(text, exponent))
            end = endOfDigits(text, exponent);
    }
    return end;
}

/// Up to and with the closing quote. Two quotes inside stand for one.
qsizetype quotedLength(QStringView text)
{
    qsizetype end = 0;
    while (text.mid(end).startsWith('\'')) {
        end = text.indexOf('\'', end + 1) + 1;
        if (end == 0)
            refuseStatement("引号没有结束");
    }
    return end;
}

qsizetype wordLength(QStringView text)
{
    const auto isPartOfWord = [](QChar character) { return character.isLetterOrNumber() || character == '_'; };
    return std::ranges::find_if_not(text, isPartOfWord) - text.begin();
}

} // namespace

void refuseStatement(const QString& reason)
{
    throw Error("不能执行的SQL语句：" + reason + "。");
}

Tokens::Tokens(const Sql& sql)
{
    if (sql.text().size() > longestText)
        refuseStatement("语句太长");

    qsizetype placeholders = 0;
    for (QStringView rest = QStringView(sql.text()).trimmed(); !rest.isEmpty();) {
        Token token = read(rest);
        if (token.text == u"?")
            token = {Kind::Value, token.text, sql.values().value(placeholders++)};
        rest = rest.mid(token.text.size()).trimmed();
        tokens_.append(token);
    }
    tokens_.append(Token());
    if (placeholders != sql.values().size())
        refuseStatement("参数的个数不符");
}

Tokens::Token Tokens::read(QStringView rest)
{
    if (const QStringView number = rest.first(numberLength(rest)); !number.isEmpty()) {
        bool isWhole = false;
        const qint64 whole = number.toLongLong(&isWhole);
        return {Kind::Value, number, isWhole ? QVariant(whole) : QVariant(number.toDouble())};
    }
    if (const QStringView quoted = rest.first(quotedLength(rest)); !quoted.isEmpty())
        return {Kind::Value, quoted, quoted.mid(1).chopped(1).toString().replace("''", "'")};
    if (const QStringView word = rest.first(wordLength(rest)); !word.isEmpty())
        return {Kind::Word, word};
    for (const QStringView symbol : symbols) {
        if (rest.startsWith(symbol))
            return {Kind::Symbol, symbol};
    }
    refuseStatement(QString("不能使用“%1”").arg(rest.left(2).trimmed()));
}

bool Tokens::sees(const char* text) const
{
    return next().kind != Kind::Value && next().text.compare(QLatin1StringView(text), Qt::CaseInsensitive) == 0;
}

bool Tokens::take(const char* text)
{
    if (!sees(text))
        return false;
    ++position_;
    return true;
}

void Tokens::expect(const char* text)
{
    if (!take(text))
        refuseNext();
}

std::optional<QString> Tokens::takeName()
{
    if (next().kind != Kind::Word || std::ranges::any_of(reservedWords, [&](const char* word) { return sees(word); }))
        return std::nullopt;
    return tokens_[position_++].text.toString();
}

QString Tokens::expectName()
{
    const std::optional<QString> name = takeName();
    if (!name)
        refuseNext();
    return *name;
}

std::optional<QVariant> Tokens::takeValue()
{
    if (next().kind == Kind::Value)
        return tokens_[position_++].value;
    return take("null") ? std::optional(QVariant()) : std::nullopt;
}

void Tokens::expectEnd() const
{
    if (next().kind != Kind::End)
        refuseNext();
}

void Tokens::refuseNext() const
{
    switch (next().kind) {
    case Kind::End: refuseStatement("语句不完整");
    case Kind::Value: refuseStatement("此处不能是一个值"); // not quoted: it may be a password
    default: refuseStatement(QString("此处不能使用“%1”").arg(next().text.left(60)));
    }
}

} // namespace orvane::db
