// The guides as the battle reaches them, and what the guides read of the battle. The guides install
// their trigger and notice parts: the battle start's trigger routine (GuideTriggerManager
// InitBattleTrigger), the HUD's trigger pass (OnBattleMenuActive) and the new-function check
// (NewFunctionManager CheckNewFunOnBattle); an unset one does nothing. The battle flow and the HUD
// install the reads; an unset read answers as a build without a battle: mode None, floor 0, no
// counts, no search-map button, no full-equipment hint.
#pragma once

#include <cstdint>
#include <functional>

#include "battle/flow/GameMode.h"
#include "platform/rx/Observable.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

struct BattleGuideSeam {
    // --- installed by the guides ---
    std::function<void()> InitBattleTrigger;
    std::function<void()> OnBattleMenuActive;
    std::function<void()> CheckNewFunOnBattle;
    // GuideManager2.isGuideFinished and TriggerGuide.
    std::function<bool(std::uint32_t guideId)> IsGuideFinished;
    std::function<void(std::uint32_t guideId)> TriggerGuide;
    // Guides are enabled and one is being shown (GuideEnabled and CurrentGuide).
    std::function<bool()> GuideShown;

    // --- installed by the battle flow (GameManager, MonsterManager) ---
    std::function<GameMode()> CurrentMode;
    std::function<std::int32_t()> CurrentFloor;
    // GameManager.ShowCurrentFloor and MonsterManager.KillMonsterCount: the current value at once,
    // then every change.
    std::function<platform::rx::Observable<std::int32_t>()> ShowCurrentFloor;
    std::function<platform::rx::Observable<std::int32_t>()> KillMonsterCount;

    // --- installed by the battle HUD (BattleMenuLogic) ---
    std::function<platform::Transform*()> SearchMapButton;  // BtnSearchMap
    // The first child of FullEquipHintGo is active.
    std::function<bool()> FullEquipHintShown;

    static BattleGuideSeam& Current();
    static void Reset();

    // The reads with their neutral answers.
    static GameMode Mode();
    static std::int32_t Floor();
    static platform::rx::Observable<std::int32_t> ShownFloor();
    static platform::rx::Observable<std::int32_t> Kills();

    // The guides as the battle asks them. Until the guides install theirs, a stand-in answers from
    // the player's record, and a guide it starts completes its chain there at the next frame
    // (nothing is sent), raising UserData.OnGuideFinished for each id so that a waiting gate resumes.
    static bool GuideFinished(std::uint32_t guideId);
    // GuideShown, false while the guides have not installed it.
    static bool GuideShowing();
    static void StartGuide(std::uint32_t guideId);
};

}  // namespace Orvex::Data
