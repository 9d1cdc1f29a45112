// The vault requests and their reply handlers, the two appliers other replies use for hero
// artifacts, and the artifact unlock (which the player state reaches through its state targets).
// Replies go through the artifact reply rule into the player's state; the follow-ups (the vault's
// upgrade red point, the artifact activity points) run after it.
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/VaultMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemSource.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/IArtifactStateSink.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Artifacts {
namespace {

using Message::VaultMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;

constexpr std::int32_t kLackMaterialText = 10202;  // "神力结晶不足"

void RecalculateVaultRedPoint() {
    Data::UserData::Instance().RecalculateBuildingUpgradeRedPoint(
        Config::ConfigsExtensions::VAULT_ID);
}

}  // namespace

// Nothing is changed locally when the request is sent: the equipped artifact changes through
// HandleVaultMsg once the reply arrives. No follow-up is passed for success or for a refusal.
void EquipArtifact(OXRestClient& rest, std::uint32_t artifactId) {
    RestRequest<VaultMsg> request("Vault", "Equip");
    request.AddParameter("artifactId", artifactId);
    CallWith<VaultMsg>(rest, std::move(request), {.Rule = &HandleVaultMsg}, false);
}

// `successCallback` may be empty. It belongs to the success path alone; a refusal instead updates
// the item counts and shows the lack-of-material text. The new level is not predicted here but
// taken from the reply.
void UpgradeArtifact(OXRestClient& rest, std::uint32_t artifactId,
                     std::function<void()> successCallback) {
    RestRequest<VaultMsg> request("Vault", "Upgrade");
    request.AddParameter("artifactId", artifactId);
    CallWith<VaultMsg>(
        rest, std::move(request),
        {.Rule = &HandleVaultMsg,
         .Succeeded =
             [successCallback = std::move(successCallback)](const VaultMsg&) {
                 // The red point and the activity point are brought up to date before the caller's
                 // callback, so a screen that redraws itself there finds them already handled.
                 RecalculateVaultRedPoint();
                 constexpr auto points =
                     static_cast<std::int32_t>(Config::ActivityPointType::Artifact);
                 // The refresh is asked for only when the configuration says this activity point
                 // is to be updated; otherwise the step is skipped and the callback still runs.
                 if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                     Data::UserDataServices::Current().RefreshActivityPointState(points);
                 if (successCallback)
                     successCallback();
             },
         // The server sends its counts with a refusal too: the client takes them.
         .RefusalRule =
             [](const VaultMsg& reply) {
                 Data::Rewards::UpdateItems(&reply.items(), true, Data::DefaultItemSource);
             },
         .Refused =
             [](const VaultMsg&) {
                 Data::StateTargets::Current().PopFloatingBar(
                     UI::TranslationManager::GetTransResultById(kLackMaterialText));
             }});
}

// The one rule shared by the equip, upgrade and unlock replies. A change to how a vault reply
// reaches the player's state therefore affects all three requests.
void HandleVaultMsg(const VaultMsg& msg) {
    Data::ArtifactReplyRules::ApplyVaultMsg(msg, Data::StoreSinks::Artifact());
}

// A null pointer leaves the stored artifact data as it is, so a caller can pass on an optional
// message field without testing it first.
void SetLocalArtifactData(const Data::ArtifactProto* artifactProto) {
    if (artifactProto)
        Data::StoreSinks::Artifact().SetArtifact(*artifactProto);
}

void BeginUnlockArtifact(OXRestClient& rest) {
    // Nothing to apply: the reply is only logged.
    CallWith<Message::CommonMsg>(rest, RestRequest<Message::CommonMsg>("Vault", "BeginUnlock"), {},
                                 false);
}

// Both callbacks may be empty; each is tested before it is called. Unlike the upgrade, this
// request passes no RefusalRule and touches no activity point: a refusal just runs `refused`.
void UnlockArtifact(OXRestClient& rest, std::uint32_t artifactId, std::function<void()> callback,
                    std::function<void()> refused) {
    RestRequest<Message::VaultMsg> request("Vault", "UnlockArtifact");
    request.AddParameter("artifactId", artifactId);
    CallWith<Message::VaultMsg>(rest, std::move(request),
                                {.Rule = &HandleVaultMsg,
                                 .Succeeded =
                                     [callback = std::move(callback)](const VaultMsg&) {
                                         RecalculateVaultRedPoint();
                                         if (callback)
                                             callback();
                                     },
                                 .Refused =
                                     [refused = std::move(refused)](const VaultMsg&) {
                                         if (refused)
                                             refused();
                                     }});
}

void InstallArtifactUnlock() {
    Data::StateTargets::InstallArtifactUnlock(
        {[] {
             // The client is looked up on each call and not captured at installation, so
             // installing does not depend on a client existing yet.
             if (auto* rest = OXRestClient::Instance())
                 BeginUnlockArtifact(*rest);
         },
         [](std::uint32_t id, std::function<void(bool)> answered) {
             auto* rest = OXRestClient::Instance();
             if (rest == nullptr)
                 return;
             // An empty `answered` has to be caught here. Wrapped in the two lambdas below it
             // would pass UnlockArtifact's own tests, because a lambda is never an empty function,
             // and calling it would throw std::bad_function_call.
             if (!answered) {
                 UnlockArtifact(*rest, id, {});
                 return;
             }
             // Turns the two callbacks into one answer: success gives answered(true), a refusal
             // gives answered(false). Each lambda keeps its own copy of `answered`, so both stay
             // valid after this function returns.
             UnlockArtifact(
                 *rest, id, [answered] { answered(true); }, [answered] { answered(false); });
         }});
}

}  // namespace Orvex::Artifacts
