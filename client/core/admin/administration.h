// The commands with which users, rights, paths, hosts and the operator's options are kept.
#pragma once

namespace orvane::client {

class TFormMain;

void attachAdministration(TFormMain& main);

} // namespace orvane::client
