// The words for the columns of records, volumes and groups. An archive may rename its record fields and switch them
// off.
#pragma once

#include "platform/base/event.h"

class QLabel;
class QWidget;

namespace orvane {
class DataGrid;
}

namespace orvane::client {

struct rPhotoItem {
    QString SurName; ///< the column
    QString DisName; ///< its caption
    bool IsUsed = false;
};

using Captions = QList<rPhotoItem>;

/// The record fields, in the archive's order. Only `ChgCommDisName` writes it.
inline Captions FieldCaptions;
extern const Captions DocmFieldCaptions;
extern const Captions GrpFieldCaptions;

/// Loads `FieldCaptions` and raises `fieldCaptionsChanged`. A failure is shown and leaves the catalogue empty.
void ChgCommDisName();

/// For the windows that relabel themselves while they are open.
inline Event<> fieldCaptionsChanged;

/// Names are compared exactly, and the first entry wins. Without one these give "" or false.
QString GetDisName(const Captions& entries, const QString& SurName);
QString GetSurName(const Captions& entries, const QString& DisName);
bool GetFieldIsUsed(const Captions& entries, const QString& SurName);

/// A label that names a record field. It keeps `designedText` until it is relabelled, and where the catalogue lacks
/// the field.
QLabel* fieldLabel(const QString& SurName, const QString& designedText);
/// Marks an editor that `SetPanelFldCaptions` enables only while its field is in use.
void markOptionalField(QWidget* editor, const QString& SurName);

/// Relabels the grid's columns that show a record field.
void SetGridFldTitles(DataGrid& grid);
/// Relabels every `fieldLabel` inside the window or frame.
void SetFormFldCaptions(const QWidget& form);
/// The same, and enables or disables the marked editors.
void SetPanelFldCaptions(const QWidget& panel);

} // namespace orvane::client
