// The public-beta rebate push (ClientRebateMsg, command 209) applied to the store: the diamond count
// written straight (a rise reported to analytics as "公测返还"), the card expiries, the supporter, its
// surplus copies and the fashions not yet owned, then the push's text shown.
#pragma once

namespace Orvex::Message {
class ClientRebateMsg;
}

namespace Orvex::Data {

class IShopStateSink;

class RebateRules {
public:
    // A push without a body (null) is ignored. A cut-off the push lacks keeps the stored one.
    static void Apply(const Message::ClientRebateMsg* msg, IShopStateSink& sink);

    static constexpr const char* kDiamondEvent = "diamondChange";
    static constexpr const char* kRebateReason = "公测返还";
};

}  // namespace Orvex::Data
