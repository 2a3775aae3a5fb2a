// The data module: the connection, and the datasets through which the windows read and edit the archive.
#pragma once

#include "client/core/connection/connection.h"
#include "client/core/data/node_rec.h"
#include "client/core/data/paging.h"

namespace orvane::client {

/// It knows no window. It gives new records, attachments, metadata rows, volumes, groups and group documents their
/// keys and defaults, and saves what hangs on a row before that row is left. A window that follows a dataset, or
/// fills the new rows of `ClientDS4` and `ClientDS7`, connects to its events and so runs after the handlers here.
class Tdm : public QObject {
public:
    /// There is one at a time, which `dm()` gives.
    Tdm();
    ~Tdm() override;

    TSecDComConnection DComCont;

    ClientDataSet ClientDS1{"ClientDS1", &DComCont, "pd1"};           ///< the record list
    ClientDataSet ClientDS2{"ClientDS2", &DComCont, "pd2"};           ///< the attachments of the current record
    ClientDataSet ClientDS3{"ClientDS3", &DComCont, "pd2"};           ///< users, or applicants for downloads
    ClientDataSet ClientDS4{"ClientDS4", &DComCont, "pd2"};           ///< the table of the open dialog
    ClientDataSet ClientDS5{"ClientDS5", &DComCont, "pdCmd"};         ///< commands, key words and captions
    ClientDataSet ClientDS7{"ClientDS7", &DComCont, "pd2"};           ///< the rows of the one-user editor
    ClientDataSet ClientDSDocm{"ClientDSDocm", &DComCont, "pd2"};     ///< the volume list
    ClientDataSet ClientDSExif{"ClientDSExif", &DComCont, "pd4"};     ///< the metadata of the current record
    ClientDataSet ClientDSGrp{"ClientDSGrp", &DComCont, "pd4"};       ///< the photo-group list
    ClientDataSet ClientDSGrpDoc{"ClientDSGrpDoc", &DComCont, "pd4"}; ///< the documents of the current group
    ClientDataSet ClientDSPrn{"ClientDSPrn", &DComCont, "pd4"};       ///< the rows of a print job
    ClientDataSet ClientDSProcedure{"ClientDSProcedure", &DComCont, "pdProcedure"}; ///< statistics

    TClientDS GlobalClientDS{ClientDS1};

    // What new rows take their defaults from.
    TNodeRec selectedNode;      ///< of the document tree, which keeps it up to date
    qint64 FDocedStatusID = -1; ///< the key of the archived status
    bool IsDupRec = false;      ///< the new record is a copy, and takes nothing from the tree

    IVideoClass& AppServer() { return DComCont.AppServer(); }

    /// A new key of the table.
    qint64 GetID(const QString& table);

    /// The name of a class with its code; empty for a code that no class has.
    QString GetClassName(const QString& classCode);

    /// Sends the pending edits of metadata, attachments, records, volumes, groups and group documents before they
    /// would be lost. After a failure the user chooses between discarding them and staying, which throws `Abort`.
    void SaveAllData();

    /// The same for a save command: a failure is shown, the edits stay pending, and the result is false.
    bool applyAllData();

private:
    QList<ClientDataSet*> editableDataSets();
    void sendParentFirst(ClientDataSet& children, ClientDataSet& parents);

    void ClientDS1NewRecord();
    void takeNodeDefaults();
    void ClientDS2NewRecord();
    void ClientDSExifNewRecord();
    void ClientDSDocmNewRecord();
    void ClientDSGrpNewRecord();
    void ClientDSGrpDocNewRecord();
};

Tdm& dm();

} // namespace orvane::client
