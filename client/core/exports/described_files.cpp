#include "client/core/exports/described_files.h"

#include "client/core/captions/field_captions.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/office/documents.h"

namespace orvane::client {
namespace {

const QString descriptionExtension = ".xml";

} // namespace

DescribedFiles::DescribedFiles(const QString& path)
    : OutputFolder(path, "ID")
{
}

OutputFolder::Place DescribedFiles::place(const Record& record, const QStringList& extensions)
{
    // An only file needs no number, unless the description would then replace it.
    const bool plain = extensions.size() == 1 && !sameName(extensions[0], descriptionExtension);
    const auto fileNames = [&](const QString& key) {
        return plain ? QStringList{key + extensions[0]} : numberedNames(key, extensions);
    };
    const QString queryNo = record.text("QueryNo");
    const QString key = names_.claim(safeFileName(queryNo.isEmpty() ? record.text("SerialNo") : queryNo),
                                     [&](const QString& key) { return fileNames(key) << key + descriptionExtension; });
    return {key, fileNames(key)};
}

void DescribedFiles::describe(const Record& record, const QString& key)
{
    const QString name = key + descriptionExtension;
    attempt(name, [&] { SaveAsXMLDoc(pathOf(name), record); });
}

void SaveAsXMLDoc(const QString& path, const Record& record)
{
    static const QStringList leftOut = {"FromTime", "ToTime", "LengthTime", "DocType"};
    office::Table table{.title = "照片档案记录", .rows = {{}}};
    for (const rPhotoItem& field : FieldCaptions) {
        if (field.IsUsed && !leftOut.contains(field.SurName)) {
            table.columns << office::Column{field.DisName};
            table.rows[0] << record.text(field.SurName);
        }
    }
    replaceFile(path, office::xmlDocument(table, "记录"));
}

} // namespace orvane::client
