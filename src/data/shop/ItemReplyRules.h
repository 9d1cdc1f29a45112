// How the client applies the item and reward replies (BlackMarketMsg, BuyItemMsg,
// SuperMarketGiftMsg) of shop purchases, bag openings, gift codes and the areas' reward claims, and
// the pushes that carry them, over the shop's store rules. A refused reply
// logs Message and changes nothing. Currency totals replace the stored ones unless negative; Items
// are new totals (added for the first-charge reward, shown only for the invite push). A data text in
// Message that does not parse skips only what it carries, logged; the rest of the route applies.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/shop/ItemReplyRoute.h"

namespace Orvex::Message {
class BlackMarketMsg;
class BuyItemMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IShopStateSink;

class ItemReplyRules {
public:
    // Each answers Success; `key` is the request's form value the route reads (0 when none). A
    // route of another message than the one given is a usage error (std::logic_error).
    static bool Apply(ItemReplyRoute route, const Message::BlackMarketMsg& reply,
                      IShopStateSink& sink, std::uint32_t key = 0);
    static bool Apply(ItemReplyRoute route, const Message::BuyItemMsg& reply, IShopStateSink& sink,
                      std::uint32_t key = 0);
    static bool Apply(ItemReplyRoute route, const Message::SuperMarketGiftMsg& reply,
                      IShopStateSink& sink, std::uint32_t key = 0);
    // The reply's JSON text, read as the route's message: a text that does not parse raises
    // SchemaError before anything changes.
    static bool ApplyJson(ItemReplyRoute route, std::string_view json, IShopStateSink& sink,
                          std::uint32_t key = 0);
    // The same through the route's row: a row of another message does not compile.
    template <class Msg, bool IsRequest>
    static bool Apply(const ItemReplyRow<Msg, IsRequest>& row, const Msg& reply,
                      IShopStateSink& sink, std::uint32_t key = 0) {
        return Apply(row.route, reply, sink, key);
    }
};

}  // namespace Orvex::Data
