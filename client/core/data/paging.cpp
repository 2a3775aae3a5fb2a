#include "client/core/data/paging.h"

#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/commands.h"

namespace orvane::client {

TClientDS::TClientDS(ClientDataSet& list)
    : list_(list)
{
    list_.setPacketRecords(packetRecords);
    list_.beforeGetRecords.connect(this, [this](QVariant& OwnerData) {
        const QVariant& key = list_.lastFetchedKey();
        OwnerData = QVariantList{toVariant(list_.query()), key.isNull() ? key : key.toString()};
    });
    list_.afterGetRecords.connect(this, [this](const QVariant& OwnerData) {
        if (const QVariant total = OwnerData.toList().value(0); !total.isNull())
            serverTotal_ = total.toInt();
    });
    list_.moreWanted.connect(this, [this] { IsAllRecFetched(); });
}

int TClientDS::TotalCount() const
{
    return list_.count() + (AllFetched() ? 0 : serverTotal_ - list_.fetchedCount());
}

bool TClientDS::OpenPagedDataSet(const Sql& SQLText)
{
    return runCommand([&] {
        const BusyCursor busy;
        serverTotal_ = -1;
        try {
            list_.open(SQLText);
        } catch (const Error& failure) {
            if (list_.isOpen()) // the rows came; what failed follows them
                throw;
            throw Error("运行时打开表" + list_.objectName() + "错误！\n" + messageOf(failure));
        }
    });
}

bool TClientDS::IsAllRecFetched()
{
    try {
        list_.getNextPacket();
    } catch (const Error& failure) {
        throw Error("获取后续记录失败：" + messageOf(failure));
    }
    return AllFetched();
}

} // namespace orvane::client
