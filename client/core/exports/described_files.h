// The folder of the file output: each record's files under its query number, and an XML description beside them.
#pragma once

#include "client/core/exports/file_output.h"

namespace orvane::client {

class DescribedFiles : public OutputFolder {
public:
    explicit DescribedFiles(const QString& path);

private:
    Place place(const Record& record, const QStringList& extensions) override;
    void describe(const Record& record, const QString& key) override;

    UniqueNames names_;
};

/// Writes the record's fields that the archive uses, under their captions.
void SaveAsXMLDoc(const QString& path, const Record& record);

} // namespace orvane::client
