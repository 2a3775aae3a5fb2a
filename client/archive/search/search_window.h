// The search window, for the list of records, of volumes or of groups.
#pragma once

#include "client/core/common/globals.h"
#include "platform/dataset/sql.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class AdvancedPage;
class SearchFrame;
class SimilarPage;
class SimilarSearch;
class TFormMain;

void attachSearch(TFormMain& main);

/// Closing only hides it, so that it comes back with its entries and its last condition.
class TFormQryTitle : public Form {
public:
    TFormQryTitle(TFormMain& main, QryType list, const QString& caption, SimilarSearch& similarSearch);

    QryType list() const { return FQryType; }

private:
    void SetFldNameShowDoc();
    void FindBtnClick();
    Sql GetQryAll();
    void offerSimilarResult();

    TFormMain& main_;
    QryType FQryType;
    SimilarSearch& similarSearch_;
    Sql FLastWhere;

    SearchFrame* frame_;
    AdvancedPage* PanelAdvance;
    SimilarPage* similarPage_;
    QTabWidget* PageControlQry = nullptr;
    QLineEdit* edRand = ui::lineEdit("edRand");
    QCheckBox* ckSecond = ui::checkBox("ckSecond", "二次检索");
    QLabel* lbRecNum = ui::label("lbRecNum", {}, Qt::blue);
};

} // namespace orvane::client
