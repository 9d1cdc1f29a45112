// The modes the driver plays, each entered by tapping its screens' buttons as a finger would.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "debug/modes/ResourceRaidRun.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/modes/IGameModeProSubStory.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/treasure_map/SearchMenuLogic.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/engine/Time.h"
#include "state/records/PlotData.h"
#include "debug/modes/BattleTaps.h"
#include "debug/modes/ModeDriver.h"
#include "debug/modes/TrialRun.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/plot/PlotMenuLogic.h"
#include "features/modes/raid/RaidRoom.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/MainMenuUIGroupManager.h"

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

// The main battle as a player goes on in it: brought to the front by the town's fight button (so
// that its floor boss's settlement shows), then its boss challenged where the game does not
// challenge it by itself.
void WatchMainBattle() {
    ModeDriver::TapMainBattle();
}

// The way into the line's mode, tapped a step each frame (a line at a time).
TapRoute& Route() {
    static TapRoute route;
    return route;
}

// A route that stands still for this long could not start its mode: the line is skipped.
constexpr double kRouteStuckSeconds = 30;
// How long a route waits for a pop-up that a screen shows only sometimes.
constexpr double kPopupSeconds = 3;

// The town is in front: no battle runs, or it runs behind the town.
bool TownInFront() {
    const GameManager* game = GameManager::Instance();
    return game == nullptr || !game->isGameStart() || game->isRunBackGround();
}

// A line whose mode is not open to the hero yet (its system still locked, or a promotion level to
// reach) readies the hero first as a player does: it plays the main battle, closing the plot book
// that lies over it, and takes the promotion steps the menu offers once the bar is full (each
// confirmed, its pop-up closed, back out to the town), as a hero's level grows only so. The mode's
// route starts once the hero may play it.
struct Readying {
    std::vector<TapRoute::Step> steps;  // the mode's route, held back
    std::function<bool()> ready;
    std::string what;  // what the hero readies for, named by a line it skips
    double since = 0;
};
std::optional<Readying> readying;
TapRoute promotionStep;
// The readying of the lines before in this run: the climb goes on from where it stood, and all of
// it shares one bound.
double readiedBefore = 0;

double ReadiedSeconds() {
    return readiedBefore + (readying ? platform::Time::timeAsDouble() - readying->since : 0);
}

void EndReadying() {
    readiedBefore = ReadiedSeconds();
    readying.reset();
}

std::vector<TapRoute::Step> OnePromotionStep() {
    return {{TapRoute::TownButton, &TownInFront},
            {"BottomBar/BtnCharacter"},
            {"RoleMenu/BtnTransfer"},
            {"PromotionMenu/btnUpgrade"},
            {"CommonMenu/BtnOK"},
            // What the step reached, shown over the promotion menu until closed (a new promotion
            // level in the big one).
            {"LevelUpMenuSmall/_btnClose", {}, kPopupSeconds},
            {"LevelUpMenuBig/_btnClose", {}, kPopupSeconds},
            {"PromotionMenu/btnBack", {}, kPopupSeconds},
            {"RoleMenu/BtnBack", {}, kPopupSeconds}};
}

// `steps` as the line's route once `ready` holds, the hero readied until then.
void RouteOnceReady(std::vector<TapRoute::Step> steps, std::function<bool()> ready,
                    std::string what) {
    promotionStep = TapRoute();
    EndReadying();
    if (ready()) {
        Route() = TapRoute(std::move(steps));
        return;
    }
    Route() = TapRoute();
    readying = Readying{std::move(steps), std::move(ready), std::move(what),
                        platform::Time::timeAsDouble()};
}

// One frame of readying the hero; false once nothing is held back.
bool Readied() {
    if (!readying)
        return false;
    if (promotionStep.Done() && readying->ready()) {
        Route() = TapRoute(std::move(readying->steps));
        EndReadying();
        return false;
    }
    if (ReadiedSeconds() >= ModeDriver::ReadyLimit) {
        ModeDriver::SkipReason() = readying->what + " not reached within " +
                                   std::to_string(static_cast<int>(ModeDriver::ReadyLimit)) +
                                   " s of the main battle";
        EndReadying();
        return true;
    }
    ModeDriver::Preparing();
    // The plot book a battle opens by itself (a chapter done) lies over the battle's town button
    // and the town: a player closes it first.
    if (ModeDriver::TapPath("PlotMenu/btnClose"))
        return true;
    if (!promotionStep.Done()) {
        promotionStep.Press();
        if (std::optional<std::string> why = promotionStep.Stuck(kRouteStuckSeconds)) {
            ModeDriver::SkipReason() = "the promotion for " + readying->what + ": " + *why;
            EndReadying();
        }
        return true;
    }
    // From a battle a player can leave (its town button shows: no boss fight, no loading).
    if (BattleTaps::PromotionOffered() &&
        (TownInFront() || ModeDriver::FindShown(TapRoute::TownButton) != nullptr))
        promotionStep = TapRoute(OnePromotionStep());
    else
        ModeDriver::TapMainBattle();
    return true;
}

void PressRoute() {
    if (Readied())
        return;
    // The plot book a battle opens by itself (a chapter done) and the treasure map a line before
    // left open (its guide opens it after a hunt) lie over the way on: closed first, unless the way
    // goes through them.
    for (const char* menu : {"PlotMenu", "SearchMenu"}) {
        const std::string prefix = std::string(menu) + "/";
        if (!Route().Done() && !Route().NextPath().starts_with(prefix) &&
            ModeDriver::TapPath(prefix + "btnClose"))
            return;
    }
    // Without an attempt left and without the price of one, the purchase dialog cannot sell.
    if (ModeDriver::FindShown("BuyTicketMenu/CannotBuy") != nullptr) {
        ModeDriver::SkipReason() = "no attempt left and " +
                                   std::to_string(Data::UserData::Instance().Diamond()->Value()) +
                                   " diamonds to buy one";
        return;
    }
    const bool done = Route().Press();
    const GameManager* game = GameManager::Instance();
    const bool modeRuns = game != nullptr && game->CurrentMode() != Data::GameMode::Ulmarch &&
                          game->CurrentMode() != Data::GameMode::None;
    // A route tapped to its end after which no fight starts (a start the screen refused without a
    // word, as a challenge without an attempt) ends the line instead of its time limit.
    static std::optional<double> doneAt;
    static bool modeSeen = false;
    if (done) {
        const double now = platform::Time::timeAsDouble();
        modeSeen = modeSeen || modeRuns;
        if (!doneAt)
            doneAt = now;
        if (!modeSeen && now - *doneAt >= kRouteStuckSeconds)
            ModeDriver::SkipReason() = "its last tap started no fight within " +
                                       std::to_string(static_cast<int>(kRouteStuckSeconds)) + " s";
        return;
    }
    doneAt.reset();
    modeSeen = false;
    // A step the screen does not offer once the mode runs (a chooser it skipped) is no hold-up.
    if (std::optional<std::string> why = Route().Stuck(kRouteStuckSeconds); why && !modeRuns)
        ModeDriver::SkipReason() = *why;
}

// A town menu's route starts from the town: the battle's town button first when it is in front.
TapRoute::Step ToTown() {
    return {TapRoute::TownButton, &TownInFront};
}

// The loadout chooser a fight's start opens, its current choice confirmed; passed by when the start
// opens none (a character without stored loadouts starts at once).
TapRoute::Step ConfirmLoadout() {
    return {"ConfigSelectMenu/_btnConfirm", {}, kPopupSeconds};
}

// Whether the system is open for the character; a closed one skips the line, as its locked entry
// leaves a player nothing to tap.
bool Unlocked(Config::SystemUnlockType system, const char* what) {
    if (Config::SystemUnlockConfigTable::IsSystemUnlocked(
            Data::UserData::Instance().SystemUnlock()->Value(), system))
        return true;
    ModeDriver::SkipReason() = std::string(what) + " is locked for the character";
    return false;
}

// The loadout chooser shows (a fight's start without a purchase first).
bool ChooserShown() {
    return ModeDriver::FindShown("ConfigSelectMenu/_btnConfirm") != nullptr;
}

// A challenge as a mode's menu takes it: without an attempt left the menu offers one for diamonds
// (its purchase dialog, confirmed, then the challenge again); the loadout chooser follows.
void ChallengeStepsFor(std::vector<TapRoute::Step>& steps, const char* mode,
                       const std::string& challenge, const char* pick = nullptr) {
    steps.push_back({challenge, {}});
    steps.push_back({"BuyTicketMenu/BtnConfirm", &ChooserShown, kPopupSeconds, [mode] {
                         Flint::FlintLog::Log(std::string("play ") + mode +
                                              ": no attempt left, buying one");
                     }});
    steps.push_back({challenge, &ChooserShown, kPopupSeconds});
    // A loadout other than the chooser's own choice, ticked first.
    if (pick != nullptr)
        steps.push_back({std::string("ConfigSelectMenu/") + pick,
                         [] { return Data::UserData::Instance().BattleConfig()->Count() == 0; }});
    steps.push_back(ConfirmLoadout());
}

// The portal's play method `entry` opened from the town, then `then`.
void EnterByPortalFrom(const char* entry, std::vector<TapRoute::Step> then) {
    std::vector<TapRoute::Step> steps = {
        ToTown(), {"MainMenu/btnPortal", {}}, {std::string("PlayMethod/Sv/Grid/") + entry, {}}};
    steps.insert(steps.end(), then.begin(), then.end());
    Route() = TapRoute(std::move(steps));
}

// The festival's visible text at `path` below its menu; empty when not shown.
std::string FestivalText(const std::string& path) {
    platform::GameObject* shown = ModeDriver::FindShown("MonsterFestival/" + path);
    const auto* label = shown != nullptr ? shown->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// The monster festival's first boss on its first difficulty, as the festival menu shows it, with
// the loadout its chooser offers. Its challenge asks for no purchase (the server decides): with
// neither an attempt nor a ticket left the menu shows its add button, which buys one first.
std::optional<double> festivalEntryTappedAt;
bool festivalFightStarted = false;

void EnterBossFight() {
    festivalEntryTappedAt.reset();
    festivalFightStarted = false;
    if (!Unlocked(Config::SystemUnlockType::MonsterFestival, "the monster festival"))
        return;
    auto buying = std::make_shared<bool>(false);
    std::vector<TapRoute::Step> steps = {
        {"MonsterFestival/btnAdd",
         [] {
             return ModeDriver::FindShown("MonsterFestival/BtnChallenge") != nullptr &&
                    ModeDriver::FindShown("MonsterFestival/btnAdd") == nullptr;
         },
         0, [buying] { *buying = true; }},
        {"BuyTicketMenu/BtnConfirm", [buying] { return !*buying; }, 0,
         [] { Flint::FlintLog::Log("play bossfight: no attempt left, buying one"); }},
        {"MonsterFestival/BtnChallenge", {}},
        {ConfirmLoadout().path, {}, kPopupSeconds, [] {
             festivalEntryTappedAt = platform::Time::timeAsDouble();
         }}};
    EnterByPortalFrom("monster", std::move(steps));
}

// A challenge the server refuses leaves the festival menu as it was: the line is skipped, naming
// the counter the menu shows, once no fight has started for a while after the entry.
void PressBossFight() {
    PressRoute();
    const GameManager* game = GameManager::Instance();
    festivalFightStarted =
        festivalFightStarted ||
        (game != nullptr && game->CurrentMode() == Data::GameMode::FightWithBoss);
    if (festivalFightStarted || ModeDriver::SkipReason() || !Route().Done())
        return;
    if (!festivalEntryTappedAt)
        festivalEntryTappedAt = platform::Time::timeAsDouble();  // the chooser did not show
    if (platform::Time::timeAsDouble() - *festivalEntryTappedAt >= kRouteStuckSeconds)
        ModeDriver::SkipReason() = "the festival's challenge started no fight (" +
                                   FestivalText("Ticket/Name") + " " +
                                   FestivalText("Ticket/Count") + ")";
}

// What the mode's finish reported.
std::optional<bool> FinishReported(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

// The tower entered as a player does: the portal's tower entry opens the tower menu (its login
// made), whose continue button enters.
std::optional<std::int64_t> towerStartFloor;
void EnterTower() {
    towerStartFloor.reset();
    if (Unlocked(Config::SystemUnlockType::Tower, "the tower"))
        EnterByPortalFrom("testtower", {{"TestTowerMenu/btnContinueTest", {}}});
}

// One floor up (won) or down (a lost boss floor) from the floor the tower battle started on (the
// login and the offline settlement may move it before), once the elevator has arrived or the tower
// restarted on the new floor's map; or the top floor won, which ends the climb where it is.
std::optional<bool> TowerFloorMoved(const ModeStore&) {
    if (ModeDriver::ReportedResult())
        return ModeDriver::ReportedResult();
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

// The duel screen's first opponent on offer, challenged with the loadout its chooser offers.
void EnterDuel() {
    if (!Unlocked(Config::SystemUnlockType::Duel, "the duel"))
        return;
    std::vector<TapRoute::Step> steps;
    ChallengeStepsFor(steps, "duel", "DuelMenu/Duel/Opponent1/HaveData/BtnChallenge");
    EnterByPortalFrom("pvp", std::move(steps));
}

// A festival's page opened by its event button in the town (the buttons show while the festivals'
// system is open), its raid tab shown, then `then`.
void EnterFestivalRaidFrom(int festival, std::vector<TapRoute::Step> then) {
    const std::string menu = "BigActivityMenu" + std::to_string(festival);
    std::vector<TapRoute::Step> steps = {
        ToTown(),
        {"AllButtonMenu/ActivityButton" + std::to_string(festival) + "(Clone)", {}},
        {menu + "/tabs/raid", {}}};
    for (TapRoute::Step& step : then) {
        step.path = menu + "/" + step.path;
        steps.push_back(std::move(step));
    }
    steps.push_back(ConfirmLoadout());
    // The town shows the festivals' event buttons once their system opens (a hero level and a
    // floor): a hero short of it climbs first.
    RouteOnceReady(
        std::move(steps),
        [] {
            return Config::SystemUnlockConfigTable::IsSystemUnlocked(
                Data::UserData::Instance().SystemUnlock()->Value(),
                Config::SystemUnlockType::ChineseValentine);
        },
        "the festivals' raids");
}

// The Halloween festival's single boss, the one its raid page offers, with the chooser's loadout.
constexpr int kSingleBossFestival = 3;

void EnterSingleBoss() {
    EnterFestivalRaidFrom(kSingleBossFestival,
                          {{"raidPage/raidPages/singleBoss/btnChallenge", {}}});
}

// The raids start at promotion level 2: a hero below it climbs to the level first.
constexpr std::uint32_t kRaidLevel = 2;

bool RaidLevelReached() {
    return Data::UserData::Instance().Level()->Value() >= kRaidLevel;
}

// The raid screen's `button` (its first series, level 2, normal, as the screen selects them) once
// the hero may play it, with the chooser's loadout.
void EnterRaidScreen(const char* mode, const char* button, const char* pick = nullptr,
                     std::vector<TapRoute::Step> then = {}) {
    if (!Unlocked(Config::SystemUnlockType::Raid, "the raid"))
        return;
    std::vector<TapRoute::Step> raid;
    ChallengeStepsFor(raid, mode, std::string("RaidMenu/TeamPage/DefaultRaid/") + button, pick);
    raid.insert(raid.end(), then.begin(), then.end());
    std::vector<TapRoute::Step> steps = {
        ToTown(), {"MainMenu/btnPortal", {}}, {"PlayMethod/Sv/Grid/raid", {}}};
    // A room of the player's still open (a raid lost or won before) holds the screen on its
    // battle pane: its confirm ends it first.
    steps.push_back({"RaidMenu/TeamPage/RaidBattle/BtnReward",
                     [] { return !Data::UserData::Instance().GroupRoom(); }});
    steps.insert(steps.end(), raid.begin(), raid.end());
    RouteOnceReady(std::move(steps), &RaidLevelReached, "R." + std::to_string(kRaidLevel));
}

void EnterRaidSolo() {
    EnterRaidScreen("raid-solo", "BtnSolo");
}

// The main activity's first challenge through its menu "ActivityMenu2": the day's tickets taken
// with its button (unless taken already), then its start pressed on the selected stage (the
// frontier, stage 0 on a new character), which takes a ticket and starts the battle behind the
// loading screen. Only a fight's end and the menu routes lead to the menu, and the sample's route
// table holds none: the line opens it by name in the town, as --open opens a menu.
bool activityStarted = false;  // its start tapped: the menu closes for the fight
std::optional<double> activityOpenedAt;
void EnterActivity() {
    activityStarted = false;
    activityOpenedAt.reset();
    Route() = TapRoute({{"ActivityMenu2/btnGet",
                         [] {
                             const auto& raid = Data::UserData::Instance().ActivityDatas2();
                             return raid != nullptr && raid->IsTicketGet()->Value();
                         }},
                        {"ActivityMenu2/btnStart", {}, 0, [] { activityStarted = true; }}});
}

void PressActivity() {
    const double now = platform::Time::timeAsDouble();
    const bool shown = ModeDriver::FindShown("ActivityMenu2/btnStart") != nullptr;
    // Opened once the town is in front and settled (its fight button free), and again when a
    // change of scene (the battle going behind the town) closed it before its start was tapped.
    if (!activityStarted && !shown &&
        (!activityOpenedAt || now - *activityOpenedAt >= kPopupSeconds)) {
        if (!TownInFront() || ModeDriver::FindShown("BottomBar/BtnFight") == nullptr) {
            // The plot book a battle opens by itself hides the battle's town button.
            if (!ModeDriver::TapPath("PlotMenu/btnClose"))
                ModeDriver::TapPath(TapRoute::TownButton);
            return;
        }
        activityOpenedAt = now;
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            // not a tap: no screen of the sample leads to the menu; opened as --open opens one.
            main->popMenu(Activities::ActivityMenu2Logic::MenuName);
        return;
    }
    if (!activityStarted && !shown)
        return;
    PressRoute();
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

// The hunter menu as the magic book leads to it: the ranger's growth page, whose go button follows
// the menu route to the menu over the main battle; the book the battle opens again for a finished
// chapter is closed, then the day's hunt button tapped (button 0 or 1 by the weekday).
constexpr const char* kHuntPage = "PlotMenu/center/Layers/1009/";
constexpr const char* kHuntButtons[] = {"VitalityMenu/Bounty/btn0", "VitalityMenu/Bounty/btn1"};
bool huntTapped = false;

void EnterHunt() {
    // Without a hunt left the menu's button only offers one for diamonds: no hunt.
    if (Data::UserData::Instance().VitalityHP()->Value() < 1) {
        ModeDriver::SkipReason() = "no hunt left";
        return;
    }
    huntTapped = false;
    const auto otherDay = [](int shown) {
        return [shown] {
            return ModeDriver::FindShown(kHuntButtons[shown]) != nullptr &&
                   ModeDriver::FindShown(kHuntButtons[1 - shown]) == nullptr;
        };
    };
    Route() = TapRoute({ToTown(),
                        {"AllButtonMenu/ButtonRoot/Common/btnMagicBook"},
                        {"PlotMenu/center/Tabs/1009"},
                        {std::string(kHuntPage) + "BtnGet"},
                        {"PlotMenu/btnClose", {}, kPopupSeconds},
                        {kHuntButtons[0], otherDay(1), 0, [] { huntTapped = true; }},
                        {kHuntButtons[1], [] { return huntTapped; }}});
}

// The hunt's button waits for the battle to be free for it (no boss, no floor change), as a player
// waits; the steps before it go on at once.
void PressHunt() {
    const std::string next = Route().NextPath();
    if ((next == kHuntButtons[0] || next == kHuntButtons[1]) && !MainBattleFree())
        return;
    PressRoute();
}

// An encounter as a player meets it: the treasure map opened from its HUD button once the fight
// button has brought the battle to the front, tiles explored in index order until one shows the
// encounter's battle (a monster tile of battle kind 2), the next floor's board taken by the end
// point when one holds none, a hunt's monster fought where monsters bar the way; the encounter's
// tile tapped opens its screen, whose start is tapped.
constexpr std::int32_t kEncounterBattleKind = 2;
std::optional<double> encounterOpenedAt;
bool encounterTapped = false;
void EnterEncounter() {
    encounterOpenedAt.reset();
    encounterTapped = false;
    Data::UserData::Instance().SetEncounterOpponent(nullptr);
    Unlocked(Config::SystemUnlockType::Search, "the treasure map");
}

// The board's next tap towards the encounter, or null when the board holds none.
Data::TreasureMapTile* NextEncounterTile(Data::TreasureMapLayer& board) {
    using Data::TreasureMapTile;
    const auto& map = Data::UserData::Instance().SearchMapData();
    for (int i = 0; i < 25 && map; ++i) {
        TreasureMapTile* tile = board.Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Openned &&
            TreasureMapTile::AnyMonster(tile->Type()) &&
            map->TileDetail(i) == kEncounterBattleKind && tile->Clickable())
            return tile;
    }
    for (int i = 0; i < 25; ++i) {
        TreasureMapTile* tile = board.Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Explorable &&
            tile->Clickable())
            return tile;
    }
    // A board explored without one: on to the next floor's board by its end point.
    for (int i = 0; i < 25; ++i) {
        TreasureMapTile* tile = board.Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Openned &&
            tile->Type() == 6 && tile->Clickable())
            return tile;
    }
    // Monsters bar the way (a tile beside one takes no tap): a hunt fought clears one, while the
    // character has a hunt left.
    if (Data::UserData::Instance().VitalityHP()->Value() < 1)
        return nullptr;
    for (int i = 0; i < 25 && map; ++i) {
        TreasureMapTile* tile = board.Tile(i);
        if (tile != nullptr && tile->State == TreasureMapTile::TileState::Openned &&
            TreasureMapTile::AnyMonster(tile->Type()) &&
            map->TileDetail(i) != kEncounterBattleKind && tile->Clickable())
            return tile;
    }
    return nullptr;
}

void PressEncounter() {
    using Data::TreasureMapTile;
    if (encounterTapped)
        return;
    if (encounterOpenedAt) {
        if (ModeDriver::TapPath("EncounterMenu/btnStart")) {
            encounterTapped = true;
            return;
        }
        // The screen closes itself when the server has nobody to meet: no fight.
        constexpr double kOpenSeconds = 5;
        if (platform::Time::timeAsDouble() - *encounterOpenedAt > kOpenSeconds &&
            ModeDriver::FindShown("EncounterMenu") == nullptr)
            ModeDriver::SkipReason() = "nobody to meet";
        return;
    }
    if (ModeDriver::TapPath("CommonMenu/BtnOK") || ModeDriver::TapPath("PlotMenu/btnClose"))
        return;
    if (TownInFront()) {
        ModeDriver::TapPath("BottomBar/BtnFight");
        return;
    }
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    auto* menu = group ? group->getMenu<Data::SearchMenuLogic>() : nullptr;
    if (menu == nullptr) {
        if (MainBattleFree())
            ModeDriver::TapPath("AllButtonMenu/ButtonRoot/Ulmarch/BtnSearchMap");
        return;
    }
    Data::TreasureMapLayer* board = menu->Board();
    // The board refuses taps while a floor boss runs.
    if (board == nullptr || TreasureMapTile::IsAnimationPlaying || TreasureMapTile::PendingCall ||
        !MainBattleFree())
        return;
    TreasureMapTile* next = NextEncounterTile(*board);
    if (next == nullptr) {
        ModeDriver::SkipReason() =
            Data::UserData::Instance().VitalityHP()->Value() < 1
                ? "monsters bar the treasure map's way and no hunt is left to fight them"
                : "the treasure map holds no encounter";
        return;
    }
    const auto& map = Data::UserData::Instance().SearchMapData();
    const bool opensEncounter = next->State == TreasureMapTile::TileState::Openned &&
                                TreasureMapTile::AnyMonster(next->Type()) && map &&
                                map->TileDetail(next->Index()) == kEncounterBattleKind;
    if (ModeDriver::Tap(next->GetGameObject(),
                        "treasure-map tile " + next->GetGameObject()->Name()) &&
        opensEncounter)
        encounterOpenedAt = platform::Time::timeAsDouble();
}

// The encounter's own result: a hunt fought on the way reports one first, which is not the line's.
std::optional<bool> EncounterFinished(const ModeStore&) {
    if (!encounterTapped) {
        ModeDriver::ReportedResult().reset();
        return std::nullopt;
    }
    return ModeDriver::ReportedResult();
}

// The first battle of a new character, started by the login: the book tapped once it takes taps;
// won when the third book has arrived and the battle runs as the main mode.
Data::IGameModeFirstInUlmarch* FirstBattle() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? dynamic_cast<Data::IGameModeFirstInUlmarch*>(game->_iGameModeProcess)
                           : nullptr;
}

// The line plays the first battle the login starts; a character past it has nothing to play.
void EnterFirst() {
    const GameManager* game = GameManager::Instance();
    if (FirstBattle() == nullptr && game != nullptr &&
        game->CurrentMode() != Data::GameMode::Tutorial &&
        game->CurrentMode() != Data::GameMode::Tutorial2)
        ModeDriver::SkipReason() = "the character has played its first battle";
}

void PressBook() {
    auto* first = FirstBattle();
    // The guide that points at the book is read first (the run's finger reads it).
    if (first == nullptr || !first->ClickEnabled() || Data::BattleGuideSeam::GuideShowing())
        return;
    // The plot book the book opened is closed by the run's finger, as a player does; the books
    // then fly to the bar.
    if (first->PlotWaits() > 0)
        return;
    ModeDriver::Tap(first->BookButton(), "the magic book");
}

// The first battle's last guide: with it and the book's guide read, a login enters the town.
constexpr std::uint32_t kFirstBattleLastGuide = 2000;

// Won once the first battle is behind the character as a login reads it: its books arrived, the
// battle runs as the main mode and its last guide is read (stored, so a later login enters the
// town and finds no first battle to play).
std::optional<bool> BooksArrived(const ModeStore&) {
    auto* first = FirstBattle();
    GameManager* game = GameManager::Instance();
    const Guide::GuideManager2* guides = Guide::GuideManager2::Instance();
    if (first == nullptr || game == nullptr || guides == nullptr ||
        first->FlyCount() < Data::IGameModeFirstInUlmarch::kBooks ||
        game->CurrentMode() != Data::GameMode::Ulmarch ||
        !guides->isGuideFinished(kFirstBattleLastGuide))
        return std::nullopt;
    return true;
}

// Whether the running tutorial is played by its scene's script (which hands over to the town).
bool& TutorialScripted() {
    static bool scripted = false;
    return scripted;
}

// A tutorial is the first login's start: a character that has read the first battle's last guides
// enters the town at login, and one that has had a tutorial, or risen past rank and floor 1, no
// longer meets the login's rule for one. A tutorial the login itself started is played (its start
// marks guide 1000 read) unless the first battle is behind the character.
bool PastFirstLogin(Data::GameMode tutorial) {
    const auto* guides = Guide::GuideManager2::Instance();
    const GameManager* game = GameManager::Instance();
    if (guides == nullptr || game == nullptr)
        return false;
    if (guides->isGuideFinished(1999) && guides->isGuideFinished(kFirstBattleLastGuide))
        return true;
    if (game->CurrentMode() == tutorial)
        return false;
    auto& user = Data::UserData::Instance();
    return guides->isGuideFinished(1000) || user.Level()->Value() > 1 ||
           user.CurrentLevel()->Value() > 1;
}

constexpr const char* kPastFirstLogin = "the character is past the first login that starts it";

// The tutorials as the first login starts them. A tutorial's start keeps what is on the field (a
// login has nothing there): the battle before goes first, or its monsters stay in the scene's rooms.
void EnterTutorial() {
    TutorialScripted() = false;
    auto* game = GameManager::Instance();
    if (game != nullptr && game->CurrentMode() == Data::GameMode::Tutorial2) {
        ModeDriver::SkipReason() =
            "the first login started the second tutorial, whose scene the build holds";
        return;
    }
    if (PastFirstLogin(Data::GameMode::Tutorial)) {
        ModeDriver::SkipReason() = kPastFirstLogin;
        return;
    }
    if (game == nullptr || game->CurrentMode() == Data::GameMode::Tutorial)
        return;
    // not a tap: the login's own start of the tutorial (no player starts one).
    game->RealQuitGame(nullptr);
    game->StartGameTutorial(nullptr);  // not a tap: the login's own start
}

// The second tutorial loads its scene over the field, so the map before goes too, or its walls
// stand in the tutorial's rooms and in every map after it.
platform::Routine ClearMapThenTutorial2(GameManager* game) {
    co_await Data::BattleServices::MapManager().ClearAsync({});
    game->StartGameTutorial2(nullptr);  // not a tap: the login's own start of the tutorial
}

// The second tutorial as a new user's login starts it, else entered as the login would.
void EnterTutorial2() {
    TutorialScripted() = false;
    if (PastFirstLogin(Data::GameMode::Tutorial2)) {
        ModeDriver::SkipReason() = kPastFirstLogin;
        return;
    }
    auto* game = GameManager::Instance();
    if (game == nullptr || game->CurrentMode() == Data::GameMode::Tutorial2)
        return;
    // The quit stops the game's routines, so it comes before the one that clears the map.
    game->RealQuitGame(nullptr);  // not a tap: the login's own start of the tutorial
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

// The treasure map as its HUD button opens it once the fight button has brought the battle to the
// front: each free frame the first tile in index order that can be explored (monsters are
// skipped), or the end point once it shows, with its confirmation; the next floor's board finishes
// it.
void PressSearchMap() {
    using Data::TreasureMapTile;
    if (ModeDriver::TapPath("CommonMenu/BtnOK") || ModeDriver::TapPath("PlotMenu/btnClose"))
        return;
    if (TownInFront()) {
        ModeDriver::TapPath("BottomBar/BtnFight");
        return;
    }
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    auto* menu = group ? group->getMenu<Data::SearchMenuLogic>() : nullptr;
    if (menu == nullptr) {
        ModeDriver::TapPath("AllButtonMenu/ButtonRoot/Ulmarch/BtnSearchMap");
        return;
    }
    Data::TreasureMapLayer* board = menu->Board();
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
        ModeDriver::Tap(next->GetGameObject(),
                        "treasure-map tile " + next->GetGameObject()->Name());
}

void EnterSearchMap() {
    Unlocked(Config::SystemUnlockType::Search, "the treasure map");
}

std::optional<bool> SearchFloorAdvanced(const ModeStore& before) {
    const auto& map = Data::UserData::Instance().SearchMapData();
    if (map && map->Floor()->Value() > before.searchFloor)
        return true;
    return std::nullopt;
}

// A group room of the player alone, as the raid screens make one: created for the screen's series
// (level 2, normal), started alone (the question whether to start a room not full confirmed),
// fought to its last boss; once the room has passed, its reward is claimed on the raid screen's
// battle pane and the room's end finishes the run.
bool raidRewardTapped = false;
void EnterRaid() {
    raidRewardTapped = false;
    // A room takes only a loadout of ranged supporters: the sample's second one.
    EnterRaidScreen(
        "raid", "BtnCreate", "_grid/_conCfgPrefab(Clone)[2]/SelectToggle",
        {{"RaidMenu/TeamPage/RaidTeam/BtnEnter"}, {"WhetherMenu/btnRight", {}, kPopupSeconds}});
}

void PressRaid() {
    PressRoute();
    const auto& result = ModeDriver::ReportedResult();
    if (!raidRewardTapped && result && *result && ModeDriver::TapPath("RaidMenu/BtnReward"))
        raidRewardTapped = true;
}

std::optional<bool> RaidPaid(const ModeStore&) {
    const auto& result = ModeDriver::ReportedResult();
    if (!result.has_value() || !*result)
        return result;
    // The claim's answer ends the room.
    if (raidRewardTapped && !Raid::RaidRoom::Instance().Rules().Room())
        return true;
    return std::nullopt;
}

// The mid-autumn festival's world boss, as its raid page joins it, with the chooser's loadout.
constexpr int kWorldBossFestival = 2;

void EnterWorldBoss() {
    EnterFestivalRaidFrom(kWorldBossFestival, {{"raidPage/raidPages/worldBoss/btnChallenge", {}}});
}

// The guild boss as its screen challenges it: the guild menu's play methods opened (the guild
// system opens them; the guild's promotion lights the boss's entry), the boss entry, its
// challenge and the loadout chooser. The boss page sells no attempt: without one the line is
// skipped saying so. A felled boss's page shows its victory mark and answers the challenge with
// a notice: the line is skipped with the notice's words.
void EnterGuildBoss() {
    if (!Unlocked(Config::SystemUnlockType::Guild, "the guild"))
        return;
    auto& user = Data::UserData::Instance();
    const auto own = user.GuildData()->Value();
    if (!own || own->ID()->Value() == 0) {
        ModeDriver::SkipReason() = "the character has no guild";
        return;
    }
    if (user.GuildBossFightChance()->Value() < 1) {
        ModeDriver::SkipReason() = "no guild boss attempt left (the boss page sells none)";
        return;
    }
    std::vector<TapRoute::Step> steps = {ToTown(),
                                         {"BottomBar/BtnLeague"},
                                         {"GuildMenu/Buttons/btnRefresh"},
                                         {"PlayMethod2/Sv/Grid/guild"},
                                         {"GuildBossMenu/Layers/Main/Bottom/btnChallenge"},
                                         ConfirmLoadout()};
    Route() = TapRoute(std::move(steps));
}

void PressGuildBoss() {
    PressRoute();
    if (ModeDriver::SkipReason() ||
        ModeDriver::FindShown("GuildBossMenu/Layers/Main/Boss/Victory") == nullptr)
        return;
    platform::GameObject* shown = ModeDriver::FindShown("FloatingBar/Content");
    const auto* notice = shown != nullptr ? shown->GetComponent<platform::ui::UiLabel>() : nullptr;
    if (notice != nullptr && !notice->Text().empty())
        ModeDriver::SkipReason() = "the guild boss is felled: " + notice->Text();
}

// The branch story as the plot book plays it: the first branch icon not finished opened with its
// keys (when none is in progress), the active task's battle started by the book's start button, and
// after each victory the book's claim and its start of the next task; the last hand-over back in
// town finishes it. The book's branches open at guide 12302's end or floor 86.
constexpr const char* kBranchLayer = "PlotMenu/center/Layers/branch/";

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

void EnterBranch() {
    auto& user = Data::UserData::Instance();
    if (!user.IsGuideFinished(Guide::PlotMenuLogic::GUIDEID) &&
        user.Floor()->Value() < Guide::PlotMenuLogic::BranchFloor) {
        ModeDriver::SkipReason() = "the plot book's branches open on floor " +
                                   std::to_string(Guide::PlotMenuLogic::BranchFloor);
        return;
    }
    const auto plot = user.PlotData();
    std::vector<TapRoute::Step> steps = {ToTown(),
                                         {"AllButtonMenu/ButtonRoot/Common/btnMagicBook"},
                                         {"PlotMenu/center/Tabs/branch"}};
    if (plot == nullptr || plot->BranchActive()->Value() == 0) {
        int icon = 0;
        for (int k = 1; k <= 4 && icon == 0; ++k) {
            if (!BranchFinished(plot.get(), kBranchStarts[k - 1] / 1000))
                icon = k;
        }
        if (icon == 0) {
            ModeDriver::SkipReason() = "no branch left to open";
            return;
        }
        // The price bought, the book starts the first task's battle itself.
        steps.push_back(
            {std::string(kBranchLayer) + "BranchChooseLayer/Icon" + std::to_string(icon)});
        steps.push_back({std::string(kBranchLayer) + "BranchSelectLayer/btnUnlock"});
    }
    Route() = TapRoute(std::move(steps));
}

// Once in: each victory's claim on the book, then its start of the next task.
void PressBranch() {
    if (!Route().Done()) {
        PressRoute();
        return;
    }
    if (!ModeDriver::TapPath(std::string(kBranchLayer) + "BtnGet"))
        ModeDriver::TapPath(std::string(kBranchLayer) + "BranchInfoLayer/BtnStartSubline");
}

// The last hand-over has ended the battle in town with the branch finished; a lost task ends it
// as lost.
std::optional<bool> BranchStoryEnded(const ModeStore& before) {
    // A lost task starts again by itself as often as it is lost: the line ends with the loss.
    if (const std::optional<bool>& reported = ModeDriver::ReportedResult(); reported && !*reported)
        return false;
    const auto plot = Data::UserData::Instance().PlotData();
    const GameManager* game = GameManager::Instance();
    if (plot == nullptr || game == nullptr || plot->BranchActive()->Value() != 0 ||
        game->CurrentMode() != Data::GameMode::None ||
        plot->BranchFinished()->Count() <= before.branchesFinished)
        return std::nullopt;
    return true;
}

}  // namespace

namespace ModeRoutes {

TapRoute& Current() {
    return Route();
}

void Press() {
    PressRoute();
}

void EnterByPortal(const char* entry, std::vector<TapRoute::Step> then) {
    EnterByPortalFrom(entry, std::move(then));
}

void EnterFestivalRaid(int festival, std::vector<TapRoute::Step> then) {
    EnterFestivalRaidFrom(festival, std::move(then));
}

void ChallengeSteps(std::vector<TapRoute::Step>& steps, const char* mode,
                    const std::string& challenge, const char* pick) {
    ChallengeStepsFor(steps, mode, challenge, pick);
}

}  // namespace ModeRoutes

void ModeDriver::RegisterRuns() {
    ORVEX_MODE_RUN(
        "main", [] {}, &WatchMainBattle, &FloorAdvanced);
    ORVEX_MODE_RUN("bossfight", &EnterBossFight, &PressBossFight, &FinishReported);
    ORVEX_MODE_RUN("tower", &EnterTower, &PressRoute, &TowerFloorMoved);
    ORVEX_MODE_RUN("duel", &EnterDuel, &PressRoute, &FinishReported);
    ORVEX_MODE_RUN("singleboss", &EnterSingleBoss, &PressRoute, &FinishReported);
    ORVEX_MODE_RUN("raid-solo", &EnterRaidSolo, &PressRoute, &FinishReported);
    ORVEX_MODE_RUN("activity", &EnterActivity, &PressActivity, &FinishReported);
    ORVEX_MODE_RUN("first", &EnterFirst, &PressBook, &BooksArrived);
    ORVEX_MODE_RUN("tutorial", &EnterTutorial, {}, &TutorialHandedOver);
    ORVEX_MODE_RUN("hunt", &EnterHunt, &PressHunt, &FinishReported);
    ORVEX_MODE_RUN("encounter", &EnterEncounter, &PressEncounter, &EncounterFinished);
    ORVEX_MODE_RUN("searchmap", &EnterSearchMap, &PressSearchMap, &SearchFloorAdvanced);
    ORVEX_MODE_RUN("raid", &EnterRaid, &PressRaid, &RaidPaid);
    ORVEX_MODE_RUN("branch", &EnterBranch, &PressBranch, &BranchStoryEnded);
    ORVEX_MODE_RUN("tutorial2", &EnterTutorial2, {}, &TutorialHandedOver);
    ORVEX_MODE_RUN("worldboss", &EnterWorldBoss, &PressRoute, &FinishReported);
    ORVEX_MODE_RUN("guildboss", &EnterGuildBoss, &PressGuildBoss, &FinishReported);
    RegisterResourceRaidRun();
    RegisterTrialRun();
}

}  // namespace Orvex::Debug
