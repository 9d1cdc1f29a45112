/*
 * Passes accepted purchase replies and the pushed gift record on to the store sink. A reply
 * without a target record still updates the item counts and leaves the stored record as it was.
 */
#include "data/shop/LimitGiftRules.h"

#include "Messages/LimitGiftMsg.pb.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ShopStore.h"

namespace Orvex::Data {

void LimitGiftRules::Apply(const Message::LimitGiftMsg& reply, IShopStateSink& sink) {
    ShopStore::UpdateItems(sink, reply.items(), true);
    if (reply.has_targetlimitgift())
        sink.SetLimitGift(reply.targetlimitgift());
}

void LimitGiftRules::Apply(const Message::OnsaleGiftMsg& reply, std::uint32_t key,
                           IShopStateSink& sink) {
    ShopStore::UpdateItems(sink, reply.items(), true);
    // The reply's entry is stored under the request's key, so the caller must pass the key it
    // asked for.
    if (reply.has_targetonsalegiftentry())
        sink.SetOnsaleGiftEntry(key, reply.targetonsalegiftentry());
}

void LimitGiftRules::ApplySync(const LimitGiftProto& gift, IShopStateSink& sink) {
    sink.SetLimitGift(gift);
}

}  // namespace Orvex::Data
