#include "client/archive/album/album_commands.h"

#include "client/archive/album/album_fields_window.h"
#include "client/archive/album/album_history_window.h"
#include "client/archive/album/photo_book_folder.h"
#include "client/core/exports/export_commands.h"
#include "client/core/main_window/main_window.h"

namespace orvane::client {

void attachAlbum(TFormMain& main)
{
    const MainCommands& commands = main.commands();
    commands.attach("ItemAlbumDoc", [&records = main.records(), FOutPath = std::make_shared<QString>()] {
        if (prepareFileOutput(records))
            exportAlbum(records.grid(), PhotoBookFolder::Rows::Records, *FOutPath);
    });
    commands.attach("ItemPhotoBookQry", [] { TFormPhotoBookQry().showModal(); });
    commands.attach("ItemPhotoBookFld", [] { TFormPhotoBookFld().showModal(); });
}

} // namespace orvane::client
