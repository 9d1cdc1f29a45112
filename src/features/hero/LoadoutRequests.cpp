// The "BattleConfig" requests: buying a loadout slot (through the shop's rule for its
// route), renaming, saving the current set-up and applying a loadout to the hero. Every reply is
// logged; a refusal logs its Message, changes nothing and skips the callback.
#include "features/hero/HeroRequests.h"

#include <string>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/core/ItemSource.h"
#include "data/hero/HeroReplyRules.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "state/model/UserDataHeroSink.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Hero {
namespace {

using Data::UserData;
using Message::BuyItemMsg;
using Message::CommonMsg;
using Message::DbSimpleUserDataMsg;
using Message::UserDataMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::RestRequest;
using Net::RestRequestLog;

// Start of the name a slot purchase is logged under; the number of loadouts is appended, so with 4
// of them the name ends in 4.
constexpr const char* kPurchaseName = "购买配置槽位";

template <class Msg>
RestRequest<Msg> Request(const char* operation) {
    return RestRequest<Msg>("BattleConfig", operation);
}

// The record's numbered field, such as Gem7.
std::uint32_t Numbered(const Data::CharacterDataProto& record, const std::string& name) {
    // The field is found by name through protobuf reflection, which lets a loop build the names.
    // An unknown name reads as 0, while a known one has to be a singular uint32 field, because
    // GetUInt32 accepts no other kind.
    const auto* field = Data::CharacterDataProto::descriptor()->FindFieldByName(name);
    return field ? record.GetReflection()->GetUInt32(record, field) : 0;
}

// Copies a loadout's record into the live user data. The order matters: supporters and skills are
// updated first, and the slots are then pointed at entries looked up by id, so a lookup made
// earlier could miss an entry the record brings.
void ApplyLoadoutRecord(const Data::CharacterDataProto& rec) {
    UserData& user = UserData::Instance();
    Data::Rewards::UpdateSupporters(rec.supporters());
    // Team slots are numbered from 1 in the user data and the array from 0, hence i + 1 below; the
    // assist slots start at 0 on both sides.
    const std::uint32_t team[3] = {rec.supporter1(), rec.supporter2(), rec.supporter3()};
    for (int i = 0; i < 3; ++i)
        user.Supporter(i + 1)->SetValue(user.GetSupporter(team[i]));
    const std::uint32_t assists[4] = {rec.assistsupporter0(), rec.assistsupporter1(),
                                      rec.assistsupporter2(), rec.assistsupporter3()};
    for (int i = 0; i < 4; ++i)
        user.AssistSupporter(i)->SetValue(user.GetSupporter(assists[i]));
    // The artifact is picked by id from those the player already holds; nothing here adds
    // artifacts from the record.
    user.Artifact()->SetValue(Data::FindFirst(
        user.Artifacts(), [&](const Data::ArtifactData& a) { return a.ID() == rec.artifact(); }));
    Data::UserDataHeroSink skills;
    for (const auto& skill : rec.skills())
        skills.SetSkill(skill.id(), skill.level(), skill.rune());
    // Resolved only after the loop above has stored the record's levels and runes, so the equipped
    // slots refer to skills that are up to date.
    const std::uint32_t equipped[3] = {rec.skill1(), rec.skill2(), rec.skill3()};
    for (int i = 0; i < 3; ++i)
        user.Skill(i + 1)->SetValue(user.GetSkill(equipped[i]));
    Data::Rewards::UpdateItems(&rec.items(), true, Data::DefaultItemSource);
    // Walks Gem1 to Gem24. A gem the record leaves unset reads as 0 and overwrites the slot, so
    // gems of the previous set-up do not linger.
    for (int n = 1; n <= 24; ++n)
        user.Gem(n)->SetValue(Numbered(rec, "Gem" + std::to_string(n)));
}

}  // namespace

// Works in three steps that share the reply: Before measures the price, Rule applies the items,
// and Succeeded receives the price and reports the purchase. The price has to be taken before
// Rule, because afterwards the old item count is gone.
void BuyOneConfigSlot(OXRestClient& rest, std::function<void()> callback) {
    // What the paying item's total falls by is the slot's price.
    CallWith<BuyItemMsg, std::int64_t>(
        rest, Request<BuyItemMsg>("BuyOneSlot"),
        {.Before = [](const BuyItemMsg& reply) -> std::int64_t {
             // A reply without items has nothing to measure, so the price is 0.
             if (reply.items_size() == 0)
                 return 0;
             // The reply holds the new total, not the amount spent: with 500 held and a reply of
             // 380 the price is 120. Only the first item is looked at.
             return UserData::Instance().GetItemCount(reply.items(0).id()) - reply.items(0).count();
         },
         .Rule =
             [](const BuyItemMsg& reply) {
                 // Without a sink nothing is applied here; Succeeded makes the same test and
                 // reports it.
                 if (Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink())
                     Data::ItemReplyRules::Apply(Data::ItemReplyRoute::BattleConfigBuyOneSlot,
                                                 reply, *sink);
             },
         .Succeeded =
             [callback = std::move(callback)](const BuyItemMsg&, const std::int64_t& price) {
                 if (Data::StateTargets::Current().ShopSink() == nullptr) {
                     Flint::FlintLog::LogError(
                         "BattleConfig/BuyOneSlot: no player state to apply to",
                         Flint::FlintLogType::RPC);
                     // Leaving here skips both the callback and the purchase log, since the user
                     // data does not hold the bought slot.
                     return;
                 }
                 if (callback)
                     callback();
                 // The loadout count is read after the reply has been applied, not when the
                 // request was sent.
                 App::GameLogManager::OnPurchase(
                     kPurchaseName + std::to_string(UserData::Instance().BattleConfig()->Count()),
                     1, static_cast<double>(price));
             }});
}

// The reply is not read for the name: the name that was sent is written into the local loadout.
// Both lambdas own copies of what they need, because the newName reference may be gone by the time
// the reply arrives.
void ModifyConfigName(OXRestClient& rest, const std::string& newName, std::uint32_t battleConfigId,
                      std::function<void()> callback) {
    auto request = Request<CommonMsg>("ModifyName");
    request.AddParameter("name", newName);
    request.AddParameter("battleConfigId", battleConfigId);
    CallWith<CommonMsg>(rest, std::move(request),
                        {.Rule =
                             [newName, battleConfigId](const CommonMsg&) {
                                 for (const auto& loadout : *UserData::Instance().BattleConfig()) {
                                     // Only the first loadout with this id is renamed. If none
                                     // matches, nothing changes locally and the callback still
                                     // runs.
                                     if (loadout && loadout->id() == battleConfigId) {
                                         loadout->set_name(newName);
                                         break;
                                     }
                                 }
                             },
                         .Succeeded =
                             [callback = std::move(callback)](const CommonMsg&) {
                                 if (callback)
                                     callback();
                             }});
}

// Unlike its neighbours it uses Settled and hands both the reply and the callback to
// ApplyBattleConfigUpdate, so whether and when the callback runs is decided there and not in this
// function.
void UpdateConfig(OXRestClient& rest, std::uint32_t battleConfigId,
                  std::function<void()> callback) {
    auto request = Request<DbSimpleUserDataMsg>("Update");
    request.AddParameter("battleConfigId", battleConfigId);
    Net::CallWith<DbSimpleUserDataMsg>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const DbSimpleUserDataMsg& reply) {
            Data::UserDataHeroSink sink;
            Data::HeroReplyRules::ApplyBattleConfigUpdate(reply, sink, callback);
        }});
}

// The hero's state is rewritten in Rule and the callback sits in Succeeded, so a screen that
// redraws from the callback reads the applied loadout.
void ApplyConfig(OXRestClient& rest, std::uint32_t battleConfigId, std::function<void()> callback) {
    auto request = Request<UserDataMsg>("ApplyConfig");
    request.AddParameter("battleConfigId", battleConfigId);
    CallWith<UserDataMsg>(
        rest, std::move(request),
        {.Rule = [](const UserDataMsg& reply) { ApplyLoadoutRecord(reply.userdata()); },
         .Succeeded =
             [callback = std::move(callback)](const UserDataMsg&) {
                 if (callback)
                     callback();
             }});
}

}  // namespace Orvex::Hero
