// The built-in image editor: the image of the current attachment row, edited and stored in place of its file.
#pragma once

#include "client/archive/image_editor/editor_rules.h"
#include "platform/widgets/form.h"

class QComboBox;
class QMenuBar;
class QProgressBar;
class QStatusBar;

namespace orvane {
class ImageView;
}

namespace orvane::client {

class TFormMain;

/// Works on the current row of the attachment list, and follows it when its navigator moves.
class TfImgMain : public Form {
public:
    explicit TfImgMain(QWidget* parent = nullptr);

    /// Opens a stored image; an empty name or a file that is no image gives an empty view.
    void OpenImgFile(const QString& storedName);
    /// Asks to save a changed image. False keeps the editor where it is: cancelled, or the save failed.
    bool ConfirSaveFile();
    /// Scans into the view and stores the scan at once; asks first when the row has a file.
    void Acquire1Click();
    /// The same without asking: the user has agreed to replace the row's file already.
    void acquireAndSave();
    /// Stores the image as the row's file. A failure is shown and gives false.
    bool FileSaveItemClick();

    ImageView& view() const { return *ImageEnView1; }
    bool isModified() const { return modified_; }

protected:
    bool FormCloseQuery() override;
    bool event(QEvent* event) override;

private:
    using Edit = std::function<imaging::Image(const imaging::Image&, const imaging::Progress&)>;
    /// One of the preview dialogs: nothing when it is cancelled.
    using Dialog =
        std::function<std::optional<imaging::Image>(const imaging::Image&, QWidget*, const imaging::Progress&)>;

    QMenuBar* makeMenus();
    void makePopupMenu();
    QWidget* makeSpeedPanel();
    QAction* command(const QString& name, const QString& caption, Command handler, const QString& icon = {},
                     const QString& shortcut = {}, const QString& hint = {});

    void UpdateMenuItems();
    void SetMenuItem();
    void showZoom();
    imaging::Progress ImgProcProgress();

    /// Saves an undo step and shows the result.
    void edit(const Edit& operation);
    void editInDialog(const Dialog& dialog);
    void showEdited(const imaging::Image& image);
    void ReOpenCurImageFile();

    void FileOpenItemClick();
    void FileSaveAsItemClick();
    void LoadImgFileItemClick();
    void Print1Click();
    void Rotate1Click();
    void Resize1Click();
    void ConverttoBW1Click();
    void Crop1Click();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void Undo1Click();
    void BtnRemoveRedEyesClick();
    void SpeedButton11Click();
    void SpeedButton5Click();
    void ComboBox1Change(const QString& text);
    void ImageEnView1Zoom(double percent);

    ImageView* const ImageEnView1;
    QComboBox* const ComboBox1;
    QProgressBar* const ProgressBar1;
    QStatusBar* const StatusBar;
    UndoList undo_;
    QString currentFile_; ///< the row's file as it was opened or stored; empty for a new image
    bool modified_ = false;
};

/// Answers the image pane's edit and capture commands.
void attachImageEditor(TFormMain& main);

} // namespace orvane::client
