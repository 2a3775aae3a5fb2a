#include "client/archive/queries/query_commands.h"

#include "client/archive/queries/log_windows.h"
#include "client/archive/queries/statistics_window.h"
#include "client/core/main_window/main_window.h"

namespace orvane::client {

void attachQueryWindows(TFormMain& main)
{
    main.commands().attach("ItemStatic", [] { TFormDocStatic().showModal(); });
    main.commands().attach("ItemStatusChgQry", [] { TFormDocStatusQry().showModal(); });
    main.commands().attach("ItemDownLoadQry", [] { TFormDownLoadQry().showModal(); });
    main.commands().attach("ItemSysUseQuery", [] { TFormUserSysRec().showModal(); });
}

} // namespace orvane::client
