// The hero tasks' re-evaluation: the reply's lines go through the task rules into the player's state.
#include "features/progression/tasks/HeroTaskRequests.h"

#include "Messages/HeroTaskMsg.pb.h"
#include "data/progression/TaskReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequest.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Data::HeroTaskRequests {

void UpdateHeroTaskProgress(Net::OXRestClient& rest) {
    rest.Call<Message::HeroTaskMsg>(
        Net::RestRequest<Message::HeroTaskMsg>("HeroTask", "Update"),
        [](const Message::HeroTaskMsg& reply) {
            if (reply.success())
                Flint::FlintLog::Log(
                    Net::RestRequestLog::ReplyText(reply),
                    Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
            TaskReplies::ApplyHeroTaskUpdate(reply, StoreSinks::Tasks());
        },
        false, {}, nullptr, 0);
}

}  // namespace Orvex::Data::HeroTaskRequests
