#include "data/shop/LimitGiftRules.h"

#include "Messages/LimitGiftMsg.pb.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ShopStore.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

namespace {

template <class Reply>
bool Accepted(const Reply& reply, IShopStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    ShopStore::UpdateItems(sink, reply.items(), true);
    return true;
}

}  // namespace

bool LimitGiftRules::Apply(const Message::LimitGiftMsg& reply, IShopStateSink& sink) {
    if (!Accepted(reply, sink))
        return false;
    if (reply.has_targetlimitgift())
        sink.SetLimitGift(reply.targetlimitgift());
    return true;
}

bool LimitGiftRules::Apply(const Message::OnsaleGiftMsg& reply, std::uint32_t key,
                           IShopStateSink& sink) {
    if (!Accepted(reply, sink))
        return false;
    if (reply.has_targetonsalegiftentry())
        sink.SetOnsaleGiftEntry(key, reply.targetonsalegiftentry());
    return true;
}

void LimitGiftRules::ApplySync(const LimitGiftProto& gift, IShopStateSink& sink) {
    sink.SetLimitGift(gift);
}

}  // namespace Orvex::Data
