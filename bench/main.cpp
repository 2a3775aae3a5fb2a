// Usage: bench NAME [ARGUMENT...]
// Runs one benchmark of the client against a server of its own, and prints what it measured as key=value lines.

#include "bench/client/archive/benchmarks.h"
#include "bench/client/core/benchmarks.h"
#include "bench/server/benchmarks.h"
#include "platform/base/error.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

namespace {

struct Benchmark {
    const char* name;
    void (*run)();
};

constexpr Benchmark benchmarks[] = {
    {"list", orvane::bench::recordList},       {"import", orvane::bench::photoImport},
    {"thumbnails", orvane::bench::thumbnails}, {"export", orvane::bench::exports},
    {"search", orvane::bench::searches},       {"print", orvane::bench::printing},
    {"crash", orvane::bench::crashes},         {"load", orvane::bench::officeLoad},
};

} // namespace

int main(int argc, char** argv)
{
    const Benchmark* chosen = nullptr;
    for (const Benchmark& benchmark : benchmarks) {
        if (argc >= 2 && argv[1] == std::string_view(benchmark.name))
            chosen = &benchmark;
    }
    if (!chosen) {
        std::cerr << "Usage: bench NAME, where NAME is one of:";
        for (const Benchmark& benchmark : benchmarks)
            std::cerr << ' ' << benchmark.name;
        std::cerr << '\n';
        return 2;
    }

    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home; // unless the archive is to be kept
    if (qEnvironmentVariableIsEmpty("ORVANE_HOME"))
        qputenv("ORVANE_HOME", home.path().toUtf8());
    const QApplication application(argc, argv);
    try {
        chosen->run();
    } catch (const std::exception& failure) {
        std::cerr << chosen->name << ": " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
