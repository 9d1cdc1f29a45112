#include "state/records/ActivityShopData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityShopEntryData, ORVEX_ACTIVITY_SHOP_ENTRY_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(ActivityShopData, ORVEX_ACTIVITY_SHOP_DATA_MEMBERS)

ActivityShopEntryData::ActivityShopEntryData() {
    InitMembersOnce();
    CreateMembers();
}

ActivityShopData::ActivityShopData() {
    InitMembersOnce();
    CreateMembers();
}

const std::shared_ptr<ActivityShopEntryData>& ActivityShopData::GetOrAddEntry(std::uint32_t id) {
    for (const auto& entry : Goods_) {
        if (entry && entry->Id() == id)
            return entry;
    }
    auto added = std::make_shared<ActivityShopEntryData>();
    added->SetId(id);
    added->SetKey(Key_);
    added->SetTurn(CurrentTurn_->Value());
    return Goods_.emplace_back(std::move(added));
}

}  // namespace Orvex::Data
