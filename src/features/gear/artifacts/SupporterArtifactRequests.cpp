// The supporter-artifact requests on the tavern contract and their reply handlers. Replies go
// through the tavern reply rule; the equip reply then marks the worn pieces again and tells the
// screens which slot changed.
#include <string>
#include <utility>

#include "Messages/TavernMsg.pb.h"
#include "data/gear/EquipSupporterArtifactMsg.h"
#include "data/gear/TavernReplyRules.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserData.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Artifacts {
namespace {

using Message::TavernMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;
using Op = Data::TavernReplyRules::Operation;

// The method name comes from the same operation value that later selects the reply rule, so each
// request has to use one operation for both.
RestRequest<TavernMsg> Tavern(Op operation) {
    return RestRequest<TavernMsg>("Tavern", Data::TavernReplyRules::OperationName(operation));
}

// Writes the reply into the store; false for a refusal.
bool Applied(Op operation, const TavernMsg& reply) {
    return Data::TavernReplyRules::Apply(operation, reply, Data::StoreSinks::Tavern());
}

// The tavern rule of an operation, for the reply policy.
std::function<void(const TavernMsg&)> Rule(Op operation) {
    // The operation is captured by value because the reply may arrive after the requesting
    // function has returned. The result of Apply is dropped here; the equip handler needs it and
    // uses Applied instead.
    return [operation](const TavernMsg& reply) {
        Data::TavernReplyRules::Apply(operation, reply, Data::StoreSinks::Tavern());
    };
}

// Works on the whole store and ignores the reply, whose parameter is there only to fit the
// callback. Upgrading and selling use it.
void Recalculate(const TavernMsg&) {
    Data::UserData::Instance().RecalculateAllSupporterArtifacts();
}

}  // namespace

// The same handler serves accepted and refused replies, and it tells them apart itself through the
// result of Applied. The ids are captured by value, since the reply may outlive this call.
void RequestEquipSupporterArtifact(OXRestClient& rest, std::uint32_t supporterId,
                                   std::uint32_t artifactId, std::uint32_t slot) {
    RestRequest<TavernMsg> request = Tavern(Op::EquipSupporterArtifact);
    request.AddParameter("supporterId", supporterId);
    request.AddParameter("artifactId", artifactId);
    request.AddParameter("slot", slot);
    // A refused reply still writes the supporters it names.
    const auto handle = [supporterId, artifactId, slot](const TavernMsg& reply) {
        HandleEquipSupporterArtifactMsg(reply, supporterId, artifactId, slot);
    };
    CallWith<TavernMsg>(rest, std::move(request), {.Rule = handle, .RefusalRule = handle}, false);
}

void HandleEquipSupporterArtifactMsg(const TavernMsg& reply, std::uint32_t supporterId,
                                     std::uint32_t artifactId, std::uint32_t slot) {
    Data::UserData& user = Data::UserData::Instance();
    // A supporter the player lacks would be added as new: only the held ones take their slots.
    TavernMsg known = reply;
    // The reply is const, so the filtering works on a copy.
    auto* listed = known.mutable_supporters();
    // Runs from the end because a deletion shifts the later entries down. With three supporters,
    // removing index 1 moves index 2 into its place, and that one has already been checked; a
    // forward loop would skip it.
    for (int i = listed->size() - 1; i >= 0; --i) {
        if (!user.GetSupporter(listed->Get(i).id())) {
            Flint::FlintLog::LogError("EquipSupporterArtifact: the reply names supporter " +
                                          std::to_string(listed->Get(i).id()) +
                                          ", which the player does not have",
                                      Flint::FlintLogType::RPC);
            listed->DeleteSubrange(i, 1);
        }
    }
    const bool accepted = Applied(Op::EquipSupporterArtifact, known);
    // Marking and recalculating also run after a refusal, as the supporters it names may have
    // changed the store.
    user.MarkSupporterArtifactCache();
    user.RecalculateAllSupporterArtifacts();
    // Published last, so that listeners find the worn pieces already updated, and only on
    // acceptance. The message carries the ids and slot that were requested, not values read from
    // the reply.
    if (accepted)
        platform::rx::MessageBroker::Default().Publish(
            Data::EquipSupporterArtifactMsg{supporterId, artifactId, slot});
}

void UpgradeSupporterArtifact(OXRestClient& rest, std::uint32_t target,
                              const std::vector<std::uint32_t>& toUse) {
    // Only the first consumed id is logged; the empty check keeps `toUse[0]` from reading past an
    // empty list.
    Flint::FlintLog::Log("尝试升级支援者神器： 目标神器ID" + std::to_string(target) +
                             "， 使用神器ID" + (toUse.empty() ? "" : std::to_string(toUse[0])),
                         Flint::FlintLogType::SpecialDebug);
    RestRequest<TavernMsg> request = Tavern(Op::UpgradeArtifact);
    request.AddParameter("target", target);
    // Each id is added under the same parameter name, so two pieces give two "toUse" entries. An
    // empty list still sends the request, with the target alone.
    for (std::uint32_t id : toUse)
        request.AddParameter("toUse", id);
    CallWith<TavernMsg>(rest, std::move(request),
                        {.Rule = Rule(Op::UpgradeArtifact), .Succeeded = &Recalculate});
}

void LockSupporterArtifact(OXRestClient& rest, std::uint32_t targetId, bool locked) {
    RestRequest<TavernMsg> request = Tavern(Op::LockSupporterArtifact);
    request.AddParameter("targetId", targetId);
    request.AddParameter("locked", locked);
    // Unlike upgrading and selling, locking asks for no recalculation: the reply rule alone
    // updates the store.
    CallWith<TavernMsg>(rest, std::move(request), {.Rule = Rule(Op::LockSupporterArtifact)});
}

void SellSupporterArtifact(OXRestClient& rest, const std::vector<std::uint32_t>& toSell) {
    RestRequest<TavernMsg> request = Tavern(Op::SellSupporterArtifact);
    // Repeats the "toSell" parameter once per piece, in the caller's order and without removing
    // duplicates.
    for (std::uint32_t id : toSell)
        request.AddParameter("toSell", id);
    CallWith<TavernMsg>(rest, std::move(request),
                        {.Rule = Rule(Op::SellSupporterArtifact), .Succeeded = &Recalculate});
}

}  // namespace Orvex::Artifacts
