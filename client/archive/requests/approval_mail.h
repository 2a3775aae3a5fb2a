// The mail that answers an applicant's download requests.
#pragma once

#include "platform/dataset/record.h"

namespace orvane::client {

/// Sends one line for each request, with a link to the file of each that is granted. Returns once the mail server has
/// accepted the mail, and throws otherwise.
void SendEmail(qint64 applicant, const QList<Record>& requests);

} // namespace orvane::client
