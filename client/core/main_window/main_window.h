// The main window: a floor plan that composes the tree, the three lists and the panes of the current record.
//
//     +---------+-------------+---------------------+
//     | DocTree | PanelDoc    | PanelFile           |
//     |         | groups,     | records             |
//     |         | volumes     |                     |
//     |         +-------------+-----+---------------+
//     |         | pcAttrib          | PanelBotRight |
//     |         | files, metadata   | image         |
//     +---------+-------------------+---------------+
#pragma once

#include "client/core/image/image_pane.h"
#include "client/core/import/photo_import.h"
#include "client/core/lists/binding_lists.h"
#include "client/core/lists/record_list.h"
#include "client/core/main_window/main_commands.h"
#include "client/core/main_window/status_line.h"
#include "client/core/tree/document_tree.h"

#include <QMainWindow>

class QTabWidget;

namespace orvane::client {

class DetailList;

/// Made after the login, and gone before the data module. A modeless window takes it as its parent: it is then
/// released, without being asked, when the main window closes, and may use all of it until then.
class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    TFormMain();
    ~TFormMain() override;

    const MainCommands& commands() const { return commands_; }
    DocumentTree& tree() const { return *DocTree; }
    RecordList& records() const { return *records_; }
    VolumeList& volumes() const { return *volumes_; }
    GroupList& groups() const { return *groups_; }
    ArchiveList& list(QryType type) const;
    StatusLine& statusLine() const { return *statusLine_; }
    ImagePane& imagePane() const { return *imagePane_; }
    PhotoImport& photoImport() const { return *photoImport_; }

private:
    void closeEvent(QCloseEvent* event) override;

    void makePanes();
    void layOut();
    void DocTreeChange(const TNodeRec& node);
    void pcDocmGrpChange();
    void showPageOf(const ArchiveList& list);
    void saveLayout();
    void releaseForms();

    const MainCommands commands_;
    DocumentTree* DocTree = nullptr;
    RecordList* records_ = nullptr;
    VolumeList* volumes_ = nullptr;
    GroupList* groups_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    DetailList* attachments_ = nullptr;
    DetailList* metadata_ = nullptr;
    ImagePane* imagePane_ = nullptr;
    PhotoImport* photoImport_ = nullptr;
    QTabWidget* pcDocmGrp = nullptr;
    QWidget* PanelDoc = nullptr;
};

} // namespace orvane::client
