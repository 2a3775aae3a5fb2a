// The pages of the basic search: one control for each column, for records, volumes or groups.
#pragma once

#include "platform/dataset/sql.h"
#include "platform/widgets/layouts.h"

class QLineEdit;

namespace orvane {
class DataComboBox;
}

namespace orvane::client {

class SearchFrame : public QWidget {
public:
    /// What all filled controls say together. A date that is none is wiped and left out.
    Sql GetBaseSQL() const;

protected:
    // Each makes a control and notes its condition.

    /// The column contains the text.
    QLineEdit* textEdit(const QString& name, const QString& column);
    DataComboBox* codeCombo(const QString& name, const QString& column, const QString& table, const QString& orderBy);
    /// The column lies in the typed year, month or day.
    QLineEdit* dateEdit(const QString& name, const QString& column);
    /// A text that is no class ends the search with a warning.
    DataComboBox* classCombo(const std::function<Sql(const QString& code, const QString& text)>& condition);

    void arrange(const std::vector<ui::FormEntry>& entries);

private:
    QList<std::function<Sql()>> conditions_;
};

class TfrmQryDoc : public SearchFrame {
public:
    TfrmQryDoc();
};

class TfrmQryDocm : public SearchFrame {
public:
    TfrmQryDocm();
};

class TfrmQryGrp : public SearchFrame {
public:
    TfrmQryGrp();
};

} // namespace orvane::client
