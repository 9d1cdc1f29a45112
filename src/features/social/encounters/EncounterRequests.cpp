#include "features/social/encounters/EncounterRequests.h"

#include <memory>
#include <utility>

#include "Messages/BuyItemMsg.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Net {
namespace {

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

}  // namespace

platform::Task<Message::EncounterMsg> GetEncounterAysnc(OXRestClient& client) {
    RestRequest<Message::EncounterMsg> request("PVP", "GetEncounterWy");
    Message::EncounterMsg reply =
        co_await client.CallAsync<Message::EncounterMsg>(std::move(request));
    if (reply.success()) {
        if (reply.has_opponentdata()) {
            auto opponent = std::make_shared<Data::UserData>();
            opponent->InitWithSimpleData(reply.opponentdata());
            Data::UserData::Instance().SetEncounterOpponent(std::move(opponent));
        } else {
            Flint::FlintLog::LogError("GetEncounterWy: an accepted reply without OpponentData",
                                      kRefusalLog);
        }
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply), kReplyLog);
    } else {
        Flint::FlintLog::LogError(reply.message(), kRefusalLog);
    }
    co_return reply;
}

platform::Task<Message::EncounterMsg> InviteEncounterAysnc(OXRestClient& client) {
    RestRequest<Message::EncounterMsg> request("PVP", "InviteEncounter");
    Message::EncounterMsg reply =
        co_await client.CallAsync<Message::EncounterMsg>(std::move(request));
    if (reply.success()) {
        const auto snapshot = Data::Rewards::SaveItems(reply.otheritems());
        Data::Rewards::UpdateItems(&reply.otheritems(), true, "默认");
        Data::Rewards::PopSavedItems(snapshot);
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply), kReplyLog);
    } else {
        Flint::FlintLog::LogError(reply.message(), kRefusalLog);
    }
    co_return reply;
}

void GetEncounter(OXRestClient& client,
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

platform::Task<bool> RequsetFloorHelp(OXRestClient& client) {
    RestRequest<Message::BuyItemMsg> request("CharacterData", "FloorHelp");
    ReplyPolicy<Message::BuyItemMsg> policy{
        .Rule =
            [](const Message::BuyItemMsg& reply) {
                Data::Rewards::UpdateItems(&reply.items(), true, "默认");
                auto& count = *Data::UserData::Instance().DailyFloorHelpCount();
                count.SetValue(count.Value() + 1);
            },
        .Refused =
            [](const Message::BuyItemMsg& reply) {
                Data::StateTargets::Current().PopFloatingBar(
                    UI::NewUIText::EscapeMarkup(reply.message()));
            }};
    const Message::BuyItemMsg reply =
        co_await AwaitWith(client, std::move(request), std::move(policy));
    co_return reply.success();
}

}  // namespace Orvex::Net
