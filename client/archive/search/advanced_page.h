// The advanced search: five rows of field, operator and value, joined by "and" or "or".
#pragma once

#include "client/archive/search/search_fields.h"

#include <QWidget>

namespace orvane::client {

class AdvancedPage : public QWidget {
public:
    explicit AdvancedPage(QryType list);

    /// Offers the fields under their present captions, with none chosen.
    void fillFields();

    /// The complete rows in their order, without grouping: "and" binds before "or".
    Sql GetAdvSQL() const;

private:
    class Row;

    QryType list_;
    QList<Row*> rows_;
};

} // namespace orvane::client
