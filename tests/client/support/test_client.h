// The client as its program runs it, inside the process of a test or a benchmark.
#pragma once

#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "tests/support/ui.h"

namespace orvane::test {

using client::dm;

class TestClient {
public:
    /// Logs in through the dialog and shows the main window, with all commands attached. Throws when it is refused.
    TestClient(ScriptedUser& user, const QString& address, const QString& loginName, const QString& password);

    client::TFormMain& main() const { return *main_; }

private:
    client::Tdm dataModule_;
    std::unique_ptr<client::TFormMain> main_;
};

} // namespace orvane::test
