// The files that a long operation could not handle, and the text file that tells the user of them.
#pragma once

#include <QStringList>

namespace orvane::client {

class FailureList {
public:
    void add(const QString& fileName, const QString& reason);

    /// "a.jpg...打开源文件失败"
    const QStringList& lines() const { return lines_; }

    /// Unless there is no failure: writes the list into the folder "ErrorMsg", and opens it when the user says yes to
    /// `MsgStrs2::viewUploadLog` or `viewDownloadLog`. A list that cannot be written is thrown with its first lines.
    void offer(const QString& question) const;

private:
    QString write() const;

    QStringList lines_;
};

} // namespace orvane::client
