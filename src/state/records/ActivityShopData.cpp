/*
 * Finds or creates a shop's purchase entries and moves the shop to its next turn. Check asks the
 * table whether to move, drops the old entries and refills the list through GetOrAddEntry, which
 * stamps the shop's key and turn on each.
 */
#include "state/records/ActivityShopData.h"

#include "data/activities/ActivityShopTable.h"
#include "framework/ClientTime.h"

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

// Linear search by id that skips null entries. The returned reference points into Goods_, so use
// it before the next append or clear.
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

void ActivityShopData::Check() {
    const auto table = Config::ActivityShopTable::Instance();
    const Config::OneActivityShop* shop = table ? table->GetBigActivityConfig(Key_) : nullptr;
    if (shop == nullptr || !table->ShouldMoveNextTurn(*shop, *this, Flint::ClientTime::Now(),
                                                      Flint::ClientTime::ServerOpenTime))
        return;
    const std::int32_t next = CurrentTurn_->Value() + 1;
    // The next turn's row first, so that a missing one leaves the record as it was.
    const Config::OneTurnActivityShop& turn = table->GetTurnConfig(*shop, next);
    Goods_.clear();
    // Set before the refill, because GetOrAddEntry copies the current turn: moving from 1 to 2
    // gives entries with turn 2.
    CurrentTurn_->SetValue(next);
    for (const Config::ActivityShopGood& good : turn.goods())
        GetOrAddEntry(good.id());
}

}  // namespace Orvex::Data
