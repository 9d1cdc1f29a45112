/*
 * Sends the encounter and floor help requests and applies accepted replies to the player's state.
 * Each function pairs a request with a rule that writes the reply into UserData or the item
 * totals; the shared reply helpers run that rule, and the caller gets the reply, or its success
 * flag, afterwards.
 */
#include "features/social/encounters/EncounterRequests.h"

#include <memory>
#include <utility>

#include "Messages/BuyItemMsg.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "data/core/ItemSource.h"
#include "data/shop/ItemReplyRoute.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Encounters {

using Net::HandleReply;
using Net::ReplyPolicy;
using Net::RestRequest;

platform::Task<Message::EncounterMsg> GetEncounterAysnc(Net::OXRestClient& client) {
    RestRequest<Message::EncounterMsg> request("PVP", "GetEncounterWy");
    // Copied out now because the request is moved into the call below, while the name is still
    // needed for logging.
    const std::string resource = request.Resource();
    // A refusal here says there is no player to meet (a quiet server), asked again at the next
    // interval: a normal state, logged at info rather than as an error.
    Message::EncounterMsg reply =
        co_await client.CallAsync<Message::EncounterMsg>(std::move(request));
    if (!reply.success() && !reply.has_opponentdata()) {
        Flint::FlintLog::Log(resource + ": " + reply.message(), Flint::FlintLogType::RPC);
        co_return reply;
    }
    ReplyPolicy<Message::EncounterMsg> policy{.Rule = [](const Message::EncounterMsg& reply) {
        // Without opponent data there is nothing to load, so the rule stops here and the stored
        // opponent stays as it was.
        if (!reply.has_opponentdata()) {
            Flint::FlintLog::LogError("GetEncounterWy: an accepted reply without OpponentData",
                                      Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
            return;
        }
        auto opponent = std::make_shared<Data::UserData>();
        opponent->InitWithSimpleData(reply.opponentdata());
        Data::UserData::Instance().SetEncounterOpponent(std::move(opponent));
    }};
    // Callers look at `success` alone, so the flag is turned off when handling failed on an
    // accepted reply. The message is cleared too, since it belonged to an acceptance.
    if (!HandleReply(reply, policy, resource) && reply.success()) {
        reply.set_success(false);  // its rule threw: the caller hears a failure
        reply.clear_message();
    }
    co_return reply;
}

platform::Task<Message::EncounterMsg> InviteEncounterAysnc(Net::OXRestClient& client) {
    RestRequest<Message::EncounterMsg> request("PVP", "InviteEncounter");
    ReplyPolicy<Message::EncounterMsg> policy{.Rule = [](const Message::EncounterMsg& reply) {
        // The snapshot must come before UpdateItems overwrites the totals, because it is the only
        // thing PopSavedItems is given to work out what to show.
        const auto snapshot = Data::Rewards::SaveItems(reply.otheritems());
        Data::Rewards::UpdateItems(&reply.otheritems(), true, Data::DefaultItemSource);
        Data::Rewards::PopSavedItems(snapshot);
    }};
    co_return co_await AwaitWith(client, std::move(request), std::move(policy));
}

// The rule stores the opponent and the callback only reports the outcome. EncounterMenu::Init
// depends on this split: its callback records success or refusal, and the opponent is then read
// from UserData.
void GetEncounter(Net::OXRestClient& client,
                  std::function<void(const Message::EncounterMsg&)> callback) {
    RestRequest<Message::EncounterMsg> request("PVP", "GetEncounter");
    CallWith<Message::EncounterMsg>(
        client, std::move(request),
        {.Rule =
             [](const Message::EncounterMsg& reply) {
                 auto opponent = std::make_shared<Data::UserData>();
                 opponent->InitWithSimpleData(reply.opponentdata());
                 Data::UserData::Instance().SetEncounterOpponent(std::move(opponent));
             },
         .Settled = std::move(callback)});
}

platform::Task<bool> RequsetFloorHelp(Net::OXRestClient& client) {
    RestRequest request(Data::ItemReplyRows::CharacterDataFloorHelp);
    ReplyPolicy<Message::BuyItemMsg> policy{
        .Rule =
            [](const Message::BuyItemMsg& reply) {
                Data::Rewards::UpdateItems(&reply.items(), true, Data::DefaultItemSource);
                // The reply is used for items only, so today's count is raised locally by one per
                // accepted help: 2 becomes 3. A refused reply leaves it alone.
                auto& count = *Data::UserData::Instance().DailyFloorHelpCount();
                count.SetValue(count.Value() + 1);
            },
        .ShowsRefusal = true};
    const Message::BuyItemMsg reply =
        co_await AwaitWith(client, std::move(request), std::move(policy));
    co_return reply.success();
}

}  // namespace Orvex::Encounters
