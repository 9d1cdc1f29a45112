// The HUD's widgets by name, as the layout builds them.
#include "battle/hud/BattleMenuLogic.h"

#include <string>

#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowStatusGroup.h"

namespace Orvex::Data {

using platform::GameObject;

// The accessors here share one pattern: a member finder receives the HUD's root object and a
// slash-separated path below it. The paths must match the node names in the layout, so renaming a
// node means changing its path here too.
platform::GameObject* BattleMenuLogic::BtnSearchMap() const {
    return _searchMap.Get(GetGameObject(), "BtnSearchMap");
}

platform::GameObject* BattleMenuLogic::BtnQuitSubStory() const {
    return _quitSubStory.Get(GetGameObject(), "BtnQuitSubStory");
}

platform::GameObject* BattleMenuLogic::BtnFastBattle() const {
    return _fastBattle.Get(GetGameObject(), "FastBattle/BtnFastBattle");
}

// This node is the parent of the fast-battle button, its count label and its tip, so switching it
// affects the whole group.
platform::GameObject* BattleMenuLogic::BtnFastBattleAnimator() const {
    return _fastBattleAnim.Get(GetGameObject(), "FastBattle");
}

// The label lies inside the button node, which makes its path one level deeper than the button's
// own.
platform::ui::UiLabel* BattleMenuLogic::FastBattleLabel() const {
    return _fastBattleLabel.Get(GetGameObject(), "FastBattle/BtnFastBattle/Count");
}

platform::GameObject* BattleMenuLogic::BtnFloorTimeRank() const {
    return _floorTimeRank.Get(GetGameObject(), "BtnFloorTimeRank");
}

platform::GameObject* BattleMenuLogic::BtnTimeScaler() const {
    return _timeScaler.Get(GetGameObject(), "BtnTimeScaler");
}

platform::ui::UiLabel* BattleMenuLogic::TimeScaleTxt() const {
    return _timeScaleTxt.Get(GetGameObject(), "BtnTimeScaler/Label");
}

platform::GameObject* BattleMenuLogic::BlessChestGo() const {
    return _blessChestGo.Get(GetGameObject(), "BlessChest");
}

platform::GameObject* BattleMenuLogic::BtnBlessChest() const {
    return _btnBlessChest.Get(GetGameObject(), "BlessChest/BtnBlessChest");
}

platform::ui::UiLabel* BattleMenuLogic::BlessChestCount() const {
    return _blessChestCount.Get(GetGameObject(), "BlessChest/Count");
}

platform::GameObject* BattleMenuLogic::FullEquipHintGo() const {
    return _fullEquipHint.Get(GetGameObject(), "FullEquipHint");
}

platform::GameObject* BattleMenuLogic::BtnLimitGift() const {
    return _limitGift.Get(GetGameObject(), "BtnLimitGift");
}

platform::GameObject* BattleMenuLogic::BtnOnLineReward() const {
    return _onLineReward.Get(GetGameObject(), "BtnOnLineReward");
}

platform::GameObject* BattleMenuLogic::SmartOnHookGo() const {
    return _smartOnHook.Get(GetGameObject(), "SmartOnHook");
}

platform::GameObject* BattleMenuLogic::KillProgress() const {
    return _killProgress.Get(GetGameObject(), "KillProgress");
}

platform::GameObject* BattleMenuLogic::FastBattleTipGo() const {
    return _fastBattleTip.Get(GetGameObject(), "FastBattle/Tip");
}

// Unlike the fast-battle tip, this one hangs directly under the HUD root. The two share no parent
// node of their own, so code that shows or hides both has to switch each one.
platform::GameObject* BattleMenuLogic::FloorTimeRankTipGo() const {
    return _floorTimeRankTip.Get(GetGameObject(), "FloorTimeRankTip");
}

platform::GameObject* BattleMenuLogic::CountDownAnim() const {
    return _countDownAnim.Get(GetGameObject(), "CountDownAnim");
}

platform::GameObject* BattleMenuLogic::SmartTipGo() const {
    return _smartTip.Get(GetGameObject(), "SmartTip");
}

platform::GameObject* BattleMenuLogic::ArtFontCache() const {
    return _artFontCache.Get(GetGameObject(), "ArtFontCache");
}

platform::GameObject* BattleMenuLogic::Floor() const {
    return _floor.Get(GetGameObject(), "KillProgress/Floor");
}

platform::ui::UiLabel* BattleMenuLogic::Title() const {
    return _title.Get(GetGameObject(), "KillProgress/Floor/Title");
}

// This uses the same node as KillProgress, but returns the component on it instead of the object.
// Callers have to allow for null, as InitTrialClock does.
UIShowKillProgress* BattleMenuLogic::ShowKillProgress() const {
    return _showKillProgress.Get(GetGameObject(), "KillProgress");
}

UIShowDrug* BattleMenuLogic::ShowDrug() const {
    return _drug.Get(GetGameObject(), "Drug");
}

UIShowEncounter* BattleMenuLogic::ShowEncounter() const {
    return _encounter.Get(GetGameObject(), "Encounter");
}

UIShowHunterPanel* BattleMenuLogic::ShowHunterPanel() const {
    return _hunter.Get(GetGameObject(), "HunterPanel");
}

// The three bars sit side by side under HpPanel, but the portal's is a plain slider while the
// player's and the monster's are UIShowHp components.
UIShowSlider* BattleMenuLogic::PortalHp() const {
    return _portalHp.Get(GetGameObject(), "HpPanel/PortalHp");
}

UIShowHp* BattleMenuLogic::PlayerHp() const {
    return _playerHp.Get(GetGameObject(), "HpPanel/HP");
}

UIShowHp* BattleMenuLogic::MonsterHp() const {
    return _monsterHp.Get(GetGameObject(), "HpPanel/HPMonster");
}

UIShowSkillGroup* BattleMenuLogic::ShowSkills() const {
    return _skills.Get(GetGameObject(), "Skills");
}

UIShowStatusGroup* BattleMenuLogic::ShowStatus() const {
    return _status.Get(GetGameObject(), "Status");
}

platform::Animator* BattleMenuLogic::HudAnimator() const {
    return _animator.Get(GetGameObject(), "");
}

platform::ui::UiLabel* BattleMenuLogic::FloorTarget(int line) const {
    // Lines outside 0 to FloorTargetLines - 1 give null before the vector is touched. This check
    // is what keeps the index below within bounds.
    if (line < 0 || line >= FloorTargetLines)
        return nullptr;
    // The finders are created together on the first valid call. After that the vector keeps its
    // size, so each line goes on using its own finder.
    if (_floorTargets.empty())
        _floorTargets.resize(FloorTargetLines);
    const std::string path = "FloorTarget" + std::to_string(line) + "/Label";
    // The path is built in a local string, so the pointer passed here is valid only until this
    // method returns.
    return _floorTargets[static_cast<std::size_t>(line)].Get(GetGameObject(), path.c_str());
}

// Slots are named by their number under the skill group, so index 2 finds the child "2". The
// search runs on every call and nothing is remembered. Null comes back when the group or the child
// does not exist.
platform::Transform* BattleMenuLogic::SkillSlot(std::int32_t index) const {
    UIShowSkillGroup* skills = ShowSkills();
    if (skills == nullptr)
        return nullptr;
    return skills->GetGameObject()->GetTransform()->Find(std::to_string(index));
}

}  // namespace Orvex::Data
