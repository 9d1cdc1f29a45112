/*
 * Maps jump ids to menus and decides whether the player may enter a play mode or join a group
 * room. ToMenu finds a row in a constant table, treats the fight and the guild boss apart, goes
 * back to the main menu and pops the named menu with its start parameter and follow-up. ShowTeam
 * requests a room, filters the answer through IsAvaliable and opens the detail menu in the
 * main-menu or battle group. The state of the running game is read through the PopupSeams hooks,
 * and texts for the player go out as floating bars.
 */
#include "ui/popups/MenuBaseExtensionsRoutes.h"

#include <algorithm>
#include <any>
#include <string>

#include "data/modes/TeamWorkTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "ui/localization/TranslationManager.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::UI {
namespace {

using MenuBaseExtensions::MenuRoute;

constexpr std::int32_t kFightJump = 20;
constexpr std::int32_t kGuildBossJump = 210;
constexpr int kJoinGuildText = 10524;    // "加入公会后解锁"
constexpr int kOtherModeText = 10768;    // "当前正在进行别的玩法"
constexpr int kInChallengeText = 10764;  // "您正在挑战中，无法进行新的挑战"
constexpr int kRoomClosedText = 10766;   // "房间不可加入"
constexpr int kRoomLockedText = 10767;   // "副本难度尚未解锁"
// The one room status that ShowTeam lets through.
constexpr std::int32_t kRoomLookingForPlayers = 0;

// Game modes the gates name (GameManager.GameMode).
constexpr std::int32_t kModeUlmarch = 0;
// Zero is a real mode, kModeUlmarch, so the absence of a mode must be compared with this value and
// not tested as false.
constexpr std::int32_t kModeNone = 4;
constexpr std::int32_t kModeEncounter = 14;
constexpr std::int32_t kModeHunter = 23;
constexpr std::int32_t kModeTowerUlmarch = 25;

// Building ids of the building menu's start parameter.
constexpr std::uint32_t kSmithy = 2, kCastle = 3, kTavern = 4, kLibrary = 5, kVault = 6;

// The columns are jump id, menu name, start parameter, follow-up operation and its argument, which
// is 0 where left out. Id 61 opens BuildingUpgradeMenu with kCastle, then runs "TabToDescribe" on
// it. Ids must stay unique, because the lookup stops at the first match.
constexpr MenuRoute kRoutes[] = {
    {11, "DailyTaskMenu", {}, {}},
    {kFightJump, {}, {}, {}},
    {30, "RoleMenu", {}, {}},
    {40, "PromotionMenu", {}, {}},
    {50, "BlessSuitMenu", {}, {}},
    {51, "BlessSuitMenu", {}, "ShowBlessSuitShop"},
    {52, "BlessSuitMenu", {}, "Forge"},
    {60, "BuildingUpgradeMenu", kCastle, {}},
    {61, "BuildingUpgradeMenu", kCastle, "TabToDescribe"},
    {70, "BuildingUpgradeMenu", kVault, {}},
    {71, "BuildingUpgradeMenu", kVault, "TabToFunction2"},
    {73, "BuildingUpgradeMenu", kVault, "TabToDescribe"},
    {80, "BuildingUpgradeMenu", kTavern, {}},
    {83, "BuildingUpgradeMenu", kTavern, "TabToDescribe"},
    {90, "BuildingUpgradeMenu", kLibrary, {}},
    {91, "BuildingUpgradeMenu", kLibrary, "TabToFunction2"},
    {92, "BuildingUpgradeMenu", kLibrary, "TabToFunction3"},
    {93, "BuildingUpgradeMenu", kLibrary, "TabToDescribe"},
    {100, "BuildingUpgradeMenu", kSmithy, {}},
    {101, "BuildingUpgradeMenu", kSmithy, "TabToFunction2"},
    {102, "BuildingUpgradeMenu", kSmithy, "TabToFunction3"},
    {110, "BlackMarket", {}, {}},
    {112, "BlackMarket", {}, "TabToTowerShop"},
    {113, "BlackMarket", {}, "TabToGuildShop"},
    {121, "PlotMenu", {}, "SetStartTab", 1},
    {130, "TestTowerMenu", {}, {}},
    {140, "DuelMenu", {}, {}},
    {151, "GuildMenu", {}, "SetStartTab", 1},
    {160, "SelectPoolMenu", {}, {}},
    {163, "LuckyDrawMenu", 3, {}},
    {170, "MonsterFestival", {}, {}},
    {180, "TrialMenu", {}, {}},
    {190, "RaidMenu", {}, {}},
    {200, "FriendMenu", {}, {}},
    {210, "GuildBossMenu", {}, {}},
    {220, "SecretaryMenu", {}, {}},
};

void StartFight() {
    PopupSeams& seams = PopupSeams::Current();
    const std::int32_t mode = PopupSeams::Call("CurrentMode", seams.CurrentMode);
    // Four modes let the fight button be pressed; from any other, such as kModeTowerUlmarch (25),
    // only the text is shown.
    if (mode == kModeUlmarch || mode == kModeNone || mode == kModeEncounter || mode == kModeHunter)
        PopupSeams::Call("PressFightButton", seams.PressFightButton);
    else
        KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kOtherModeText));
}

}  // namespace

const MenuRoute* MenuBaseExtensions::FindMenuRoute(std::int32_t id) {
    // A linear search whose result points into the static table, so callers may keep the pointer.
    const auto* found = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                     [id](const MenuRoute& r) { return r.Id == id; });
    return found == std::end(kRoutes) ? nullptr : found;
}

void MenuBaseExtensions::ToMenu(std::int32_t id) {
    const MenuRoute* route = FindMenuRoute(id);
    if (!route)
        return;
    // Has to come before the menu steps, since the fight's row has an empty menu name.
    if (route->Id == kFightJump)
        return StartFight();
    // The guild boss is a guild's: without one its menu finds nothing, closes at once and leaves
    // the screen that sent the player here hidden. The screen stays and says why.
    if (route->Id == kGuildBossJump) {
        // A missing guild record and a guild id of 0 both count as having no guild.
        const auto& own = Data::UserData::Instance().GuildData()->Value();
        if (!own || own->ID()->Value() == 0) {
            KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kJoinGuildText));
            return;
        }
    }
    // Runs after the guild check, so a refused player keeps the current screen, but before the
    // destination check, so an unregistered menu leaves the player on the main menu.
    if (UIManager* base = UIManager::BaseInstance())
        base->BackToMainMenu();
    const std::string name(route->Menu);
    auto* main = MainMenuUIGroupManager::Instance();
    if (!main || !platform::Resources::IsRegistered(MenuResourcePrefix + name)) {
        Flint::FlintLog::Log("ToMenu: destination not installed: " + name, Flint::FlintLogType::UI);
        return;
    }
    UIManager::Param param;
    // A row without a parameter passes an empty list, which is not the same as passing 0.
    if (route->Parameter)
        param.emplace_back(*route->Parameter);
    std::function<void(MenuBase*)> followUp;
    if (!route->FollowUp.empty()) {
        // The callback may run after ToMenu has returned. It copies the view, whose text is a
        // string literal in the table and so outlives the call.
        const std::string_view operation = route->FollowUp;
        const std::int32_t argument = route->FollowUpArgument;
        followUp = [operation, argument](MenuBase* menu) {
            if (menu)
                PopupSeams::Call("RouteFollowUp", PopupSeams::Current().RouteFollowUp, *menu,
                                 operation, argument);
        };
    }
    main->popMenu<MenuBase>(name, std::move(followUp), true, std::move(param));
}

bool MenuBaseExtensions::CanEnterPlayMode(std::int32_t targetMode) {
    PopupSeams& seams = PopupSeams::Current();
    // With no battle in the background nothing can conflict, and every target mode is allowed.
    if (!PopupSeams::Call("IsRunBackGround", seams.IsRunBackGround))
        return true;
    const std::int32_t current = PopupSeams::Call("CurrentMode", seams.CurrentMode);
    // Asking for the mode already running brings that game back; the false answer keeps the caller
    // from starting it anew.
    if (targetMode == current) {
        PopupSeams::Call("RestoreGame", seams.RestoreGame);
        return false;
    }
    // These modes give way to a new one. With kModeHunter (23) in the background, a request for
    // kModeEncounter (14) is refused with the text; with kModeUlmarch (0) it is allowed.
    if (current == kModeNone || current == kModeUlmarch || current == kModeTowerUlmarch)
        return true;
    KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kInChallengeText));
    return false;
}

bool MenuBaseExtensions::IsAvaliable(const GroupRoomView* room) {
    if (!room)
        return false;
    const auto stages = Config::TeamWorkTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    // The unlock cannot be judged without both tables, so the answer is no.
    if (!stages || !conditions)
        return false;
    try {
        // MapID serves twice: as the code of the stage's row and as the source of the index within
        // it that CanUnlock tests.
        return Config::TeamWorkTable::CanUnlock(stages->GetRaidStageConfigByCode(room->MapID),
                                                Config::TeamWorkTable::ParseIndex(room->MapID),
                                                Data::UserData::Instance(), *conditions);
    } catch (const std::exception& error) {
        // A room of a stage this client has no row for cannot be joined; the gate never raises.
        Flint::FlintLog::LogError(error.what(), Flint::FlintLogType::UI);
        return false;
    }
}

void MenuBaseExtensions::ShowTeam(std::uint32_t roomId) {
    // Runs only when the hook delivers the room. It captures nothing and reads the game state and
    // the menu groups at that moment, not at the time of the request.
    std::function<void(std::optional<GroupRoomView>)> answer =
        [](std::optional<GroupRoomView> room) {
            // A room that was not found and one no longer looking for players share one text; a
            // locked stage gets its own below.
            if (!room || room->Status != kRoomLookingForPlayers) {
                KZExtensions::PopFloatingBar(
                    TranslationManager::GetTransResultById(kRoomClosedText));
                return;
            }
            if (!IsAvaliable(&*room)) {
                KZExtensions::PopFloatingBar(
                    TranslationManager::GetTransResultById(kRoomLockedText));
                return;
            }
            PopupSeams& seams = PopupSeams::Current();
            // Only a started game in the foreground uses the battle group; a background battle or
            // no game at all puts the menu over the main menu.
            const bool overMainMenu = PopupSeams::Call("IsRunBackGround", seams.IsRunBackGround) ||
                                      !PopupSeams::Call("IsGameStart", seams.IsGameStart);
            // The two groups are different pointer types, so one arm is cast to the common base
            // for the conditional to compile.
            UIManager* group = overMainMenu
                                   ? static_cast<UIManager*>(MainMenuUIGroupManager::Instance())
                                   : BattleMenuUIGroupManager::Instance();
            if (!group || !platform::Resources::IsRegistered(std::string(MenuResourcePrefix) +
                                                             "TeamDetailMenu")) {
                Flint::FlintLog::Log("ShowTeam: destination not installed: TeamDetailMenu",
                                     Flint::FlintLogType::UI);
                return;
            }
            UIManager::Param param;
            // The record is moved out last, after the checks that needed the room.
            param.push_back(std::move(room->Record));
            group->popMenu<MenuBase>("TeamDetailMenu", {}, true, std::move(param));
        };
    PopupSeams::Call("GroupRaidGetRoom", PopupSeams::Current().GroupRaidGetRoom, roomId,
                     std::move(answer));
}

platform::Routine MenuBaseExtensions::SetCurrentMenuRoutine(UIManager& manager, MenuBase* menu) {
    platform::WeakRef<UIManager> host = &manager;
    manager.setCurrentMenu(menu);
    // The routine ends a frame after the menu was made current, and the manager is not touched
    // after the wait.
    co_await platform::NextFrame{};
    (void)host;
}

}  // namespace Orvex::UI
