// The modes the driver plays, each as its menu enters it.
#include <optional>

#include "battle/flow/GameManager.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/treasure_map/SearchMenuLogic.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/modes/StageTable.h"
#include "debug/modes/ModeDriver.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"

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

bool& SearchMenuOpened() {
    static bool opened = false;
    return opened;
}

// The treasure map as its HUD button opens it: each free frame the first tile in index order that
// can be explored (monsters are skipped), or the end point once it shows, with its confirmation;
// the next floor's board finishes it.
void PressSearchMap() {
    using Data::TreasureMapTile;
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance()) {
        if (auto* confirm = global->getMenu<UI::CommonMenuLogic>()) {
            confirm->BtnOKClicked(nullptr);
            return;
        }
    }
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!SearchMenuOpened()) {
        if (group != nullptr && game != nullptr && Data::BattleMenuLogic::Instance() != nullptr) {
            SearchMenuOpened() = true;
            Data::SearchMenuLogic::Open();
        }
        return;
    }
    auto* menu = group ? group->getMenu<Data::SearchMenuLogic>() : nullptr;
    Data::TreasureMapLayer* board = menu ? menu->Board() : nullptr;
    if (board == nullptr || TreasureMapTile::IsAnimationPlaying || TreasureMapTile::PendingCall)
        return;
    TreasureMapTile* next = nullptr;
    for (int i = 0; i < 25 && next == nullptr; ++i) {
        TreasureMapTile* tile = board->Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Openned &&
            tile->Type() == 6 && tile->Clickable())
            next = tile;
    }
    for (int i = 0; i < 25 && next == nullptr; ++i) {
        TreasureMapTile* tile = board->Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Explorable &&
            tile->Clickable())
            next = tile;
    }
    if (next != nullptr)
        next->OnTileClicked();
}

// The battle running behind the town comes to the front (as the hub's fight button brings it,
// without its mask); once its HUD is there the menu opens as the HUD's button opens it.
void EnterSearchMap() {
    SearchMenuOpened() = false;
    if (GameManager* game = GameManager::Instance(); game && game->isRunBackGround())
        game->RestoreGameImmediate();
}

std::optional<bool> SearchFloorAdvanced(const ModeStore& before) {
    const auto& map = Data::UserData::Instance().SearchMapData();
    if (map && map->Floor()->Value() > before.searchFloor)
        return true;
    return std::nullopt;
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
    ORVEX_MODE_RUN("searchmap", &EnterSearchMap, &PressSearchMap, &SearchFloorAdvanced);
}

}  // namespace Orvex::Debug
