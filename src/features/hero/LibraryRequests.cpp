// The "Library" requests over the hero reply rules and the player store's hero view.
#include "features/hero/HeroRequests.h"

#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/hero/HeroReplyRules.h"
#include "features/hero/SkillLearnBox.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/model/UserDataHeroSink.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Hero {
namespace {

using Data::HeroReplyRules;
using Message::LibraryMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;
using Net::RestRequestLog;
using Op = Data::HeroReplyRules::LibraryOperation;

// The sink is created by the first call and then kept, so the replies to all requests in this
// namespace are written through one object.
Data::IHeroStateSink& Sink() {
    static Data::UserDataHeroSink sink;
    return sink;
}

// The id travels as decimal text under the field name the operation expects:
// IdRequest("ResearchRune", "runeId", 12) adds the parameter runeId with the text "12".
RestRequest<LibraryMsg> IdRequest(const char* operation, const char* field, std::uint32_t id) {
    RestRequest<LibraryMsg> call("Library", operation);
    call.AddParameter(field, std::to_string(id));
    return call;
}

}  // namespace

// Learning touches two red points, the one for learnable skills and the one for upgrading the
// library building, so both are recalculated before the caller's callback runs. A callback that
// reads them sees the new state.
void RequestLearnSkill(OXRestClient& rest, std::uint32_t skillId,
                       std::function<void()> successCallback) {
    CallWith<LibraryMsg>(
        rest, IdRequest("LearnSkill", "skillId", skillId),
        {.Rule =
             [](const LibraryMsg& reply) {
                 HeroReplyRules::ApplyLibraryMsg(Op::LearnSkill, reply, Sink());
             },
         .Succeeded =
             [callback = std::move(successCallback)](const LibraryMsg&) {
                 Data::UserData& user = Data::UserData::Instance();
                 user.RecalculateSkillLearnRedPoint();
                 user.RecalculateBuildingUpgradeRedPoint(Hero::SkillLearnBox::kLibrary);
                 // Calling an empty std::function throws, so a caller that wants no notice can
                 // pass none.
                 if (callback)
                     callback();
             }});
}

// This differs from learning in what it recalculates: only the skill upgrade red point, not the
// building's.
void RequestUpgradeSkill(OXRestClient& rest, std::uint32_t skillId,
                         std::function<void()> successCallback) {
    CallWith<LibraryMsg>(rest, IdRequest("SkillUpgrade", "skillId", skillId),
                         {.Rule =
                              [](const LibraryMsg& reply) {
                                  HeroReplyRules::ApplyLibraryMsg(Op::SkillUpgrade, reply, Sink());
                              },
                          .Succeeded =
                              [callback = std::move(successCallback)](const LibraryMsg&) {
                                  Data::UserData::Instance().RecalculateSkillUpgradeRedPoint();
                                  if (callback)
                                      callback();
                              }});
}

// Sends the three slots as the store holds them at the time of the call. Changes that are still
// only local to a menu have to be written to the store first or they are not part of the request.
void ConfirmSkillAllot(OXRestClient& rest) {
    RestRequest<LibraryMsg> call("Library", "AllotSkill");
    Data::UserData& user = Data::UserData::Instance();
    // Slots count from 1. A record carries no slot number, so one is added for each slot in order,
    // empty ones included. With skills in slots 1 and 3 the second record stays at its defaults;
    // leaving it out would move the third skill up to second place.
    for (int slot = 1; slot <= 3; ++slot) {
        // A fresh record for each turn keeps the id, level and rune of one slot from leaking into
        // an empty slot after it.
        Data::SkillProto record;
        if (const auto& held = user.Skill(slot)->Value(); held && held->ID() != 0) {
            record.set_id(held->ID());
            record.set_level(held->Level()->Value());
            record.set_rune(held->Rune()->Value());
        }
        call.AddParameter("skills", Data::SchemaCodec::ToJson(record));
    }
    Net::CallWith<LibraryMsg>(rest, std::move(call),
                              {.Settled =
                                   [](const LibraryMsg& reply) {
                                       HeroReplyRules::ApplyLibraryMsg(Op::AllotSkill, reply,
                                                                       Sink());
                                   }},
                              false);
}

// No callback is taken. The library's buttons and countdown follow the ResearchingRune property
// instead of the end of this call.
void RequestResearchRune(OXRestClient& rest, std::uint32_t runeId) {
    CallWith<LibraryMsg>(rest, IdRequest("ResearchRune", "runeId", runeId),
                         {.Rule = [](const LibraryMsg& reply) {
                             HeroReplyRules::ApplyLibraryMsg(Op::ResearchRune, reply, Sink());
                         }});
}

// Unlike the learn and upgrade callbacks, `done` hangs on Settled and not on Succeeded, so it must
// not be read as proof that the research was finished.
void FinishRuneResearch(OXRestClient& rest, std::uint32_t runeId, std::function<void()> done) {
    // The diamonds held before the reply is applied tell what finishing at once cost.
    CallWith<Message::LibraryMsg, std::int64_t>(
        rest, IdRequest("FinishResearch", "runeId", runeId),
        {.Before =
             [](const Message::LibraryMsg&) {
                 return Data::UserData::Instance().Diamond()->Value();
             },
         .Rule =
             [runeId](const Message::LibraryMsg& reply) {
                 HeroReplyRules::ApplyLibraryMsg(Op::FinishResearch, reply, Sink(), runeId);
             },
         .Succeeded =
             [runeId](const Message::LibraryMsg& reply, const std::int64_t& before) {
                 // Only a drop in the balance is logged as a purchase, with the difference as its
                 // price: 500 before and 440 in the reply logs 60. An equal or higher balance logs
                 // nothing.
                 if (reply.diamond() < before)
                     App::GameLogManager::OnPurchase("快速完成研究符文" + std::to_string(runeId), 1,
                                                     static_cast<double>(before - reply.diamond()));
             },
         .Settled =
             [done = std::move(done)](const Message::LibraryMsg&) {
                 if (done)
                     done();
             }});
}

// Hands the state layer a way to finish a research, so that code there can ask for it through
// StateTargets without calling this feature directly.
void InstallRuneResearchFinish() {
    Data::StateTargets::InstallRuneResearchFinish(
        [](std::uint32_t runeId, std::function<void()> done) {
            // The client is looked up at each call and not when the handler is installed, so
            // installing needs no client yet. Without one nothing is sent and `done` is not
            // called.
            if (auto* rest = OXRestClient::Instance())
                FinishRuneResearch(*rest, runeId, std::move(done));
        });
}

}  // namespace Orvex::Hero
