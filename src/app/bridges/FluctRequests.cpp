// The advertisement reward's claim, applied through the shop's rules.
#include "app/bridges/FluctRequests.h"

#include <utility>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "data/shop/ItemReplyRules.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/updates/StateTargets.h"

namespace Orvex::App::FluctRequests {

void GetFluctReward(Net::OXRestClient& rest, std::uint32_t id,
                    std::function<void(const Message::SuperMarketGiftMsg&)> callback) {
    using Message::SuperMarketGiftMsg;
    Net::RestRequest request(Data::ItemReplyRows::FluctGetReward);
    request.AddParameter("id", id);
    Net::CallWith<SuperMarketGiftMsg>(
        rest, std::move(request),
        {.Rule =
             [id](const SuperMarketGiftMsg& reply) {
                 // The shop's rules of this claim: today's count, the items' totals, the grants
                 // and the rewards shown.
                 if (auto* sink = Data::StateTargets::Current().ShopSink())
                     Data::ItemReplyRules::Apply(Data::ItemReplyRows::FluctGetReward, reply, *sink,
                                                 id);
             },
         .Refused =
             [](const SuperMarketGiftMsg&) {
                 if (auto* dialogs = AppSeams::Current().Dialogs)
                     dialogs->PopFloatingBar(AppText::Get(10234, "领取失败"));
             },
         .Settled = std::move(callback)});
}

}  // namespace Orvex::App::FluctRequests
