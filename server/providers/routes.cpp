#include "server/providers/routes.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvane::server {
namespace {

using enum Provider;
using enum Route::Kinds;

constexpr std::pair<QStringView, Provider> providers[] = {
    {u"pd1", pd1}, {u"pd2", pd2}, {u"pd4", pd4}, {u"pdCmd", pdCmd}, {u"pdProcedure", pdProcedure},
};

// clang-format off
constexpr Route routes[] = {
    {pd1,   "DocID",             "Doc",             All},
    {pd2,   "DocProjectID",      "DocProject",      All},
    {pd2,   "StaffArchiveID",    "StaffArchive",    All},
    {pd2,   "DocUserID",         "DocUser",         All},
    {pd2,   "RightID",           "RightGroup",      All},
    {pd2,   "StaffID",           "Staff",           All},
    {pd2,   "DocAttribID",       "DocAttrib",       All, "PhotoFile"},
    {pd2,   "DocDownLoadAskID",  "DocDownLoadAsk",  Modify | Delete},
    {pd2,   "UpLoadListID",      "UpLoadList",      Modify | Delete},
    {pd2,   "DocDocmID",         "DocDocm",         All},
    {pd2,   "DocDocmAttribID",   "DocDocmAttrib",   All},
    {pd2,   "DocPreviewParamID", "DocPreviewParam", Modify},
    {pd4,   "PhotoExifID",       "PhotoExif",       All},
    {pd4,   "DocGroupID",        "DocGroup",        All},
    {pd4,   "DocGroupDocID",     "DocGroupDoc",     All, "FileName"},
    {pdCmd, "ID",                "DocCommFld",      Modify},
};
// clang-format on

} // namespace

Provider providerNamed(const QString& name)
{
    for (const auto& [known, provider] : providers) {
        if (sameName(known, name))
            return provider;
    }
    throw Error(QString("服务器没有数据提供者“%1”。").arg(name.left(40)));
}

bool Route::carriesOut(UpdateKind kind) const
{
    return kinds & (kind == UpdateKind::Modify ? Modify : kind == UpdateKind::Insert ? Insert : Delete);
}

const Route* findRoute(Provider provider, const Fields& fields)
{
    for (const Route& route : routes) {
        if (route.provider == provider && !fields.isEmpty() && fields.first().name == route.firstColumn)
            return &route;
    }
    return nullptr;
}

} // namespace orvane::server
