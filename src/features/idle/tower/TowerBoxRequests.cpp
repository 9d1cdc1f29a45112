/*
 * Sends the tower box requests and writes their replies, or records handed over locally, into the
 * current tower character's state sink. The four openings share one path: `Opening` builds the
 * request, the skill and supporter ones add their slot, and `OpeningHandler` applies the reply
 * under the box's kind. `DefineTowerBox` has its own shorter reply step. The sink is looked up
 * afresh at each use rather than kept, since a logout can remove the character while a request is
 * under way; without one, nothing is written.
 */
#include "features/idle/tower/TowerBoxRequests.h"

#include <exception>
#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerBoxMsg.pb.h"
#include "data/idle/TowerReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {
namespace {

using Flint::FlintLog;
using Message::TowerBoxMsg;

// The pointer belongs to the tower character and is null without one. Use it within the current
// call and do not store it across a request.
Data::ITowerStateSink* TowerState() {
    const auto& tower = Data::TowerUserData::Instance();
    return tower ? &tower->StateSink() : nullptr;
}

// The reply handler of one opening; the box of the request is dropped also when the server
// refuses. Without a tower character (a logout meanwhile) the reply is dropped as a failure.
// The policy's Settled step only: the rule reads Success itself.
Net::ReplyPolicy<TowerBoxMsg> OpeningHandler(Config::TowerBoxType kind, std::uint32_t boxId,
                                             std::function<void()> success,
                                             std::function<void()> failure) {
    // `kind` and `boxId` are captured by value because the handler runs long after this function
    // has returned. The lambda is not mutable, so its callbacks are const: the rules cannot move
    // them away, and the catch below can still call `failure`.
    return {.Settled = [kind, boxId, success = std::move(success),
                        failure = std::move(failure)](const TowerBoxMsg& reply) {
        Data::ITowerStateSink* tower = TowerState();
        if (tower == nullptr) {
            FlintLog::LogError("tower box: no tower character; the reply is dropped");
            if (failure)
                failure();
            return;
        }
        try {
            // `boxId` is the id that was sent, not one read from the reply, so the box can be
            // found for a refused opening too.
            Data::TowerReplyRules::ApplyBoxOpening(kind, boxId, reply, *tower, success, failure);
        } catch (const std::exception& e) {
            FlintLog::LogError(std::string("tower box: ") + e.what());
            if (failure)
                failure();
        }
    }};
}

// Returned by value and not const, so that a caller can add its own parameter before moving the
// request on. `boxIndex` goes out as given, -1 included; no range is checked here.
Net::RestRequest<TowerBoxMsg> Opening(const char* resource, std::uint32_t boxId,
                                      std::int32_t boxIndex) {
    Net::RestRequest<TowerBoxMsg> request("Tower", resource);
    request.AddParameter("boxId", boxId);
    request.AddParameter("boxIndex", boxIndex);
    return request;
}

}  // namespace

// There is no failure callback: when the reply finds no tower character it is dropped without a
// log and `success` never runs, so a caller must not depend on hearing back.
void DefineTowerBox(Net::OXRestClient& rest, std::uint32_t boxId,
                    std::function<void(const Data::TowerBoxProto&)> success) {
    Net::RestRequest<Data::TowerBoxProto> request("Tower", "DefineTowerBox");
    request.AddParameter("boxId", boxId);
    Net::CallWith<Data::TowerBoxProto>(
        rest, std::move(request),
        {.Settled = [success = std::move(success)](const Data::TowerBoxProto& reply) {
            if (Data::ITowerStateSink* tower = TowerState())
                Data::TowerReplyRules::ApplyDefineBox(reply, *tower, success);
        }});
}

// The slot has to be added before the request is moved into the call. With box 7, offer 1 and slot
// 2, the server gets boxId 7, boxIndex 1 and skillIndex 2.
void OpenSkillBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                  std::int32_t skillIndex, std::function<void()> success,
                  std::function<void()> failure) {
    auto request = Opening("OpenSkillBox", boxId, boxIndex);
    request.AddParameter("skillIndex", skillIndex);
    Net::CallWith<TowerBoxMsg>(
        rest, std::move(request),
        OpeningHandler(Config::TowerBoxType::Skill, boxId, std::move(success), std::move(failure)));
}

void OpenSupporterBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                      std::int32_t supporterIndex, std::function<void()> success,
                      std::function<void()> failure) {
    auto request = Opening("OpenSupporterBox", boxId, boxIndex);
    request.AddParameter("supporterIndex", supporterIndex);
    Net::CallWith<TowerBoxMsg>(rest, std::move(request),
                               OpeningHandler(Config::TowerBoxType::Supporter, boxId,
                                              std::move(success), std::move(failure)));
}

void OpenRuneBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                 std::function<void()> success, std::function<void()> failure) {
    Net::CallWith<TowerBoxMsg>(
        rest, Opening("OpenRuneBox", boxId, boxIndex),
        OpeningHandler(Config::TowerBoxType::Rune, boxId, std::move(success), std::move(failure)));
}

// The resource says artifact while the reply is applied as the Weapon kind; both mean this one
// box, so keep the pair together.
void OpenArtifactBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                     std::function<void()> success, std::function<void()> failure) {
    Net::CallWith<TowerBoxMsg>(rest, Opening("OpenArtifactBox", boxId, boxIndex),
                               OpeningHandler(Config::TowerBoxType::Weapon, boxId,
                                              std::move(success), std::move(failure)));
}

// Adds to what is held and clears nothing first; an empty list changes nothing.
void UpdateTowerBoxes(const google::protobuf::RepeatedPtrField<Data::TowerBoxProto>& boxes,
                      bool addToCache) {
    for (const auto& box : boxes)
        SetLocalTowerBoxData(&box, addToCache);
}

// True parks the box for later, false puts it on offer now.
void SetLocalTowerBoxData(const Data::TowerBoxProto* proto, bool addToCache) {
    Data::ITowerStateSink* tower = TowerState();
    if (proto == nullptr || tower == nullptr)
        return;
    if (addToCache)
        tower->CacheTowerBox(*proto);
    else
        tower->AddTowerBox(*proto);
}

void RemoveTowerBox(std::uint32_t id) {
    if (Data::ITowerStateSink* tower = TowerState())
        tower->RemoveTowerBox(id);
}

// The id decides the write: if slot 1 holds skill 12, a record with id 12 updates it in place,
// while one with id 15 replaces it. A null record returns early, so this cannot be used to empty a
// slot.
void UpdateTowerSkill(int slot, const Data::SkillProto* proto) {
    Data::ITowerStateSink* tower = TowerState();
    if (proto == nullptr || tower == nullptr)
        return;
    if (tower->SkillIdInSlot(slot) == proto->id())
        tower->UpdateSkill(slot, *proto);
    else
        tower->ReplaceSkill(slot, proto);
}

// Follows the skill rule, but compares with the supporter slot's id, which is separate from the
// skill slot of the same number.
void UpdateTowerSupporter(int slot, const Data::SupporterProto* proto) {
    Data::ITowerStateSink* tower = TowerState();
    if (proto == nullptr || tower == nullptr)
        return;
    if (tower->SupporterIdInSlot(slot) == proto->id())
        tower->UpdateSupporter(slot, *proto);
    else
        tower->ReplaceSupporter(slot, proto);
}

}  // namespace Orvex::Tower
