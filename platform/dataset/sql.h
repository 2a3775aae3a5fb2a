// A statement or condition as it travels to the server: a text with a "?" for every value, and the values.
#pragma once

#include <QString>
#include <QVariantList>

namespace orvane {

/// Only names and key words that the program itself knows belong in the text. Whatever a user typed or the archive
/// holds is a value. A value that is a list stands for all of its elements, as in "DocID in (?)".
class Sql {
public:
    Sql() = default;

    /// A literal needs no ceremony.
    template<std::size_t Size>
    Sql(const char (&text)[Size])
        : text_(QString::fromUtf8(text))
    {
    }

    template<typename... Values>
    explicit Sql(QString text, const Values&... values)
        : text_(std::move(text))
    {
        (values_.append(QVariant(values)), ...);
    }

    static Sql withValues(QString text, QVariantList values);

    const QString& text() const { return text_; }
    const QVariantList& values() const { return values_; }
    bool isEmpty() const { return text_.isEmpty(); }

    Sql& operator+=(const Sql& more);
    friend Sql operator+(Sql first, const Sql& second) { return first += second; }
    friend bool operator==(const Sql&, const Sql&) = default;

private:
    QString text_;
    QVariantList values_;
};

/// The conditions that are not empty, each in parentheses, joined by "and" or by "or".
Sql allOf(const QList<Sql>& conditions);
Sql anyOf(const QList<Sql>& conditions);

/// " where " and the condition; nothing for an empty condition.
Sql where(const Sql& condition);

Sql equals(const QString& column, const QVariant& value);

/// The column holds the text somewhere, with % and _ as wildcards. An empty text gives no condition.
Sql contains(const QString& column, const QString& text);

/// The column is one of the values. No row meets the condition when there are none.
Sql isIn(const QString& column, const QVariantList& values);

} // namespace orvane
