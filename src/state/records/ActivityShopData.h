// One activity shop: its key, current turn and the purchases of each good in that turn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/activities/IActivityShopData.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityShopEntryData final : public IActivityShopEntry {
public:
#define ORVEX_ACTIVITY_SHOP_ENTRY_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)                    \
    X(R, std::int32_t, Times, 0)                  \
    X(V, std::uint32_t, Key, 0)                   \
    X(V, std::int32_t, Turn, 0)

    ActivityShopEntryData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_SHOP_ENTRY_DATA_MEMBERS)

    std::int32_t GetTimes() const override {
        return Times_->Value();
    }
};

class ActivityShopData final : public IActivityShopData {
public:
    using EntryList = std::vector<std::shared_ptr<ActivityShopEntryData>>;
#define ORVEX_ACTIVITY_SHOP_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Key, 0)             \
    X(R, std::int32_t, CurrentTurn, 0)      \
    X(L, EntryList, Goods, )

    ActivityShopData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_SHOP_DATA_MEMBERS)

    // The entry of good `id`; a new one of this shop's key and current turn, bought 0 times, is
    // appended when there is none.
    const std::shared_ptr<ActivityShopEntryData>& GetOrAddEntry(std::uint32_t id);
    const IActivityShopEntry& GetEntry(std::uint32_t id) override {
        return *GetOrAddEntry(id);
    }
    std::int32_t GetCurrentTurn() const override {
        return CurrentTurn_->Value();
    }
    // Moves to the next turn (its goods bought 0 times) when the current one is bought out and a
    // later turn is open; a shop without a table row stays. A next turn the table lacks raises
    // "没有第{n}轮的商品配置" and changes nothing.
    void Check();
};

}  // namespace Orvex::Data
