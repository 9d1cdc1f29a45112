// The limited-gift and on-sale gift purchase replies (LimitGiftMsg, OnsaleGiftMsg) and the bare
// limited-gift record the server pushes (SyncLimitGift, command 208), applied to the store: item
// counts set, then the target record kept. The rules take accepted replies: the reply policy
// (net/ReplyPolicy.h) keeps a refusal from them.
#pragma once

#include <cstdint>

namespace Orvex::Message {
class LimitGiftMsg;
class OnsaleGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IShopStateSink;
class LimitGiftProto;

class LimitGiftRules {
public:
    static void Apply(const Message::LimitGiftMsg& reply, IShopStateSink& sink);
    // `key` is the requested on-sale gift's key (form field "key").
    static void Apply(const Message::OnsaleGiftMsg& reply, std::uint32_t key, IShopStateSink& sink);
    // The push's record, kept as a purchase reply's target is.
    static void ApplySync(const LimitGiftProto& gift, IShopStateSink& sink);
};

}  // namespace Orvex::Data
