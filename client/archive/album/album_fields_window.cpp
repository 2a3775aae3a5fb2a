#include "client/archive/album/album_fields_window.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/data_routines.h"

namespace orvane::client {

TFormPhotoBookFld::TFormPhotoBookFld()
    : Form("FormPhotoBookFld", "设置电子相册的输出字段", {380, 440})
    , fields_(lookUpAll("select * from DocPhotoBookFld order by ID"))
    , lb1(new CheckList("lb1", 2))
{
    for (const Record& field : fields_)
        lb1->addEntry(GetDisName(FieldCaptions, field.text("SurName")), field.flag("IsUsed"));
    setLayout(ui::column(
        {"选择输出字段：", ui::grow(lb1),
         ui::buttonRow({okButton("OKBtn", {this, &TFormPhotoBookFld::OKBtnClick}), cancelButton("CancelBtn")})}));
}

void TFormPhotoBookFld::OKBtnClick()
{
    QList<Sql> changes;
    for (int row = 0; row < fields_.size(); ++row) {
        if (const bool used = lb1->isChecked(row); used != fields_[row].flag("IsUsed"))
            changes << Sql("update DocPhotoBookFld set IsUsed=? where SurName=?", used, fields_[row].text("SurName"));
    }
    if (changes.isEmpty() || ExecSQLCmd(changes))
        accept();
}

} // namespace orvane::client
