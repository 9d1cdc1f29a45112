// The modes the driver plays, each as its menu enters it.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"

#include "Messages/CommonMsg.pb.h"

#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/DuelBattleRequests.h"
#include "battle/modes/RaidBattleRequests.h"
#include "battle/modes/SingleBossRequests.h"
#include "features/activities/ActivityRequests.h"
#include "features/modes/duel/DuelRequests.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/guild/records/GuildRequests.h"
#include "state/records/GuildInfo.h"
#include "ui/menu/MenuBase.h"
#include "debug/modes/ResourceRaidRun.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/modes/IGameModeProSubStory.h"
#include "battle/modes/PlotBranchRequests.h"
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
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/SublineTable.h"
#include "data/core/ConfigsExtensions.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"
#include "state/records/PlotData.h"
#include "state/model/ItemData.h"
#include "platform/engine/Task.h"
#include "debug/modes/ModeDriver.h"
#include "debug/modes/TrialRun.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/records/GuildReplies.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/WorldBossManager.h"
#include "features/modes/raid/WorldBossRequests.h"
#include "net/OXTCPManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "ui/popups/CommonMenuLogic.h"
#include "battle/modes/BossFightEntryRequests.h"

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
    // Without an attempt left the festival's menu offers one for diamonds.
    ModeDriver::WithAttempt(
        "bossfight", [] { return Data::UserData::Instance().BossFightChance()->Value(); },
        [rest](std::function<void()> bought) {
            Data::BossFightEntryRequests::BuyBossFightTimes(*rest, std::move(bought));
        },
        [rest] {
            Data::BossFightEntryRequests::EnterBossFight(
                *rest, 0, 0, [](const Message::PlayMethodMsg&) {
                    if (auto* game = GameManager::Instance())
                        game->StartGameVSBoss(0, {}, 0);
                });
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
        platform::Task<Message::PvpOpponentMsg> asked =
            Data::DuelBattleRequests::GetOpponent(*client);
        Message::PvpOpponentMsg reply;
        try {
            reply = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("duel: ") + e.what());
            ModeDriver::SkipReason() =
                std::string("the duel's opponents were not offered: ") + e.what();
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
                ModeDriver::SkipReason() = std::string("the opponent cannot be built: ") + e.what();
                co_return;
            }
            auto& pvp = Data::UserData::Instance().PVPInfo();
            if (pvp == nullptr)
                pvp = std::make_shared<Data::PVPData>();
            pvp->CurrentOpponentData = std::move(model);
            pvp->CurrentOpponentIndex = slot.Index;
            // As the arena's challenge does: the server's start (an attempt spent) begins the duel
            // whose finish it counts.
            Message::PVPMsg started;
            try {
                platform::Task<Message::PVPMsg> start = Duel::StartDuel(*client, 0);
                started = co_await std::move(start);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("duel start: ") + e.what());
                ModeDriver::SkipReason() = std::string("the duel did not start: ") + e.what();
                co_return;
            }
            if (!started.success()) {
                Flint::FlintLog::LogError("duel start refused: " + started.message());
                ModeDriver::SkipReason() = "the duel's start was refused: " + started.message();
                co_return;
            }
            if (auto* manager = GameManager::Instance())
                manager->StartGameVSPlayer(nullptr, 0);
            co_return;
        }
        Flint::FlintLog::LogError("duel: no opponent on offer");
        ModeDriver::SkipReason() = "no duel opponent on offer";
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
            Data::SingleBossRequests::EnterSingleBossFight(*client, kSingleBossActivity, 0);
        Message::SingleBossMsg reply;
        try {
            reply = co_await std::move(asked);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("singleboss: ") + e.what());
            ModeDriver::SkipReason() = std::string("the boss fight was not entered: ") + e.what();
            co_return;
        }
        if (!reply.success()) {
            ModeDriver::SkipReason() = "the boss fight's entry was refused: " + reply.message();
            co_return;
        }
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
    // Without an attempt left the raid screen offers one for diamonds.
    const std::int32_t code = Config::TeamWorkSoloTable::GetCode(1, 2, 0);
    ModeDriver::WithAttempt(
        "raid-solo", [] { return Data::UserData::Instance().RaidChance()->Value(); },
        [rest](std::function<void()> bought) {
            Data::RaidBattleRequests::BuyRaidTimes(*rest, std::move(bought));
        },
        [rest, code] {
            Data::RaidBattleRequests::EnterRaidBattle(*rest, code, [code] {
                if (auto* game = GameManager::Instance())
                    game->StartGameRaidSolo(static_cast<std::uint32_t>(code), 0, {});
            });
        });
}

// The main activity's first challenge through its menu: "ActivityMenu2" opened, the day's tickets
// taken with its button, then its start pressed on the selected stage (the frontier, stage 0 on a
// new character), which takes a ticket and starts the battle behind the loading screen. A menu that
// stays hidden never starts (after some lines of "all" the main group shows no new menu): it is
// closed again and the line sends the menu's two requests itself.
struct ActivityPresses {
    bool ticketsPressed = false;
    bool startPressed = false;
    bool direct = false;
    std::int64_t ticketsAtStart = 0;
    double enteredAt = 0;
    double startedAt = 0;
} activityPresses;
constexpr double kActivityStartWait = 10;  // seconds for the start's reply before it counts refused
constexpr double kActivityShowWait = 3;    // seconds for the opened menu to show

Activities::ActivityMenu2Logic* OpenActivityMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* menu = main != nullptr ? main->getMenu<Activities::ActivityMenu2Logic>() : nullptr;
    return menu != nullptr && menu->Initialized ? menu : nullptr;
}

// The day's tickets, the ticket request, then the battle, as the menu sends them.
void EnterActivityDirectly() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    Activities::Activity2_GetDailyTicket(*rest, [](const Message::CommonMsgWithParam&) {
        auto* client = Net::OXRestClient::Instance();
        if (client == nullptr)
            return;
        Activities::Activity2_StartChallenge(
            *client, 0, [](const Message::CommonMsgWithParam& reply) {
                auto* game = GameManager::Instance();
                if (reply.success() && game != nullptr)
                    game->StartGameActivity(0, {});
                else
                    ModeDriver::SkipReason() = "the stage's start was refused";
            });
    });
}

void EnterActivity() {
    activityPresses = {};
    activityPresses.enteredAt = platform::Time::timeAsDouble();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr) {
        Flint::FlintLog::LogError("no main menu group: the activity menu does not open");
        ModeDriver::SkipReason() = "no main menu group to open the activity menu from";
        return;
    }
    main->popMenu(Activities::ActivityMenu2Logic::MenuName);
}

void PressActivity() {
    auto& presses = activityPresses;
    if (presses.direct)
        return;
    // No record until the menu's first reply on a character that never had one.
    const auto& raid = Data::UserData::Instance().ActivityDatas2();
    const std::int64_t tickets = raid != nullptr ? raid->TicketCount()->Value() : 0;
    Activities::ActivityMenu2Logic* menu = OpenActivityMenu();
    if (presses.startPressed) {
        // Still on the menu with the ticket kept: the start was refused.
        if (menu != nullptr && tickets >= presses.ticketsAtStart &&
            platform::Time::timeAsDouble() - presses.startedAt > kActivityStartWait &&
            !ModeDriver::ReportedResult()) {
            Flint::FlintLog::Log("play activity: the stage's start was refused");
            ModeDriver::SkipReason() = "the stage's start was refused";
        }
        return;
    }
    if (menu == nullptr)
        return;
    if (menu->Selected() == nullptr) {
        if (!menu->GetGameObject()->ActiveInHierarchy() &&
            platform::Time::timeAsDouble() - presses.enteredAt > kActivityShowWait) {
            Flint::FlintLog::Log("play activity: the menu stays hidden, sending its requests");
            presses.direct = true;
            menu->unpopMe();
            EnterActivityDirectly();
        }
        return;
    }
    if (raid == nullptr || !raid->IsTicketGet()->Value()) {
        if (!presses.ticketsPressed) {
            presses.ticketsPressed = true;
            Flint::FlintLog::Log("play activity: taking the day's tickets");
            menu->OnBtnClick(menu->_btnGetDailyTickets);
        }
        return;
    }
    if (tickets <= 0 || !menu->StartEnabled()) {
        Flint::FlintLog::Log("play activity: no ticket or no stage to start");
        presses.startPressed = true;
        ModeDriver::SkipReason() = "no ticket or no stage to start";
        return;
    }
    presses.startPressed = true;
    presses.ticketsAtStart = tickets;
    presses.startedAt = platform::Time::timeAsDouble();
    Flint::FlintLog::Log("play activity: starting stage " + menu->Selected()->Name());
    menu->OnBtnClick(menu->_btnStart);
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
    // Without a hunt left the menu's button only offers one for diamonds: no hunt.
    if (Data::UserData::Instance().VitalityHP()->Value() < 1) {
        ModeDriver::SkipReason() = "no hunt left";
        return;
    }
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
    // A refusal (nobody to meet) ends the line: no fight.
    if (auto* rest = Net::OXRestClient::Instance())
        Net::GetEncounter(*rest, [](const Message::EncounterMsg& reply) {
            if (!reply.success())
                ModeDriver::ReportedResult() = false;
        });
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
    if (first == nullptr || !first->ClickEnabled())
        return;
    // The plot book the book opened is closed by the run's finger, as a player does; the books
    // then fly to the bar.
    if (first->PlotWaits() > 0)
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

// Whether the running tutorial is played by its scene's script (which hands over to the town).
bool& TutorialScripted() {
    static bool scripted = false;
    return scripted;
}

// The tutorials as the first login starts them. A tutorial's start keeps what is on the field (a
// login has nothing there): the battle before goes first, or its monsters stay in the scene's rooms.
void EnterTutorial() {
    TutorialScripted() = false;
    auto* game = GameManager::Instance();
    if (game == nullptr || game->CurrentMode() == Data::GameMode::Tutorial)
        return;
    game->RealQuitGame(nullptr);
    game->StartGameTutorial(nullptr);
}

// The second tutorial loads its scene over the field, so the map before goes too, or its walls
// stand in the tutorial's rooms and in every map after it.
platform::Routine ClearMapThenTutorial2(GameManager* game) {
    co_await Data::BattleServices::MapManager().ClearAsync({});
    game->StartGameTutorial2(nullptr);
}

// The second tutorial as a new user's login starts it, else entered as the login would.
void EnterTutorial2() {
    TutorialScripted() = false;
    auto* game = GameManager::Instance();
    if (game == nullptr || game->CurrentMode() == Data::GameMode::Tutorial2)
        return;
    // The quit stops the game's routines, so it comes before the one that clears the map.
    game->RealQuitGame(nullptr);
    game->StartCoroutine(ClearMapThenTutorial2(game));
}

// The scene's script handed over to the town and the town's battle is on the field; without a script
// (a broken scene, or the first tutorial's stand-in) the mode's own finish ends it.
std::optional<bool> TutorialHandedOver(const ModeStore&) {
    const auto& running = Data::TutorialSceneSeams::Current().ScriptRunning;
    if (running && running())
        TutorialScripted() = true;
    const GameManager* game = GameManager::Instance();
    const std::optional<bool> reported = ModeDriver::ReportedResult();
    if (!reported || game == nullptr)
        return std::nullopt;
    // The town's battle: the main one, or a new character's first one (which runs once its
    // book is taken).
    const Data::GameMode mode = game->CurrentMode();
    if (TutorialScripted() &&
        ((mode != Data::GameMode::Ulmarch && mode != Data::GameMode::FirstInUlmarch) ||
         game->ControllPlayer() == nullptr))
        return std::nullopt;
    return reported;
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
    Raid::RoomRequests::Create(*socket, 0, code, [](bool answered, const auto& room) {
        auto* tcp = Net::OXTCPManager::Instance();
        if (!answered || room == nullptr || tcp == nullptr)
            return;
        Raid::RoomRequests::Start(*tcp, [](const auto&) {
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
        Raid::RoomRequests::Reward(
            *socket, [](const auto& reply) { raidPaid = reply != nullptr && reply->success(); });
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

// A refused step ends the line as skipped at once instead of waiting out its finish.
void RefuseGuildBoss(const std::string& why) {
    Flint::FlintLog::LogError("guildboss: " + why);
    ModeDriver::SkipReason() = why;
}

// The guild boss as its screen challenges it: a guild of the player (founded when there is none),
// its boss fight opened, the fight refreshed, then the join over the socket starting the battle.
void EnterGuildBoss() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr || GameManager::Instance() == nullptr)
        return;
    const auto join = [rest](std::uint32_t guildId) {
        Guild::StartRaid(*rest, guildId, 0, [rest, guildId](bool opened) {
            if (!opened) {
                RefuseGuildBoss("the boss fight did not open");
                return;
            }
            Guild::GetGuildRaid(*rest, guildId, [](const Message::CommonMsgWithParam& reply) {
                if (reply.success())
                    Guild::GuildRaidManager::StartGame(0);
                else
                    RefuseGuildBoss("no guild record");
            });
        });
    };
    const auto own = Data::UserData::Instance().GuildData()->Value();
    if (own && own->ID()->Value() != 0)
        return join(own->ID()->Value());
    Guild::CreatGuild(*rest, "Driver", "Guild_1", [join](const Message::CommonMsgWithParam& reply) {
        const auto guild = Guild::GuildReplies::Current();
        if (reply.success() && guild)
            join(guild->ID()->Value());
        else
            RefuseGuildBoss("no guild founded: " + reply.message());
    });
}

// The branch story as the plot book plays it: the first branch icon not finished bought with its
// keys (when none is in progress), the active task's battle started, and after each victory the
// claim pressed and, 2 s later, the next-task action; the last hand-over back in town finishes it.
struct BranchPlay {
    std::optional<bool> result;    // a refused entry or claim
    bool claiming = false;         // a claim on its way
    std::optional<double> nextAt;  // when the next-task action runs
};
BranchPlay branch;

// The plot book's branch icons in their order, by start id.
constexpr std::uint32_t kBranchStarts[] = {60000, 61000, 63000, 62000};

// A player whose login record had no plot data has opened no branch yet.
bool BranchFinished(const Data::PlotData* plot, std::uint32_t number) {
    if (plot == nullptr)
        return false;
    for (const std::uint32_t done : *plot->BranchFinished()) {
        if (done == number)
            return true;
    }
    return false;
}

// The plot book's start action: the active task's battle behind the map's loading screen.
void StartBranchBattle() {
    if (auto* game = GameManager::Instance())
        game->StartCoroutine(ModeDriver::BehindLoadingScreen([](ModeDriver::Progress progress) {
            if (auto* now = GameManager::Instance())
                now->StartGameSubStory(std::move(progress));
        }));
}

void EnterBranch() {
    branch = {};
    const auto plot = Data::UserData::Instance().PlotData();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("play branch: no request client");
        branch.result = false;
        return;
    }
    if (plot != nullptr && plot->BranchActive()->Value() != 0) {
        // A branch in progress: its claim when won, else its battle.
        if (!plot->IsBranchSuccess()->Value())
            StartBranchBattle();
        return;
    }
    std::uint32_t start = 0;
    for (const std::uint32_t id : kBranchStarts) {
        if (!BranchFinished(plot.get(), id / 1000)) {
            start = id;
            break;
        }
    }
    const auto prices = Config::BranchTaskUnlockTable::Instance();
    if (start == 0 || prices == nullptr) {
        Flint::FlintLog::LogError("play branch: no branch left to open");
        branch.result = false;
        return;
    }
    const std::int64_t price = prices->NextUnlockPrice(
        plot != nullptr ? static_cast<std::size_t>(plot->BranchFinished()->Count()) : 0);
    if (Data::UserData::Instance().GetItemCount(Config::ConfigsExtensions::ARTIFACT_MATERIAL_ID) <
        price) {
        // The plot book sends nothing then.
        Flint::FlintLog::Log("play branch: too few keys for the price " + std::to_string(price));
        branch.result = false;
        return;
    }
    Flint::FlintLog::Log("play branch: opening branch " + std::to_string(start / 1000) + " for " +
                         std::to_string(price) + " keys");
    Data::PlotBranchRequests::UnlockBranchPlot(*rest, price, start, [](bool opened) {
        if (opened)
            StartBranchBattle();
        else
            branch.result = false;
    });
}

// The plot book's claim of the won task, then its next-task action.
void ClaimBranchTask(std::uint32_t id) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    branch.claiming = true;
    Data::PlotBranchRequests::MarkFinishedPlot(*rest, id, false, [id](bool claimed) {
        branch.claiming = false;
        const auto plot = Data::UserData::Instance().PlotData();
        Flint::FlintLog::Log(
            std::string("MarkFinishedPlot: ") + (claimed ? "成功" : "失败") +
            ",newId:" + std::to_string(plot != nullptr ? plot->BranchActive()->Value() : 0));
        if (!claimed) {
            branch.result = false;
            return;
        }
        // The items an item task collected are used up.
        try {
            const auto& task = Config::SublineTable::Instance()->GetBranchTaskEntryById(id);
            if (Config::SublineTable::TaskType(task) == Config::BranchTaskType::GetItem)
                Data::UserData::Instance().GetItemSafely(task.item())->Count()->SetValue(0);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        branch.nextAt = platform::Time::timeAsDouble() + 2;
    });
}

void PressBranch() {
    GameManager* game = GameManager::Instance();
    const auto plot = Data::UserData::Instance().PlotData();
    if (game == nullptr || plot == nullptr || branch.result || branch.claiming)
        return;
    if (branch.nextAt) {
        if (platform::Time::timeAsDouble() >= *branch.nextAt) {
            branch.nextAt.reset();
            Flint::FlintLog::Log("play branch: pressing the next task");
            game->SubStorySubmit();
        }
        return;
    }
    if (!plot->IsBranchSuccess()->Value())
        return;
    // The claim shows once the victory has opened the plot book, or at once on a branch that
    // was won before the run.
    const auto* process = dynamic_cast<const Data::IGameModeProSubStory*>(game->_iGameModeProcess);
    if (game->IsPlayingSubStory() && (process == nullptr || !process->PlotMenuAsked()))
        return;
    Flint::FlintLog::Log("play branch: claiming task " +
                         std::to_string(plot->BranchActive()->Value()));
    ClaimBranchTask(plot->BranchActive()->Value());
}

// The last hand-over has ended the battle in town with the branch finished; a lost task ends it
// as lost.
std::optional<bool> BranchStoryEnded(const ModeStore& before) {
    if (branch.result)
        return branch.result;
    // A lost task starts again by itself as often as it is lost: the line ends with the loss.
    if (const std::optional<bool>& reported = ModeDriver::ReportedResult(); reported && !*reported)
        return false;
    const auto plot = Data::UserData::Instance().PlotData();
    const GameManager* game = GameManager::Instance();
    if (plot == nullptr || game == nullptr || branch.nextAt || plot->BranchActive()->Value() != 0 ||
        game->CurrentMode() != Data::GameMode::None ||
        plot->BranchFinished()->Count() <= before.branchesFinished)
        return std::nullopt;
    return true;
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
    // A guide on the screen takes every tap but its own: the button waits until it is read.
    if (Data::BattleGuideSeam::GuideShowing())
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
    ORVEX_MODE_RUN("activity", &EnterActivity, &PressActivity, &FinishReported);
    ORVEX_MODE_RUN(
        "first", [] {}, &PressBook, &BooksArrived);
    ORVEX_MODE_RUN("tutorial", &EnterTutorial, {}, &TutorialHandedOver);
    ORVEX_MODE_RUN("hunt", &EnterHunt, &PressHunt, &FinishReported);
    ORVEX_MODE_RUN("encounter", &EnterEncounter, &PressEncounter, &FinishReported);
    ORVEX_MODE_RUN("searchmap", &EnterSearchMap, &PressSearchMap, &SearchFloorAdvanced);
    ORVEX_MODE_RUN("raid", &EnterRaid, {}, &RaidPaid);
    ORVEX_MODE_RUN("branch", &EnterBranch, &PressBranch, &BranchStoryEnded);
    ORVEX_MODE_RUN("tutorial2", &EnterTutorial2, {}, &TutorialHandedOver);
    ORVEX_MODE_RUN("worldboss", &EnterWorldBoss, {}, &FinishReported);
    ORVEX_MODE_RUN("guildboss", &EnterGuildBoss, {}, &FinishReported);
    RegisterResourceRaidRun();
    RegisterTrialRun();
}

}  // namespace Orvex::Debug
