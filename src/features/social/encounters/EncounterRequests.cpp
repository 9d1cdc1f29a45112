#include "features/social/encounters/EncounterRequests.h"

#include <memory>
#include <utility>

#include "Messages/EncounterMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Net {
namespace {

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

}  // namespace

platform::Task<Message::EncounterMsg> GetEncounterAysnc(OXRestClient& client) {
    RestRequest<Message::EncounterMsg> request("PVP", "GetEncounterWy");
    Message::EncounterMsg reply = co_await client.CallAsync<Message::EncounterMsg>(
        std::move(request), true, nullptr, OXRestClient::kAsyncTries);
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
    Message::EncounterMsg reply = co_await client.CallAsync<Message::EncounterMsg>(
        std::move(request), true, nullptr, OXRestClient::kAsyncTries);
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

}  // namespace Orvex::Net
