// The system-unlock request: one batch of pending unlocks per request, confirmed or
// refused as a whole by the game server.
#include "features/progression/guide/GuideRequests.h"

#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/BattleGuideSeam.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Guide {

using Net::CallWith;
using Net::RestRequest;

// Completions and the unlock log run only from the Succeeded handler, in batch order.
void CheckSystem(Net::OXRestClient& rest, PendingUnlocks toCheck) {
    const Data::GameMode mode = Data::BattleGuideSeam::Mode();
    // An empty batch, or a battle in either tutorial mode, sends nothing, and then no completion
    // runs.
    if (toCheck.empty() || mode == Data::GameMode::Tutorial2 || mode == Data::GameMode::Tutorial)
        return;
    RestRequest<Message::CommonMsg> request("CharacterData", "UnlockSystem");
    // Each id goes under the same name "ids". They must be read here, before the batch is moved
    // into the reply handler below.
    for (const auto& pending : toCheck)
        request.AddParameter("ids", pending.first);
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Succeeded = [toCheck = std::move(toCheck)](const Message::CommonMsg&) {
            for (const auto& [id, completion] : toCheck) {
                // A pending unlock may carry no completion; its unlock event is logged all the
                // same.
                if (completion)
                    completion();
                App::GameLogManager::OnUnLockSystemEvent(static_cast<std::int32_t>(id));
            }
        }});
}

}  // namespace Orvex::Guide
