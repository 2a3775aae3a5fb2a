// The commands that open the editors of the class tree and of the code tables.
#pragma once

namespace orvane::client {

class TFormMain;

void attachCodeEditors(TFormMain& main);

} // namespace orvane::client
