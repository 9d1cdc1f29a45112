// The hero tasks' re-evaluation: the reply's lines go through the task rules into the player's state.
#include "features/progression/tasks/HeroTaskRequests.h"

#include "Messages/HeroTaskMsg.pb.h"
#include "data/progression/TaskReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequest.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Tasks {

using Data::TaskReplies;

void UpdateHeroTaskProgress(Net::OXRestClient& rest) {
    Net::CallWith<Message::HeroTaskMsg>(
        rest, Net::RestRequest<Message::HeroTaskMsg>("HeroTask", "Update"),
        {.Settled =
             [](const Message::HeroTaskMsg& reply) {
                 TaskReplies::ApplyHeroTaskUpdate(reply, Data::StoreSinks::Tasks());
             }},
        false);
}

}  // namespace Orvex::Tasks
