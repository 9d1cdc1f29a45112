// The branch tasks' plot requests of OXRestClient: the won task's report and the item task's
// report after a cleared wave. Each reply goes through its reply rules into the player's state.
#include <memory>
#include <string>
#include <utility>

#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "battle/modes/ModeReplyLog.h"
#include "data/progression/ProgressionReplies.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ShopReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Net {

// The callback says that the request is over, not that it succeeded: it runs after an accepted
// reply, a refused one or a failure.
void OXRestClient::ReportBranchFinish(std::uint32_t id, std::function<void()> answered) {
    RestRequest<Message::CommonMsg> request("Plot", "ReportBranchFinished");
    request.AddParameter("id", id);
    // One answer for the reply or the failure, whichever comes.
    auto once = std::make_shared<std::function<void()>>(std::move(answered));
    // Both handlers get a copy of this lambda, but the copies share one stored function through
    // the shared pointer. Whichever handler runs first uses it up for the other. An empty callback
    // is passed over.
    const auto answer = [once] {
        if (*once) {
            // The function is moved out and the slot cleared before the call. If the callback
            // leads back here, it finds the slot empty and is not run a second time.
            auto call = std::move(*once);
            *once = nullptr;
            call();
        }
    };
    Call<Message::CommonMsg>(
        std::move(request),
        [answer](const Message::CommonMsg& reply) {
            if (Data::ProgressionReplies::ApplyReportBranchFinished(
                    reply, Data::StoreSinks::Progression()))
                ModeReplyAccepted(reply);
            answer();
        },
        false,
        [answer](const RestException& e) {
            Flint::FlintLog::LogError(std::string("Plot/ReportBranchFinished: ") + e.what());
            answer();
        },
        nullptr, kAsyncTries);
}

// The callback runs only when the rules applied the reply and it lists at least one item. It
// receives the count of the last item: with counts 5 and 8 it hears 8.
void OXRestClient::ReportBranchGetItem(std::function<void(std::int64_t count)> accepted) {
    RestRequest<Message::BuyItemMsg> request("Plot", "ReportBranchGetItem");
    Call<Message::BuyItemMsg>(std::move(request), [accepted = std::move(accepted)](
                                                      const Message::BuyItemMsg& reply) {
        // The sink is looked up when the reply arrives, not when the request is sent, so the reply
        // goes to the player state current at that moment. Without one the reply is logged and
        // dropped.
        Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
        if (sink == nullptr) {
            Flint::FlintLog::LogError("Plot/ReportBranchGetItem: no player state to apply to");
            return;
        }
        if (!Data::ShopReplyRules::Apply(Data::ShopRoute::PlotReportBranchGetItem, reply, *sink))
            return;
        if (reply.items_size() > 0 && accepted)
            accepted(reply.items(reply.items_size() - 1).count());
    });
}

}  // namespace Orvex::Net
