// The content of a frame, as a call and as an answer. What decodes is encoded again.

#include "fuzz/fuzz_input.h"
#include "platform/base/error.h"
#include "platform/rpc/frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvane;
    const QByteArray content = fuzz::bytesOf(data, size);
    try {
        rpc::frameOf(rpc::callIn(content));
    } catch (const Error&) {
    }
    try {
        rpc::frameOf(rpc::answerIn(content));
    } catch (const Error&) {
    }
    return 0;
}
