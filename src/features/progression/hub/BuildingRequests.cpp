// The "Building" requests. The reply rule writes currencies, items and the record; the
// finish reply then adds what only a finished upgrade changes: the library's new-skill red point,
// the smithy's socket red points and the buildings' upgrade red points.
#include "features/progression/hub/BuildingRequests.h"

#include <functional>
#include <string>
#include <utility>

#include "Messages/BuildingMsg.pb.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/ProgressionReplies.h"
#include "features/progression/hub/BuildingType.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Hub {
namespace {

using Data::BuildingRequest;
using Message::BuildingMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;

// GetReward leaves the switch and shares the final return, so the function yields a valid name on
// every path.
const char* Operation(BuildingRequest request) {
    switch (request) {
        case BuildingRequest::Upgrade:
            return "Upgrade";
        case BuildingRequest::FinishUpgrade:
            return "FinishUpgrade";
        case BuildingRequest::BuyExpandTimes:
            return "BuyExpandTimes";
        case BuildingRequest::GetReward:
            break;
    }
    return "GetReward";
}

// The building is taken from the reply, not from the request. Library and smithy get their extra
// work, and the upgrade points of the buildings are recalculated in every case.
void AfterFinish(const BuildingMsg& reply) {
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t id = reply.targetbuilding().id();
    if (id == static_cast<std::uint32_t>(Hub::BuildingType::Library)) {
        const auto skills = Config::SkillUnlockTable::Instance();
        // The flag is raised only if the level just reached unlocks at least one skill; a missing
        // skill table counts as none.
        if (skills && !skills->GetSkillsOfLibraryLevel(reply.targetbuilding().level()).empty()) {
            auto& points = user.RedPointSubjects();
            // The subject may be absent from the map or stored as null, and both cases leave the
            // red point alone.
            if (auto flag = points.find(Data::RedPointCondition::Skill_New);
                flag != points.end() && flag->second) {
                // The value is set before the update, so that the update works from the new state.
                flag->second->SetValue(true);
                user.UpdateBClassRedpoint({Data::RedPointCondition::Skill_New});
            }
        }
    }
    if (id == static_cast<std::uint32_t>(Hub::BuildingType::Smithy))
        user.RecalculateAllSockets();
    user.RecalculateAllBuilding();
}

// Shared path of the four public requests. `done` is moved into the settled handler, which thereby
// owns it, and it may be empty.
void SendBuildingRequest(OXRestClient& rest, BuildingRequest request, std::uint32_t buildingId,
                         std::function<void()> done) {
    RestRequest<BuildingMsg> call("Building", Operation(request));
    call.AddParameter("buildingId", std::to_string(buildingId));
    CallWith<BuildingMsg>(rest, std::move(call),
                          {.Rule =
                               [request](const BuildingMsg& reply) {
                                   Data::ProgressionReplies::ApplyBuilding(
                                       request, reply, Data::StoreSinks::Progression());
                                   // The record has to be written by ApplyBuilding first, since
                                   // the recalculations in AfterFinish read the player's state.
                                   if (request == BuildingRequest::FinishUpgrade)
                                       AfterFinish(reply);
                               },
                           .Settled =
                               [done = std::move(done)](const BuildingMsg&) {
                                   if (done)
                                       done();
                               }});
}

}  // namespace

void RequestUpgradeBuilding(OXRestClient& rest, std::uint32_t buildingId,
                            std::function<void()> callback) {
    SendBuildingRequest(rest, BuildingRequest::Upgrade, buildingId, std::move(callback));
}

void FinishUpgrade(OXRestClient& rest, std::uint32_t buildingId, std::function<void()> onSuccess) {
    SendBuildingRequest(rest, BuildingRequest::FinishUpgrade, buildingId, std::move(onSuccess));
}

// Passes no callback: the building page picks up the new expansion count through its subscription
// to the record.
void ExpandBuilding(OXRestClient& rest, std::uint32_t buildingId) {
    SendBuildingRequest(rest, BuildingRequest::BuyExpandTimes, buildingId, {});
}

void GetReward(OXRestClient& rest, std::uint32_t buildingId, std::function<void()> onSuccess) {
    SendBuildingRequest(rest, BuildingRequest::GetReward, buildingId, std::move(onSuccess));
}

}  // namespace Orvex::Hub
