#include "client/archive/records/key_words.h"

#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

#include <QRegularExpression>

namespace orvane::client {
namespace {

const Sql allKeyWords("select Name from DocKeys");

bool isKnown(const QString& word)
{
    return anyRow("DocKeys", equals("Name", word));
}

void addKeyWord(const QString& word)
{
    if (isKnown(word))
        return;
    try {
        dm().ClientDS5.execute({Sql("insert into DocKeys(Name) values(?)", word)});
    } catch (const Error&) {
        if (!isKnown(word)) // else another user added it meanwhile
            throw;
    }
}

} // namespace

QStringList keyWordsOf(const QString& Text)
{
    static const QRegularExpression separators(QString::fromUtf16(u"[ ,\u3000\uFF0C\u3001]"));
    QStringList words;
    for (const QString& piece : Text.split(separators)) {
        if (const QString word = piece.trimmed(); !word.isEmpty() && !words.contains(word))
            words << word;
    }
    return words;
}

void AddKeyWords(const QString& Text)
{
    for (const QString& word : keyWordsOf(Text))
        runCommand([&] { addKeyWord(word); });
}

QString SelectKeyWords(const QString& present)
{
    ClientDataSet& keys = dm().ClientDS5;
    if (!OpenSQL(keys, allKeyWords))
        return {};
    if (keys.isEmpty()) {
        keys.close();
        prompts::information("主题词库中无信息。\r\n使用菜单“设置”->“档案信息”->“主题词”添加主题词表。");
        return {};
    }

    TFormDocKey picker(TFormDocKey::Use::Pick);
    if (!picker.showModal())
        return {};
    QStringList picked;
    for (const QString& word : picker.chosenWords()) {
        if (!present.contains(word))
            picked << word;
    }
    return picked.join(' ');
}

void attachKeyWords(TFormMain& main)
{
    main.commands().attach("ItemDocKey", [] {
        if (OpenSQL(dm().ClientDS5, allKeyWords))
            TFormDocKey(TFormDocKey::Use::Keep).showModal();
    });
}

TFormDocKey::TFormDocKey(Use use)
    : Form("FormDocKey", "主题词表", {300, 476})
    , keys_(dm().ClientDS5)
    , DBGrid1(new DataGrid("DBGrid1", keys_, {{"Name", "主题词", 271}},
                           {.editable = true, .canAppend = true, .multiSelect = true, .autoFit = true}))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ui::hinted(DBGrid1, "按Shift或Ctrl键多重选择");
    auto* InstBtn = ui::hinted(ui::button("InstBtn", "添加", {this, &TFormDocKey::InstBtnClick}), "添加主题词");
    auto* DeleBtn = ui::hinted(ui::button("DeleBtn", "删除", {this, &TFormDocKey::DeleBtnClick}), "删除主题词");
    QPushButton* BtnCancel = cancelButton();
    BtnCancel->setVisible(use == Use::Pick);
    setLayout(ui::column({ui::grow(ui::chinese(DBGrid1)), ui::buttonRow({okButton(), BtnCancel}, {InstBtn, DeleBtn})}));
    SetFormIme(this);
    connect(DBGrid1, &DataGrid::deleteRequested, DeleBtn, &QPushButton::click);
}

TFormDocKey::~TFormDocKey()
{
    keys_.close();
}

QStringList TFormDocKey::chosenWords() const
{
    QStringList words;
    for (const RowId row : DBGrid1->selectedOrCurrentRows()) {
        if (keys_.positionOf(row) < 0) // discarded when the window closed
            continue;
        if (const QString word = keys_.record(row).text("Name").trimmed(); !word.isEmpty())
            words << word;
    }
    return words;
}

void TFormDocKey::InstBtnClick()
{
    keys_.append();
    DBGrid1->focusColumn();
}

void TFormDocKey::DeleBtnClick()
{
    keys_.post();
    if (keys_.isEmpty())
        return;
    if (!prompts::confirm("确认删除主题词“" + keys_.text("Name") + "”？"))
        return;
    keys_.remove();
    DBGrid1->clearSelection();
}

bool TFormDocKey::FormCloseQuery()
{
    dropBlankNewRows(keys_, "Name");
    saveOrDiscard(keys_);
    return true;
}

} // namespace orvane::client
