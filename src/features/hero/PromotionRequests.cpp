// The promotion request and its reply handler: the promotion values through the hero
// reply rule, then what each kind of step adds, the rebirth's reset of the player's progress among
// them. The idle report is held back from the send until a reply has been applied; a reply lost in
// transport keeps it held until a resent request is answered, as the call policy resends it.
#include <string>
#include <utility>

#include "Messages/PromotionMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "data/core/ItemSource.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/gear/BlessReplyRules.h"
#include "data/hero/HeroReplyRules.h"
#include "features/hero/HeroRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataHeroSink.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hero {
namespace {

using Data::UserData;
using Message::PromotionMsg;

constexpr std::int32_t kPromotedText = 10210;
constexpr std::int32_t kNewTrial = 65792;  // 0x10100: the value a new character record starts with

void SetReportSwitch(bool on) {
    if (auto* hook = Data::OnHookManager::Instance())
        hook->ReportSwitch = on;
}

void QuitBattle() {
    if (auto* game = Data::GameManager::Instance())
        game->RealQuitGame(nullptr);
}

// The rebirth's reset of the player's copy after the reply's values are in, as the server resets the
// record: boss fights, trial, raid difficulty, internal stage, gold events, equipment levels,
// monster materials, the black market, the idle records and progress counters, then the model's
// subscriptions afresh.
void ResetForRebirth(std::int64_t goldBefore) {
    UserData& user = UserData::Instance();
    user.BossFightData()->Contents()->Clear();
    user.Trial()->SetValue(kNewTrial);
    user.RaidDifficulty()->SetValue(0);
    user.InternalLevel()->SetValue(1);
    const std::int64_t gold = user.Gold()->Value();
    if (gold < goldBefore)
        Data::StateTargets::Current().LogUseGold(goldBefore - gold);
    else if (gold > goldBefore)
        Data::StateTargets::Current().LogGetGold(gold - goldBefore);
    for (int n = 1; n <= 8; ++n) {
        user.EquipEvolveLevel(n)->SetValue(0);
        user.Upgrade(n)->SetValue(0);
    }
    if (const auto items = Config::ItemTable::Instance()) {
        for (const auto& entry : items->Contents()) {
            if (entry.value().type() ==
                static_cast<std::uint32_t>(Config::ItemType::MonsterMaterial))
                Data::Rewards::SetLocalItemData(entry.key(), 0, true, Data::DefaultItemSource);
        }
    }
    user.BlackMarketGoods()->Clear();
    if (auto* hook = Data::OnHookManager::Instance())
        hook->ForceClear();
    Data::Rewards::ClearProgress();
    user.ClearObservers();
    user.SubscribeDataChange();
    user.UserdataPostProcess();
}

void ApplyPromotion(std::uint32_t type, const PromotionMsg& reply) {
    UserData& user = UserData::Instance();
    auto* game = Data::GameManager::Instance();
    if (game)
        game->BeginTimeCannotPop();
    const bool fromFirstLevel = user.Level()->Value() == 1;
    const std::int64_t goldBefore = user.Gold()->Value();
    Data::UserDataHeroSink sink;
    Data::HeroReplyRules::ApplyPromotionMsg(reply, type, sink);
    if (type == 0) {
        user.Exp()->SetValueAndForceNotify(user.Exp()->Value());
        Data::BlessReplyRules::ClearBlessSuits(Data::StoreSinks::Bless());
        Data::Rewards::ClearProgress();
    } else if (fromFirstLevel) {
        // The next level starts at its first stage, as the server's record does: left at the last
        // one, the copy offered a profession change the server refuses and capped the rank at the
        // wrong stage until the next login.
        user.InternalLevel()->SetValue(1);
        user.CurrentLevel()->SetValueAndForceNotify(user.CurrentLevel()->Value());
        user.Exp()->SetValueAndForceNotify(user.Exp()->Value());
        QuitBattle();
    } else {
        ResetForRebirth(goldBefore);
        Data::BlessReplyRules::ClearBlessSuits(Data::StoreSinks::Bless());
        QuitBattle();
    }
    Data::StateTargets::Current().PopFloatingBar(
        UI::TranslationManager::GetTransResultById(kPromotedText));
    if (auto* now = Data::GameManager::Instance())
        now->EndTimeCannotPop();
    user.RecalculateBlessRedPoint();
}

}  // namespace

void Promote(Net::OXRestClient& rest, std::uint32_t type,
             std::function<void(const Message::PromotionMsg&)> callback) {
    Net::RestRequest<PromotionMsg> request("Promotion", "Promote");
    request.AddParameter("type", type);
    SetReportSwitch(false);
    Net::CallWith<PromotionMsg>(
        rest, std::move(request),
        {.Rule = [type](const PromotionMsg& reply) { ApplyPromotion(type, reply); },
         .ShowsRefusal = true,
         .Settled =
             [callback = std::move(callback)](const PromotionMsg& reply) {
                 SetReportSwitch(true);
                 if (callback)
                     callback(reply);
             }});
}

}  // namespace Orvex::Hero
