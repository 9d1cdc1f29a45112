// The modes the driver plays, each as its menu enters it.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"

#include "Messages/CommonMsg.pb.h"

#include "battle/flow/GameManager.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/actors/Person.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/VitalityMenuLogic.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/treasure_map/SearchMenuLogic.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/modes/DuelReplyRules.h"
#include "framework/ClientTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "data/modes/StageTable.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "platform/engine/Task.h"
#include "debug/modes/ModeDriver.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "features/raid/RaidRoom.h"
#include "features/raid/WorldBossManager.h"
#include "features/raid/WorldBossRequests.h"
#include "net/OXTCPManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "features/tower/TestTowerMenuLogic.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Debug {
namespace {

using Data::GameManager;

// The main battle runs from the login on: the run presses the floor boss's challenge as the HUD
// button would, and the floor advance (the server's record of the next floor) finishes it once the
// battle has moved on, its settlement screen closed.
std::optional<bool> FloorAdvanced(const ModeStore& before) {
    const GameManager* game = GameManager::Instance();
    if (static_cast<std::int64_t>(Data::UserData::Instance().Floor()->Value()) > before.floor &&
        (game == nullptr || !game->IsInNextFloor()))
        return true;
    return std::nullopt;
}

// The main battle brought to the front once, as the player's battle button does, so that its
// floor boss's settlement shows; then the floor boss's challenge as the HUD button presses it.
void WatchMainBattle() {
    static bool watched = false;
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->CurrentMode() != Data::GameMode::Ulmarch)
        return;
    if (!game->isRunBackGround()) {
        ModeDriver::PressFloorBoss();
        return;
    }
    if (!watched) {
        watched = true;
        Flint::FlintLog::Log("play main: watching the battle");
        game->RestoreGameImmediate();
    }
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

// What the mode's finish reported.
std::optional<bool> FinishReported(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

// The tower entered as a player does: the tower menu opened, its login made, its enter pressed.
bool towerPressed = false;
std::optional<std::int64_t> towerStartFloor;
void EnterTower() {
    towerPressed = false;
    towerStartFloor.reset();
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        main->popMenu(Tower::TestTowerMenuLogic::MenuName);
    else
        Flint::FlintLog::LogError("no main menu group: the tower menu does not open");
}

void PressTower() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* menu = main != nullptr ? main->getMenu<Tower::TestTowerMenuLogic>() : nullptr;
    if (towerPressed || menu == nullptr || !menu->GetGameObject()->ActiveSelf() ||
        Data::TowerUserData::Instance() == nullptr || menu->_btnContinueTest == nullptr)
        return;
    towerPressed = true;
    Flint::FlintLog::Log("play tower: pressing the tower menu's enter");
    menu->_btnContinueTest->OnClick();
}

// One floor up (won) or down (a lost boss floor) from the floor the tower battle started on (the
// login and the offline settlement may move it before), once the elevator has arrived or the tower
// restarted on the new floor's map.
std::optional<bool> TowerFloorMoved(const ModeStore&) {
    const auto& tower = Data::TowerUserData::Instance();
    auto* game = GameManager::Instance();
    if (tower == nullptr || game == nullptr)
        return std::nullopt;
    auto* process = dynamic_cast<Data::IGameModeProTowerUlmarch*>(game->_iGameModeProcess);
    const auto floor = static_cast<std::int64_t>(tower->Floor()->Value());
    if (process == nullptr || process->ArrivedFloor() != tower->Floor()->Value())
        return std::nullopt;
    if (!towerStartFloor) {
        towerStartFloor = floor;
        return std::nullopt;
    }
    if (floor == *towerStartFloor)
        return std::nullopt;
    return floor > *towerStartFloor;
}

// The duel screen's first opponent on offer, challenged with the player's own loadout.
void EnterDuel() {
    auto* rest = Net::OXRestClient::Instance();
    auto* game = GameManager::Instance();
    if (rest == nullptr || game == nullptr)
        return;
    auto enter = [](Net::OXRestClient* client) -> platform::Routine {
        platform::Task<Message::PvpOpponentMsg> asked = client->GetOpponent();
        Message::PvpOpponentMsg reply;
        try {
            reply = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("duel: ") + e.what());
            co_return;
        }
        const auto slots = Data::DuelReplyRules::Opponents(reply);
        for (const auto& slot : slots) {
            if (!slot.CanChallenge())
                continue;
            auto model = std::make_shared<Data::UserData>();
            try {
                model->InitWithSimpleData(*slot.Simple);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("duel: the opponent cannot be built: ") +
                                          e.what());
                co_return;
            }
            auto& pvp = Data::UserData::Instance().PVPInfo();
            if (pvp == nullptr)
                pvp = std::make_shared<Data::PVPData>();
            pvp->CurrentOpponentData = std::move(model);
            pvp->CurrentOpponentIndex = slot.Index;
            if (auto* manager = GameManager::Instance())
                manager->StartGameVSPlayer(nullptr, 0);
            co_return;
        }
        Flint::FlintLog::LogError("duel: no opponent on offer");
    };
    game->StartCoroutine(enter(rest));
}

// The mid-autumn festival's single boss with the player's own loadout.
constexpr std::uint32_t kSingleBossActivity = 2;

void EnterSingleBoss() {
    auto* rest = Net::OXRestClient::Instance();
    auto* game = GameManager::Instance();
    if (rest == nullptr || game == nullptr)
        return;
    auto enter = [](Net::OXRestClient* client) -> platform::Routine {
        platform::Task<Message::SingleBossMsg> asked =
            client->EnterSingleBossFight(kSingleBossActivity, 0);
        Message::SingleBossMsg reply;
        try {
            reply = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("singleboss: ") + e.what());
            co_return;
        }
        if (!reply.success())
            co_return;
        if (auto* manager = GameManager::Instance())
            manager->StartGameWorldBossSingle(reply.bossid(), reply.bosshppercent(),
                                              reply.bosshpvalue(), 0);
    };
    game->StartCoroutine(enter(rest));
}

// The first solo raid of series 1 (promotion level 2, difficulty 0) with the player's own
// loadout, as the raid screen enters it.
void EnterRaidSolo() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    const std::int32_t code = Config::TeamWorkSoloTable::GetCode(1, 2, 0);
    rest->EnterRaidBattle(code, [code] {
        if (auto* game = GameManager::Instance())
            game->StartGameRaidSolo(static_cast<std::uint32_t>(code), 0, {});
    });
}

// The main activity's first challenge, as the activity menu enters it: the day's tickets taken,
// the ticket request, then the battle.
void EnterActivity() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    rest->Activity2_GetDailyTicket([](const Message::CommonMsgWithParam&) {
        auto* client = Net::OXRestClient::Instance();
        if (client == nullptr)
            return;
        client->Activity2_StartChallenge(0, [](const Message::CommonMsgWithParam& reply) {
            auto* game = GameManager::Instance();
            if (reply.success() && game != nullptr)
                game->StartGameActivity(0, {});
        });
    });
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

// A group room of the player alone, as the raid screens make one: created for the day's first
// series (level 2, normal), started, fought to its last boss; once the room has passed, its reward
// is claimed and the claim's answer finishes the run.
bool raidClaimed = false;
std::optional<bool> raidPaid;
void EnterRaid() {
    raidClaimed = false;
    raidPaid.reset();
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    const std::uint32_t series =
        Raid::RaidRoom::SeriesOfDay(Flint::ClientTime::Now().DayOfWeek()).front();
    const std::int32_t code = Config::TeamWorkTable::GetCode(series, 2, 0);
    socket->GroupRaidCreate(0, code, [](bool answered, const auto& room) {
        auto* tcp = Net::OXTCPManager::Instance();
        if (!answered || room == nullptr || tcp == nullptr)
            return;
        tcp->GroupRaidStart([](const auto&) {
            if (auto* game = GameManager::Instance())
                game->StartGameRaid(Data::UserData::SharedInstance(),
                                    Raid::RaidRoom::Instance().View().PlayersData, {});
        });
    });
}

std::optional<bool> RaidPaid(const ModeStore&) {
    const auto& result = ModeDriver::ReportedResult();
    if (!result.has_value() || !*result)
        return result;
    const auto& room = Raid::RaidRoom::Instance().Rules().Room();
    auto* socket = Net::OXTCPManager::Instance();
    if (!raidClaimed && socket != nullptr && room && room->Info.status() == Message::Passed) {
        raidClaimed = true;
        socket->GroupRaidReward(
            [](const auto& reply) { raidPaid = reply != nullptr && reply->success(); });
    }
    return raidPaid;
}

// The first festival's world boss with the player's own loadout, as its page joins it.
constexpr std::uint32_t kWorldBossActivity = 2;

void EnterWorldBoss() {
    auto* rest = Net::OXRestClient::Instance();
    auto* game = GameManager::Instance();
    if (rest == nullptr || game == nullptr)
        return;
    auto enter = [](Net::OXRestClient* client) -> platform::Routine {
        platform::Task<Message::WorldBossMsg> asked =
            Raid::WorldBossRequests::JoinWorldBoss(*client, kWorldBossActivity, 0);
        Message::WorldBossMsg reply;
        try {
            reply = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("worldboss: ") + e.what());
            co_return;
        }
        if (!reply.success())
            co_return;
        if (auto* manager = Raid::WorldBossManager::Instance())
            manager->Join(0, reply);
        else
            Flint::FlintLog::LogError("worldboss: no WorldBossManager");
    };
    game->StartCoroutine(enter(rest));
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
        "main", [] {}, &WatchMainBattle, &FloorAdvanced);
    ORVEX_MODE_RUN("bossfight", &EnterBossFight, {}, &FinishReported);
    ORVEX_MODE_RUN("tower", &EnterTower, &PressTower, &TowerFloorMoved);
    ORVEX_MODE_RUN("duel", &EnterDuel, {}, &FinishReported);
    ORVEX_MODE_RUN("singleboss", &EnterSingleBoss, {}, &FinishReported);
    ORVEX_MODE_RUN("raid-solo", &EnterRaidSolo, {}, &FinishReported);
    ORVEX_MODE_RUN("activity", &EnterActivity, {}, &FinishReported);
    ORVEX_MODE_RUN(
        "first", [] {}, &PressBook, &BooksArrived);
    ORVEX_MODE_RUN("tutorial", &EnterTutorial, {}, &FinishReported);
    ORVEX_MODE_RUN("tutorial2", &EnterTutorial2, {}, &FinishReported);
    ORVEX_MODE_RUN("hunt", &EnterHunt, &PressHunt, &FinishReported);
    ORVEX_MODE_RUN("encounter", &EnterEncounter, &PressEncounter, &FinishReported);
    ORVEX_MODE_RUN("searchmap", &EnterSearchMap, &PressSearchMap, &SearchFloorAdvanced);
    ORVEX_MODE_RUN("raid", &EnterRaid, {}, &RaidPaid);
    ORVEX_MODE_RUN("worldboss", &EnterWorldBoss, {}, &FinishReported);
}

}  // namespace Orvex::Debug
