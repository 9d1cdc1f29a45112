/*
 * Builds the tower's offline report, finds its two reward rows again and fills them from a
 * settlement reply. Register ties the menu name to Build; OnAwake looks the rows up by the same
 * "Exp" and "Box" names that Build gives them, so the two lists must change together. Initialize
 * then writes into what OnAwake found.
 */
#include "features/idle/tower/TowerOfflineRewardMenu.h"

#include <string>

#include "Messages/TowerHookMessage.pb.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using UI::TranslationManager;

constexpr int kMonstersText = 10774;  // "你的队伍击倒了{0}{1}[-]个怪物"
constexpr int kFloorsText = 10863;    // "并推进了{0}{1}[-]层！"

void Build(GameObject& root, TowerOfflineRewardMenu&) {
    Data::OfflineReportMenu::BuildLayout(root, {{"Exp", "经验", 30}, {"Box", "宝箱", -30}},
                                         "OfflineFloor");
}

}  // namespace

void TowerOfflineRewardMenu::Register() {
    ORVEX_MENU(MenuName, TowerOfflineRewardMenu, Build);
}

void TowerOfflineRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    FindParts("OfflineFloor", {&_exp, &_box}, {"Exp", "Box"});
}

void TowerOfflineRewardMenu::Initialize(const Message::TowerResponseMsg& msg) {
    WireReturn();
    // One span feeds both the time text and the monster count, so the two lines describe the same
    // period.
    const std::int64_t span = SpanSeconds(msg.previousreport(), msg.lastreport());
    UI::SetText(_offlineTime, OfflineTimeText(span));
    UI::SetText(_monsterCount,
                TranslationManager::FormatById(kMonstersText, NumColor(), OfflineMonsters(span)));
    ShowRow(_exp, HasExp(msg.rewardexp()),
            UI::MenuBaseExtensions::ToFormattedString(msg.rewardexp()));
    // The number is the count of box entries in the reply: three entries give "x3".
    ShowRow(_box, msg.towerboxes_size() > 0, "x" + std::to_string(msg.towerboxes_size()));
    // Comes after both ShowRow calls, when it is settled which rows are visible.
    Recentre();
    ShowFloorLine(kFloorsText, msg.difffloor());
    StartCoroutine(CloseAfterLoading());
}

}  // namespace Orvex::Tower
