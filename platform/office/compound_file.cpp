#include "platform/office/compound_file.h"

#include "platform/base/error.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <memory>

namespace orvane::office {

QByteArray compoundFile(const char* streamName, const QByteArray& content)
{
    using Output = std::unique_ptr<GsfOutput, decltype(&g_object_unref)>;
    const Output memory(gsf_output_memory_new(), g_object_unref);
    const Output container(GSF_OUTPUT(gsf_outfile_msole_new(memory.get())), g_object_unref);
    const Output stream(gsf_outfile_new_child(GSF_OUTFILE(container.get()), streamName, false), g_object_unref);

    const bool written = gsf_output_write(stream.get(), content.size(), reinterpret_cast<const guint8*>(content.data()))
                         && gsf_output_close(stream.get()) && gsf_output_close(container.get());
    if (!written)
        throw Error("创建Excel文档失败！");
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            gsf_output_size(memory.get())};
}

} // namespace orvane::office
