#include "debug/modes/BattleTaps.h"

#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/monsters/MonsterManager.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "state/model/UserData.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Debug::BattleTaps {

namespace {

using Data::GameManager;

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// The main battle, running in front (`front`) or behind the town.
GameManager* MainBattle(bool front) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->ControllPlayer() == nullptr ||
        game->CurrentMode() != Data::GameMode::Ulmarch || game->isRunBackGround() == front)
        return nullptr;
    return game;
}

}  // namespace

platform::GameObject* FightButton() {
    // Guides are off while the login's chain still runs (its pop-ups and the offline reward to
    // come) and while a screen must not be interrupted.
    const Guide::GuideManager2* guides = Guide::GuideManager2::Instance();
    if (MainBattle(false) == nullptr || Data::BattleGuideSeam::GuideShowing() ||
        guides == nullptr || !guides->GuideEnabled)
        return nullptr;
    auto* town = UI::MainMenuUIGroupManager::Instance();
    Hub::BottomBarLogic* bar = Hub::BottomBarLogic::Instance();
    if (town == nullptr || town->MenuDepth.Value() != 0 || bar == nullptr)
        return nullptr;
    platform::GameObject* button = bar->GetGameObject()->Find(Hub::BottomBarLogic::BtnFight);
    return Shown(button) ? button : nullptr;
}

platform::GameObject* SmartIdleSwitch() {
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    // Without the right to it the switch asks to buy it: the finger leaves it.
    if (MainBattle(true) == nullptr || hud == nullptr ||
        !Data::UserData::Instance().CanSmartOnHook())
        return nullptr;
    platform::GameObject* button = hud->BtnOpenSmartOnHook();
    return Shown(button) ? button : nullptr;
}

platform::GameObject* BossButton() {
    GameManager* game = MainBattle(true);
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    auto* monsters = Data::MonsterManager::Instance();
    if (game == nullptr || hud == nullptr || monsters == nullptr || game->IsInNextFloor() ||
        monsters->Boss() != nullptr)
        return nullptr;
    const Data::UIShowKillProgress* progress = hud->ShowKillProgress();
    platform::GameObject* button = progress != nullptr ? progress->BtnBoss() : nullptr;
    if (!Shown(button))
        return nullptr;
    // The automatic challenge that may click challenges by itself a moment later.
    const auto* automatic = game->GetComponent<Data::AutoFightWithBoss>();
    if (automatic != nullptr && (automatic->CanAutoClick() || automatic->IsClicking()))
        return nullptr;
    return button;
}

platform::GameObject* BossButtonPace::Due() {
    if (_tappedAt) {
        const GameManager* game = GameManager::Instance();
        const auto* monsters = Data::MonsterManager::Instance();
        if (monsters != nullptr && monsters->Boss() != nullptr) {
            _bossSeen = true;
            return nullptr;
        }
        const std::int32_t floor = game != nullptr ? game->CurrentFloor() : 0;
        if (!_bossSeen && floor == _floor &&
            platform::Time::timeAsDouble() - *_tappedAt < kRefusedSeconds)
            return nullptr;
        _tappedAt.reset();
    }
    return BossButton();
}

void BossButtonPace::Tapped() {
    const GameManager* game = GameManager::Instance();
    _tappedAt = platform::Time::timeAsDouble();
    _floor = game != nullptr ? game->CurrentFloor() : 0;
    _bossSeen = false;
}

}  // namespace Orvex::Debug::BattleTaps
