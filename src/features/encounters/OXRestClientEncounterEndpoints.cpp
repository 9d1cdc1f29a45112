// The encounter battle's start request of OXRestClient, sent by the battle manager when the player
// takes an encounter on. An accepted reply makes the teammate friend unavailable until the next
// 05:00 by stamping its LastSupportTime.
#include <string>
#include <utility>

#include "Messages/EncounterMsg.pb.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Net {
namespace {

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;
// The treasure map's tile of the fight; the map does not name one yet.
constexpr std::int32_t kNoTile = -1;

}  // namespace

void OXRestClient::StartEncounter(std::uint32_t friendId, std::uint32_t battleCfg,
                                  std::function<void()> successCallback,
                                  std::function<void(const std::string&)> failCallback) {
    RestRequest<Message::EncounterMsg> request("PVP", "StartEncounter");
    request.AddParameter("teammate", friendId);
    request.AddParameter("battleCfgId", battleCfg);
    request.AddParameter("tile", kNoTile);
    Call<Message::EncounterMsg>(
        std::move(request),
        [friendId, successCallback = std::move(successCallback),
         failCallback = std::move(failCallback)](const Message::EncounterMsg& reply) {
            if (!reply.success()) {
                Flint::FlintLog::LogError(reply.message(), kRefusalLog);
                if (failCallback)
                    failCallback(reply.message());
                return;
            }
            Flint::FlintLog::Log(RestRequestLog::ReplyText(reply), kReplyLog);
            if (friendId != 0) {
                if (const auto& friends = Data::UserData::Instance().Friends()) {
                    for (const auto& entry : *friends) {
                        if (entry != nullptr && entry->ID() == friendId)
                            entry->SetLastSupportTime(Flint::ClientTime::Now());
                    }
                }
            }
            if (successCallback)
                successCallback();
        },
        false, {}, nullptr, 0);
}

}  // namespace Orvex::Net
