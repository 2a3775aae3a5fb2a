#include "client/archive/archive_windows.h"

#include "client/archive/album/album_commands.h"
#include "client/archive/batch/batch_editing.h"
#include "client/archive/codes/code_editors.h"
#include "client/archive/entry/record_entry_window.h"
#include "client/archive/image_editor/image_editor_window.h"
#include "client/archive/printing/print_commands.h"
#include "client/archive/queries/query_commands.h"
#include "client/archive/records/key_words.h"
#include "client/archive/requests/requests_window.h"
#include "client/archive/search/search_window.h"

namespace orvane::client {

// Each feature folder has one function that attaches its commands.
void attachArchiveWindows(TFormMain& main)
{
    attachAlbum(main);
    attachBatchEditing(main);
    attachCodeEditors(main);
    attachDownloadRequests(main);
    attachEntryWindows(main);
    attachImageEditor(main);
    attachPrinting(main);
    attachKeyWords(main);
    attachQueryWindows(main);
    attachSearch(main);
}

} // namespace orvane::client
