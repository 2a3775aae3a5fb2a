// The page of the printing window for thumbnail sheets.
#pragma once

#include "client/archive/printing/print_page.h"
#include "client/archive/printing/thumbnail_sheets.h"
#include "platform/widgets/controls.h"

namespace orvane::client {

class ThumbnailPage : public PrintPage {
public:
    explicit ThumbnailPage(ChosenRecords records);

    void leave() override { SaveToIniThumb(); }

private:
    SheetSettings settings() const;
    void ReadFromIniThumb();
    void SaveToIniThumb() const;
    void ComboBoxSizeChange();
    void RadioDirClick();
    void BtnPrnThumbClick();

    ChosenRecords records_;
    QComboBox* const ComboBoxSize;
    QLineEdit* const EditWidth;
    QLineEdit* const EditLength;
    QLineEdit* const EditLR;
    QLineEdit* const EditTB;
    QComboBox* const ComboBoxRow;
    QComboBox* const ComboBoxCol;
    QRadioButton* const rdLandscape;
    QRadioButton* const rdPortrait;
    QLabel* const PanelDir; ///< a sample page in the orientation chosen
    QCheckBox* const cbTitle;
};

} // namespace orvane::client
