// The vault requests of OXRestClient and their reply handlers, and the two appliers other replies
// use for hero artifacts. Replies go through the artifact reply rule into the player's state; the
// follow-ups (the vault's upgrade red point, the artifact activity points) run after it.
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/VaultMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/IArtifactStateSink.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Net {
namespace {

using Message::VaultMsg;

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;
constexpr std::int32_t kLackMaterialText = 10202;  // "神力结晶不足"

// Logs an accepted reply and writes it into the store; false (logged by the rule) for a refusal.
bool Applied(const VaultMsg& reply) {
    if (reply.success())
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply), kReplyLog);
    return Data::ArtifactReplyRules::ApplyVaultMsg(reply, Data::StoreSinks::Artifact());
}

void RecalculateVaultRedPoint() {
    Data::UserData::Instance().RecalculateBuildingUpgradeRedPoint(
        Config::ConfigsExtensions::VAULT_ID);
}

}  // namespace

void OXRestClient::EquipArtifact(std::uint32_t artifactId) {
    RestRequest<VaultMsg> request("Vault", "Equip");
    request.AddParameter("artifactId", artifactId);
    Call<VaultMsg>(
        std::move(request), [](const VaultMsg& reply) { Applied(reply); }, false, {}, nullptr, 0);
}

void OXRestClient::UpgradeArtifact(std::uint32_t artifactId,
                                   std::function<void()> successCallback) {
    RestRequest<VaultMsg> request("Vault", "Upgrade");
    request.AddParameter("artifactId", artifactId);
    Call<VaultMsg>(
        std::move(request),
        [this, successCallback = std::move(successCallback)](const VaultMsg& reply) {
            if (!Applied(reply)) {
                // The server sends its counts with a refusal too: the client takes them.
                Data::StateTargets::Current().PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kLackMaterialText));
                Data::Rewards::UpdateItems(&reply.items(), true, "默认");
                return;
            }
            RecalculateVaultRedPoint();
            constexpr auto points = static_cast<std::int32_t>(Config::ActivityPointType::Artifact);
            if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                Data::UserDataServices::Current().RefreshActivityPointState(points);
            if (successCallback)
                successCallback();
        },
        true, {}, nullptr, 0);
}

void OXRestClient::BeginUnlockArtifact() {
    // Nothing to apply: the reply is only logged.
    CallWith<Message::CommonMsg>(*this, RestRequest<Message::CommonMsg>("Vault", "BeginUnlock"), {},
                                 false);
}

void OXRestClient::UnlockArtifact(std::uint32_t artifactId, std::function<void()> callback) {
    RestRequest<VaultMsg> request("Vault", "UnlockArtifact");
    request.AddParameter("artifactId", artifactId);
    Call<VaultMsg>(
        std::move(request),
        [callback = std::move(callback)](const VaultMsg& reply) {
            if (!Applied(reply))
                return;
            RecalculateVaultRedPoint();
            if (callback)
                callback();
        },
        true, {}, nullptr, 0);
}

void OXRestClient::HandleVaultMsg(const VaultMsg& msg) {
    Data::ArtifactReplyRules::ApplyVaultMsg(msg, Data::StoreSinks::Artifact());
}

void OXRestClient::SetLocalArtifactData(const Data::ArtifactProto* artifactProto) {
    if (artifactProto)
        Data::StoreSinks::Artifact().SetArtifact(*artifactProto);
}

}  // namespace Orvex::Net
