// A statement's text through the parser, the resolver with a guard that narrows every query, and the writer. Each
// "?" is bound in turn to a number, a text, Null, a date and a list.

#include "database/dialect/parser.h"
#include "database/dialect/resolver.h"
#include "database/dialect/writer.h"
#include "database/guard.h"
#include "fuzz/fuzz_input.h"
#include "platform/base/error.h"

#include <QDate>

namespace {

using namespace orvane;

class NarrowingGuard : public db::Guard {
public:
    void check(const db::Statement&) const override {}
    Sql visibleRows(const db::Statement&, const db::Query& query) const override
    {
        return query.from.name.compare("Doc", Qt::CaseInsensitive) == 0 ? Sql("SecretID<=?", 1) : Sql();
    }
};

QVariantList valuesFor(const QString& text)
{
    const QVariant kinds[] = {7, "01.02", QVariant(), QDate(2005, 3, 7), QVariantList{1, "2"}};
    QVariantList values;
    for (qsizetype i = 0, n = text.count('?'); i < n; ++i)
        values << kinds[i % std::size(kinds)];
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static constexpr db::Spelling spelling{.like = "%1 like ?", .isIn = "%1 in ?", .sortedLast = "%1"};
    static const NarrowingGuard guard;
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    const Sql sql = Sql::withValues(text, valuesFor(text));
    for (const db::Guard* narrowing : {static_cast<const db::Guard*>(nullptr), static_cast<const db::Guard*>(&guard)}) {
        try {
            db::writeStatement(db::resolve(db::parseStatement(sql), narrowing), spelling);
        } catch (const Error&) {
        }
    }
    try {
        db::parseCondition(sql);
    } catch (const Error&) {
    }
    return 0;
}
