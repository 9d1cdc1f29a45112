// The modes the driver plays, each as its menu enters it.
#include <optional>

#include "battle/flow/GameManager.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/actors/Person.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "platform/ui/UiButton.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/VitalityMenuLogic.h"
#include "battle/team/Player.h"
#include "framework/ClientTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "battle/monsters/MonsterManager.h"
#include "data/modes/StageTable.h"
#include "debug/modes/ModeDriver.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Debug {
namespace {

using Data::GameManager;

// The main battle runs from the login on: the run presses the floor boss's challenge as the HUD
// button would, and the floor advance (the server's record of the next floor) finishes it.
std::optional<bool> FloorAdvanced(const ModeStore& before) {
    if (static_cast<std::int64_t>(Data::UserData::Instance().Floor()->Value()) > before.floor)
        return true;
    return std::nullopt;
}

// The monster festival's first boss, first difficulty, with the player's own loadout.
void EnterBossFight() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    rest->EnterBossFight(0, 0, [](const Message::PlayMethodMsg&) {
        if (auto* game = GameManager::Instance())
            game->StartGameVSBoss(0, {}, 0);
    });
}

std::optional<bool> BossFightOver(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

// The sample character's tower on its stored floor.
void EnterTower() {
    if (Data::TowerUserData::Instance() == nullptr) {
        Flint::FlintLog::LogError("no tower character: the tower does not start");
        return;
    }
    if (auto* game = GameManager::Instance())
        game->StartGameTowerUlmarch(nullptr);
}

// One floor up (won) or down (a lost boss floor), once the elevator has arrived or the tower
// restarted on the new floor's map.
std::optional<bool> TowerFloorMoved(const ModeStore& before) {
    const auto& tower = Data::TowerUserData::Instance();
    auto* game = GameManager::Instance();
    if (tower == nullptr || game == nullptr)
        return std::nullopt;
    const auto floor = static_cast<std::int64_t>(tower->Floor()->Value());
    if (floor == before.towerFloor)
        return std::nullopt;
    auto* process = dynamic_cast<Data::IGameModeProTowerUlmarch*>(game->_iGameModeProcess);
    if (process == nullptr || process->ArrivedFloor() != tower->Floor()->Value())
        return std::nullopt;
    return floor > before.towerFloor;
}

// The main battle free for a side flow: the hero alive in the main mode, no boss, no floor change.
bool MainBattleFree() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->CurrentMode() != Data::GameMode::Ulmarch ||
        game->IsInNextFloor() || game->IsRespawning() || game->IsInHunter() ||
        game->IsInEncounter())
        return false;
    const Data::Player* hero = game->ControllPlayer();
    if (hero == nullptr || hero->person() == nullptr || hero->person()->isDie())
        return false;
    auto* monsters = Data::MonsterManager::Instance();
    return monsters != nullptr && monsters->Boss() == nullptr;
}

// The hunter menu opened from the HUD; the day's first hunt button pressed once the battle is free.
bool huntPressed = false;
void EnterHunt() {
    huntPressed = false;
    Data::ModeCommon::OpenBattleMenu(Data::VitalityMenuLogic::MenuName);
}

void PressHunt() {
    if (huntPressed || !MainBattleFree())
        return;
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    auto* menu = group != nullptr ? group->getMenu<Data::VitalityMenuLogic>() : nullptr;
    if (menu == nullptr || menu->Bounty == nullptr)
        return;
    for (platform::GameObject* button : menu->Bounty->Buttons) {
        if (button != nullptr && button->ActiveSelf()) {
            huntPressed = true;
            Flint::FlintLog::Log("play hunt: pressing " + button->Name());
            menu->OnBtnClick(button);
            return;
        }
    }
}

// The opponent fetched as the encounter screen does, then the fight taken on alone once the
// battle is free.
bool encounterStarted = false;
void EnterEncounter() {
    encounterStarted = false;
    Data::UserData::Instance().SetEncounterOpponent(nullptr);
    if (auto* rest = Net::OXRestClient::Instance())
        rest->GetEncounter({});
}

void PressEncounter() {
    const auto& opponent = Data::UserData::Instance().EncounterOpponent();
    if (encounterStarted || opponent == nullptr || !MainBattleFree())
        return;
    encounterStarted = true;
    GameManager::Instance()->FightWithEncounter(opponent, nullptr, 0);
}

// The first battle of a new character, started by the login: the book tapped once it takes taps;
// won when the third book has arrived and the battle runs as the main mode.
Data::IGameModeFirstInUlmarch* FirstBattle() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? dynamic_cast<Data::IGameModeFirstInUlmarch*>(game->_iGameModeProcess)
                           : nullptr;
}

void PressBook() {
    auto* first = FirstBattle();
    if (first == nullptr || !first->ClickEnabled() || first->PlotWaits() > 0)
        return;
    if (platform::GameObject* book = first->BookButton()) {
        if (auto* button = book->GetComponent<platform::ui::UiButton>())
            button->OnClick();
    }
}

std::optional<bool> BooksArrived(const ModeStore&) {
    auto* first = FirstBattle();
    GameManager* game = GameManager::Instance();
    if (first == nullptr || game == nullptr ||
        first->FlyCount() < Data::IGameModeFirstInUlmarch::kBooks ||
        game->CurrentMode() != Data::GameMode::Ulmarch)
        return std::nullopt;
    return true;
}

// The tutorials as the first login starts them.
void EnterTutorial() {
    if (auto* game = GameManager::Instance())
        game->StartGameTutorial(nullptr);
}

void EnterTutorial2() {
    if (auto* game = GameManager::Instance())
        game->StartGameTutorial2(nullptr);
}

}  // namespace

void ModeDriver::PressFloorBoss() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->ControllPlayer() == nullptr ||
        game->CurrentMode() != Data::GameMode::Ulmarch)
        return;
    auto* monsters = Data::MonsterManager::Instance();
    if (monsters == nullptr || game->IsInNextFloor() || monsters->Boss() != nullptr)
        return;
    const std::int32_t need =
        Config::StageTable::Instance()->GetStageByFloor(game->CurrentFloor()).killingrequirement();
    if ((game->IsDrugAdded() || monsters->KillMonsterCount.Value() >= need) &&
        game->CanFightWithFloorBoss())
        game->FightWithBoss(nullptr);
}

void ModeDriver::RegisterRuns() {
    ORVEX_MODE_RUN(
        "main", [] {}, &ModeDriver::PressFloorBoss, &FloorAdvanced);
    ORVEX_MODE_RUN("bossfight", &EnterBossFight, {}, &BossFightOver);
    ORVEX_MODE_RUN("tower", &EnterTower, {}, &TowerFloorMoved);
    ORVEX_MODE_RUN(
        "first", [] {}, &PressBook, &BooksArrived);
    ORVEX_MODE_RUN("tutorial", &EnterTutorial, {}, &BossFightOver);
    ORVEX_MODE_RUN("tutorial2", &EnterTutorial2, {}, &BossFightOver);
    ORVEX_MODE_RUN("hunt", &EnterHunt, &PressHunt, &BossFightOver);
    ORVEX_MODE_RUN("encounter", &EnterEncounter, &PressEncounter, &BossFightOver);
}

}  // namespace Orvex::Debug
