// The shared list of key words (table `DocKeys`), from which the key words of records are composed. It grows by the
// words that records are given, and users pick words from it or keep it in the window `TFormDocKey`.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormMain;

/// The words of a text: the pieces between blanks, commas, ideographic spaces, full-width commas and ideographic
/// commas, trimmed, without empty ones and each once.
QStringList keyWordsOf(const QString& Text);

/// Adds the words of the text that the list does not hold yet. What fails is shown, and the other words are added.
void AddKeyWords(const QString& Text);

/// Lets the user pick words from the list, and gives them separated by blanks: those that `present` does not
/// contain already, not even as part of a longer word. Empty when nothing was picked. Changes made to the list in
/// the window are kept also when the user cancels.
QString SelectKeyWords(const QString& present);

/// The menu command that keeps the list.
void attachKeyWords(TFormMain& main);

/// The list in a grid on `ClientDS5`, which the caller has opened. Closing the window sends the changes made in it.
class TFormDocKey : public Form {
public:
    enum class Use { Pick, Keep };
    explicit TFormDocKey(Use use);
    ~TFormDocKey() override;

    /// The words of the selected rows, or of the current row when none is selected, in the order of the list.
    QStringList chosenWords() const;

private:
    void InstBtnClick();
    void DeleBtnClick();
    bool FormCloseQuery() override;

    ClientDataSet& keys_;
    DataGrid* DBGrid1;
};

} // namespace orvane::client
