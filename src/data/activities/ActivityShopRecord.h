// The player's record of one activity shop with its entries by good id: the turn rules read it, a
// purchase counts into it, and it moves to the next turn with one fresh entry per good of that turn.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "DataStructs/UserData.pb.h"
#include "data/activities/IActivityShopData.h"

namespace Orvex::Config {
class ActivityShopTable;
}

namespace Orvex::Data {

class ActivityShopRecord final : public IActivityShopData {
public:
    // Caches the record's entries by id (a later duplicate wins); the record must outlive the view.
    explicit ActivityShopRecord(ActivityShopProto& record);

    const IActivityShopEntry& GetEntry(std::uint32_t id) override { return GetOrAddView(id); }
    std::int32_t GetCurrentTurn() const override { return _record.currentturn(); }

    // The entry of good id; a missing one is appended with Times 0 and the record's key and turn.
    ActivityShopEntryProto& GetOrAddEntry(std::uint32_t id) { return *GetOrAddView(id).Entry; }
    // To the next turn, with one entry per good of it in the turn's order. Without a shop row the
    // entries are emptied and the turn advanced; a shop row without the next turn raises
    // "没有第{n}轮的商品配置" and changes nothing.
    void MoveNextTurn(const Config::ActivityShopTable& table);

    ActivityShopProto& Record() { return _record; }

private:
    struct EntryView final : IActivityShopEntry {
        ActivityShopEntryProto* Entry = nullptr;
        std::int32_t GetTimes() const override { return Entry->times(); }
    };
    EntryView& GetOrAddView(std::uint32_t id);

    ActivityShopProto& _record;
    std::unordered_map<std::uint32_t, EntryView> _cachedGoods;
};

}  // namespace Orvex::Data
