#include "client/core/files/retries.h"

#include "client/core/common/progress.h"

#include <QDeadlineTimer>
#include <QThread>

namespace orvane::client {

bool pauseBeforeRetry()
{
    const QDeadlineTimer pause(500);
    while (keepGoing()) {
        if (pause.hasExpired())
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace orvane::client
