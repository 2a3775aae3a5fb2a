// The words, symbols and values of a statement's text, read one after the other.
#pragma once

#include "platform/dataset/sql.h"

#include <optional>

namespace orvane::db {

[[noreturn]] void refuseStatement(const QString& reason);

class Tokens {
public:
    /// Throws when the text holds what the dialect has no use for (a comment, a semicolon, a quoted name), or when
    /// its placeholders and values differ in number. The statement must outlive the object.
    explicit Tokens(const Sql& sql);

    /// Whether this word or symbol comes next, whatever its case.
    bool sees(const char* text) const;

    /// Passes the word or symbol when it comes next.
    bool take(const char* text);
    void expect(const char* text);

    /// A name is a word that the dialect does not reserve.
    std::optional<QString> takeName();
    QString expectName();

    /// A number, a text in quotes, null, or the value of a placeholder.
    std::optional<QVariant> takeValue();

    void expectEnd() const;
    [[noreturn]] void refuseNext() const;

private:
    enum class Kind { Word, Symbol, Value, End };

    struct Token {
        Kind kind = Kind::End;
        QStringView text = {};
        QVariant value = {};
    };

    static Token read(QStringView rest);
    const Token& next() const { return tokens_[position_]; }

    QList<Token> tokens_;
    qsizetype position_ = 0;
};

} // namespace orvane::db
