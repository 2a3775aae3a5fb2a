// The EXIF parser and formatter on the bytes of a .jpg file.

#include "fuzz/fuzz_input.h"
#include "imagemeta/stored_exif.h"
#include "platform/base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvane;
    try {
        imagemeta::storedExifOfJpegFile(fuzz::fileWith(fuzz::bytesOf(data, size), ".jpg"));
    } catch (const Error&) {
        // A file that ends within its headers is refused.
    }
    return 0;
}
