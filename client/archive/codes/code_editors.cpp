#include "client/archive/codes/code_editors.h"

#include "client/archive/codes/class_editor.h"
#include "client/archive/codes/code_table_editor.h"
#include "client/core/common/text_helpers.h"
#include "client/core/main_window/main_window.h"

namespace orvane::client {

void attachCodeEditors(TFormMain& main)
{
    const MainCommands& commands = main.commands();
    commands.attach("ItemPhotoClass", [&main] {
        TFormDocClass editor("P");
        editor.showModal();
        if (editor.hasSaved())
            main.tree().refillClasses();
    });
    for (const CodeTable& table : codeTables()) {
        const QString caption = CutAtBracket(commands.action(table.menuItem)->text());
        commands.attach(table.menuItem, [&table, caption] { TFormCode(table, caption).showModal(); });
    }
}

} // namespace orvane::client
