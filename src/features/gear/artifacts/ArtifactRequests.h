// The artifacts area's requests over the request client: hero artifacts in the vault, supporter
// artifacts on the tavern contract and the smithy's builds, with the appliers other replies use.
// No resends unless said, no error callback. An accepted reply is written into the signed-in
// player's state before the callback; a refusal logs its Message and changes nothing, except as
// said. Callbacks run after an accepted reply only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class BuildArtifactMsg;
class CommonMsg;
class TavernMsg;
class VaultMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ArtifactBuildInfo;
class ArtifactBuildListProto;
class ArtifactProto;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Artifacts {

// ---- Hero artifacts and the vault. EquipArtifact shows no wait menu. ----
void EquipArtifact(Net::OXRestClient& rest, std::uint32_t artifactId);
// A refused upgrade still takes the reply's item totals and shows 10202.
void UpgradeArtifact(Net::OXRestClient& rest, std::uint32_t artifactId,
                     std::function<void()> successCallback);
// An accepted vault reply into the store: its Artifacts, the equipped artifact (0 keeps it),
// TargetArtifact, then the item totals; a refused one changes nothing.
void HandleVaultMsg(const Message::VaultMsg& msg);
// Adds the artifact, or sets the level of the held record of its ID in place (the battle and
// combat power watch it); null does nothing.
void SetLocalArtifactData(const Data::ArtifactProto* artifactProto);
// The start of artifact 1's timed unlock, no wait menu; the reply is only logged.
void BeginUnlockArtifact(Net::OXRestClient& rest);
// An accepted unlock goes into the player's state, then `callback`; a refused one calls `refused`.
void UnlockArtifact(Net::OXRestClient& rest, std::uint32_t artifactId,
                    std::function<void()> callback, std::function<void()> refused = {});
// The player state's unlock targets (StateTargets BeginUnlockArtifact and UnlockArtifact) over the
// two above and the running request client.
void InstallArtifactUnlock();

// ---- Supporter artifacts on supporters. The equip request is not interactive: its reply applies
// the supporters it names that the player has (refused or not) in one combat-power change, marks
// the worn pieces and slot red points again, and publishes EquipSupporterArtifactMsg only when
// accepted. Upgrade, lock and sale are interactive; an accepted upgrade removes the consumed pieces
// held and sets the target in place; an accepted sale sets the item totals it carries and drops
// the sold pieces the player holds. ----
void RequestEquipSupporterArtifact(Net::OXRestClient& rest, std::uint32_t supporterId,
                                   std::uint32_t artifactId, std::uint32_t slot);
// The equip reply of a request for that supporter, piece and slot.
void HandleEquipSupporterArtifactMsg(const Message::TavernMsg& reply, std::uint32_t supporterId,
                                     std::uint32_t artifactId, std::uint32_t slot);
// `toUse` holds at least one id.
void UpgradeSupporterArtifact(Net::OXRestClient& rest, std::uint32_t target,
                              const std::vector<std::uint32_t>& toUse);
void LockSupporterArtifact(Net::OXRestClient& rest, std::uint32_t targetId, bool locked);
void SellSupporterArtifact(Net::OXRestClient& rest, const std::vector<std::uint32_t>& toSell);

// ---- The smithy's artifact builds. Interactive, three sends; every reply completes the task, and
// the caller reads Success. A refused build, finish, mark or unmark shows its text. An accepted build sets the item totals and the build record; an
// accepted finish then adds the artifact, counts the build and the daily melting task. An accepted
// mark adds `info` itself to the marked entries, an accepted unmark removes the cached entry of
// that id (none: nothing). ----
platform::Task<Message::BuildArtifactMsg> BuildArtifact(Net::OXRestClient& rest,
                                                        const std::vector<std::int64_t>& materials,
                                                        std::int64_t gold);
platform::Task<Message::BuildArtifactMsg> FinishBuildArtifact(Net::OXRestClient& rest);
platform::Task<Data::ArtifactBuildListProto> GetArtifactBuildList(Net::OXRestClient& rest);
platform::Task<Message::CommonMsg> Mark(Net::OXRestClient& rest,
                                        std::shared_ptr<Data::ArtifactBuildInfo> info);
platform::Task<Message::CommonMsg> Unmark(Net::OXRestClient& rest, std::uint32_t infoid);
// The "info" field of a mark: the entry in the protobuf JSON form with lower-case first letters.
std::string MarkInfoText(const Data::ArtifactBuildInfo& info);

}  // namespace Orvex::Artifacts
