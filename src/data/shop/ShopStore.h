// The player store's resource and item rules over a shop sink: currency totals where a negative
// value leaves the total unchanged, and item counts set or added, with the counter items (gold,
// coins, diamonds, pages, VIP points, second-activity tickets) going to counters of their own.
#pragma once

#include <cstdint>
#include <string_view>

#include <google/protobuf/repeated_ptr_field.h>

#include "data/core/ItemSource.h"
#include "data/shop/IShopStateSink.h"

namespace Orvex::Data {

class ItemProto;

struct ShopStore {
    static constexpr std::int64_t kUnchanged = -1;
    static constexpr std::string_view kChargeSource = "充值";

    // Each value of 0 or more replaces that total; under "充值" a diamond rise also raises the
    // valuable diamonds by the rise.
    static void SetLocalResourceData(IShopStateSink& sink, std::int64_t gold, std::int64_t diamond,
                                     std::int64_t coin, std::int64_t diamondConsume,
                                     std::int64_t page, std::string_view source);
    // Sets (or adds) one item's count under `source`; answers the count before.
    static std::int64_t SetLocalItemData(IShopStateSink& sink, std::uint32_t itemid,
                                         std::int64_t count, bool set,
                                         std::string_view source = DefaultItemSource);
    // Every entry in order; `gains` (may be null) receives each entry's count minus the count before.
    static void UpdateItems(IShopStateSink& sink,
                            const google::protobuf::RepeatedPtrField<ItemProto>& items, bool set,
                            IShopStateSink::Shown* gains = nullptr,
                            std::string_view source = DefaultItemSource);
};

}  // namespace Orvex::Data
