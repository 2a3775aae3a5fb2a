#include "client/archive/printing/print_images.h"

#include "client/core/common/data_routines.h"
#include "client/core/files/stored_images.h"
#include "platform/printing/marks.h"

namespace orvane::client {

QImage printImageOf(const Record& record, QSizeF frame)
{
    const Record file =
        lookUp(Sql("select PhotoFile from DocAttrib where DocID=? order by IsDefault,ID", record.value("DocID")));
    const QSize reducedFor = frame.isValid() ? printing::Picture::pixelsFor(frame) : QSize();
    return LoadServerImage(file.text("PhotoFile").trimmed(), reducedFor).value_or(imaging::Image()).pixels;
}

} // namespace orvane::client
