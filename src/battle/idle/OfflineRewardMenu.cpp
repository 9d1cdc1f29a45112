/*
 * Fills the offline reward dialog from a server reply, for time away or for a fast battle.
 * Initialize and InitializeFastBattle both pass through ShowRewards, which sets the rows and
 * arranges the closing, and then write their own time and monster lines. A refused reply leaves
 * those lines and the rows as they were, yet the menu still closes.
 */
#include "battle/idle/OfflineRewardMenu.h"

#include <algorithm>
#include <string>

#include "Messages/OnHookMsg.pb.h"
#include "battle/idle/IdleGuideTargets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using UI::TranslationManager;

constexpr int kOfflineMonstersText = 10774;
constexpr int kFastBattleTimeText = 10775;  // "快速战斗（{0}时{1}分）"
constexpr int kFastBattleMonstersText = 10776;
constexpr int kFloorBossesText = 10777;  // "并击败了{0}{1}[-]个层主！"

// These row names and "FloorDiff" must match the ones OnAwake hands to FindParts.
void Build(GameObject& root, OfflineRewardMenu&) {
    OfflineRewardMenu::BuildLayout(
        root, {{"Gold", "金币", 60}, {"Exp", "经验", 0}, {"Equip", "装备", -60}}, "FloorDiff");
}

}  // namespace

void OfflineRewardMenu::Register() {
    ORVEX_MENU(MenuName, OfflineRewardMenu, Build);
}

void OfflineRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    FindParts("FloorDiff", {&_gold, &_exp, &_equip}, {"Gold", "Exp", "Equip"});
}

// The count includes the current fast battle, hence the minus one: 1 gives 120 minutes, 31 gives
// 150, and 61 or more gives 180. A count of 0 is held at 120.
std::int32_t OfflineRewardMenu::FastBattleMinutes(std::int32_t totalFastBattleCount) {
    return FastBattleBaseMinutes +
           std::clamp(totalFastBattleCount - 1, 0, FastBattleMaxExtraMinutes);
}

// The button and the timed closing are set up outside the success test, so a refused reply cannot
// leave a menu that has no way to close.
void OfflineRewardMenu::ShowRewards(const Message::ResponseMsg& msg) {
    WireReturn();
    if (msg.success()) {
        ShowRow(
            _gold, msg.rewardgold() != 0,
            UI::MenuBaseExtensions::ToFormattedString(static_cast<std::int32_t>(msg.rewardgold())));
        ShowRow(_exp, HasExp(msg.rewardexp()),
                UI::MenuBaseExtensions::ToFormattedString(msg.rewardexp()));
        ShowRow(_equip, msg.equips_size() > 0, "x" + std::to_string(msg.equips_size()));
        // Comes after the last ShowRow, since hiding a row changes what the column has to centre.
        Recentre();
        ShowFloorLine(kFloorBossesText, msg.difffloor());
    }
    StartCoroutine(CloseAfterLoading());
}

void OfflineRewardMenu::Initialize(const Message::ResponseMsg& msg) {
    ShowRewards(msg);
    if (!msg.success())
        return;
    const std::int64_t span = SpanSeconds(msg.previousreport(), msg.lastreport());
    UI::SetText(_offlineTime, OfflineTimeText(span));
    UI::SetText(_monsterCount, TranslationManager::FormatById(kOfflineMonstersText, NumColor(),
                                                              OfflineMonsters(span)));
}

// Switches the guides off itself, before anything is shown; unpopMe switches them on again. With a
// total count of 31 the battle stands for 150 minutes, shown as 2 hours 30 minutes and 150 * 20 =
// 3000 monsters.
void OfflineRewardMenu::InitializeFastBattle(const Message::ResponseMsg& msg) {
    IdleGuideTargets::SetGuideEnabled(false);
    ShowRewards(msg);
    if (!msg.success())
        return;
    const std::int32_t minutes = FastBattleMinutes(msg.totalfastbattlecount());
    UI::SetText(_offlineTime,
                TranslationManager::FormatById(kFastBattleTimeText, minutes / 60, minutes % 60));
    UI::SetText(_monsterCount, TranslationManager::FormatById(kFastBattleMonstersText, NumColor(),
                                                              MonstersPerMinute * minutes));
}

// Undoes the guide switch-off made for this menu; without it the guides would stay off after the
// menu had closed.
void OfflineRewardMenu::unpopMe(bool cached) {
    IdleGuideTargets::SetGuideEnabled(true);
    IdleGuideTargets::ContinueGuide();
    UI::MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Data
