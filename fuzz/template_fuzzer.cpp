// The report template reader on the bytes of a .rtm file. A template that loads is saved, and what is saved loads
// and saves again to the same bytes. (Lengths are saved to a thousandth of a millimetre.)

#include "fuzz/fuzz_input.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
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
    const QByteArray saved = readFile(path);
    printing::saveTemplate(printing::loadTemplate(path), path);
    if (const QByteArray again = readFile(path); again != saved) {
        qCritical("Saved once:\n%s\nSaved again:\n%s", saved.constData(), again.constData());
        std::abort(); // saving lost or changed something
    }
    return 0;
}
