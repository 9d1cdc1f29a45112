/*
 * Applies currency totals and item changes to a shop sink, which holds all the state; nothing is
 * kept here between calls. UpdateItems passes each entry through SetLocalItemData to the sink's
 * ChangeItem, and SetLocalResourceData leads to ChangeResources. CounterOf decides for both
 * reading and writing whether an id means a counter or a plain item count.
 */
#include "data/shop/ShopStore.h"

#include <optional>

#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"

namespace Orvex::Data {

namespace {

using Config::ConfigsExtensions;

constexpr std::uint32_t kSecondActivityTicketId = 300003;

// ValuableDiamond and DiamondConsume have no item id here, so ChangeItem as written below never
// touches them, even when it adds diamonds.
std::optional<ShopCounter> CounterOf(std::uint32_t itemid) {
    switch (itemid) {
        case ConfigsExtensions::GOLD_ID:
            return ShopCounter::Gold;
        case ConfigsExtensions::COIN_ID:
            return ShopCounter::Coin;
        case ConfigsExtensions::DIAMOND_ID:
            return ShopCounter::Diamond;
        case ConfigsExtensions::Page_ID:
            return ShopCounter::Page;
        case ConfigsExtensions::VIP_POINT_ID:
            return ShopCounter::VipPoint;
        case kSecondActivityTicketId:
            return ShopCounter::SecondActivityTicket;
        default:
            return std::nullopt;
    }
}

}  // namespace

// With 50 held, a count of 20 gives 20 when set and 70 when added. A negative count added lowers
// the total, with no floor at 0.
void IShopStateSink::ChangeItem(std::uint32_t id, std::int64_t count, bool set, std::string_view) {
    if (const auto counter = CounterOf(id)) {
        SetCounter(*counter, set ? count : Counter(*counter) + count);
        return;
    }
    SetItemCount(id, set ? count : ItemCount(id) + count);
}

void IShopStateSink::ChangeResources(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                                     std::int64_t diamondConsume, std::int64_t page,
                                     std::string_view reason) {
    const auto set = [&](ShopCounter counter, std::int64_t value) {
        if (value >= 0)
            SetCounter(counter, value);
    };
    set(ShopCounter::Gold, gold);
    if (diamond >= 0) {
        // The old total must be read before it is replaced, or the rise is lost. A charge that
        // moves diamonds from 100 to 160 adds 60 to the valuable ones; a fall adds nothing.
        const std::int64_t before = Counter(ShopCounter::Diamond);
        SetCounter(ShopCounter::Diamond, diamond);
        if (reason == ShopStore::kChargeSource && diamond > before) {
            SetCounter(ShopCounter::ValuableDiamond,
                       Counter(ShopCounter::ValuableDiamond) + (diamond - before));
        }
    }
    set(ShopCounter::Coin, coin);
    set(ShopCounter::DiamondConsume, diamondConsume);
    set(ShopCounter::Page, page);
}

void ShopStore::SetLocalResourceData(IShopStateSink& sink, std::int64_t gold, std::int64_t diamond,
                                     std::int64_t coin, std::int64_t diamondConsume,
                                     std::int64_t page, std::string_view source) {
    sink.ChangeResources(gold, diamond, coin, diamondConsume, page, source);
}

std::int64_t ShopStore::SetLocalItemData(IShopStateSink& sink, std::uint32_t itemid,
                                         std::int64_t count, bool set, std::string_view source) {
    // The count before has to come from the same place ChangeItem writes to, hence the same
    // CounterOf choice, and has to be read before the change.
    const auto counter = CounterOf(itemid);
    const std::int64_t before = counter ? sink.Counter(*counter) : sink.ItemCount(itemid);
    sink.ChangeItem(itemid, count, set, source);
    return before;
}

void ShopStore::UpdateItems(IShopStateSink& sink,
                            const google::protobuf::RepeatedPtrField<ItemProto>& items, bool set,
                            IShopStateSink::Shown* gains, std::string_view source) {
    for (const ItemProto& item : items) {
        const std::int64_t before = SetLocalItemData(sink, item.id(), item.count(), set, source);
        // Gains are appended, never cleared. When setting, an id listed twice is measured step by
        // step: from 5, entries of 8 and 10 report 3 and 2. When adding, the entry's count is
        // itself the gain.
        if (gains != nullptr)
            gains->emplace_back(item.id(), set ? item.count() - before : item.count());
    }
}

}  // namespace Orvex::Data
