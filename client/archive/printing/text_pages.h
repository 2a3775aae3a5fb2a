// The two pages of the printing window that print text onto forms: the volume catalogue and the album captions.
#pragma once

#include "client/archive/printing/print_page.h"

class QCheckBox;
class QLineEdit;

namespace orvane::client {

class MarginEdit;

class CataloguePage : public PrintPage {
public:
    explicit CataloguePage(const QString& DocmNo);

private:
    void VolPrnClick();

    QLineEdit* const edDocmNo;
    MarginEdit* const EditVolTop;
    MarginEdit* const EditVolFrontLeft;
    MarginEdit* const EditVolBackLeft;
    QCheckBox* const CheckPage; ///< the next page is a front page
    QCheckBox* const CheckTable;
};

class AlbumPage : public PrintPage {
public:
    explicit AlbumPage(ChosenRecords records);

private:
    void BtnPhotoVolClick();

    ChosenRecords records_;
    MarginEdit* const EditPhotoTop;
    MarginEdit* const EditPhotoFrontLeft;
};

} // namespace orvane::client
