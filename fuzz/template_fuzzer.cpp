// The report template reader on the bytes of a .rtm file. A template that loads is saved and loads again the same.

#include "fuzz/fuzz_input.h"
#include "platform/base/error.h"
#include "platform/printing/report/template_file.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvane;
    const QString path = fuzz::fileWith(fuzz::bytesOf(data, size), printing::templateExtension);
    printing::ReportTemplate loaded;
    try {
        loaded = printing::loadTemplate(path);
    } catch (const Error&) {
        return 0;
    }
    printing::saveTemplate(loaded, path);
    if (!(printing::loadTemplate(path) == loaded))
        std::abort(); // saving lost or changed something
    return 0;
}
