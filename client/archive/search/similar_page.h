// The page of the similar-image search, on which the sample is chosen, and the notice that a search has ended.
#pragma once

#include "platform/widgets/form.h"

namespace orvane {
class ImageView;
}

namespace orvane::client {

class ImagePane;
class SimilarSearch;

class SimilarPage : public QWidget {
public:
    SimilarPage(SimilarSearch& search, const ImagePane& currentImage);

    void find(bool withinList);
    /// How many records a result lists.
    int wanted() const { return ImgNum->value(); }

private:
    void btnImgReadClick();

    SimilarSearch& search_;
    const ImagePane& currentImage_;

    ImageView* ImgSour;
    QRadioButton* rd1 = ui::radioButton("rd1", "当前记录图像", true);
    QSpinBox* ImgNum = ui::spinBox("ImgNum", 1, 100, 20);
};

/// Offers the result of a search that ended while the search window was hidden.
class TFormImgRetrieval : public Form {
public:
    TFormImgRetrieval();
};

} // namespace orvane::client
