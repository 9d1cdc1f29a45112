// The mode entry points: each resumes a battle of its mode running behind the town, or decides the
// map, the hero model and the background flag and runs the one start; the resume itself, the
// tower reset, the sub-story hand-in and the first battle's end.
#include <memory>
#include <stdexcept>
#include <utility>

#include "Messages/OnHookMsg.pb.h"

#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/RaidManagers.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/idle/IdleGuideTargets.h"
#include "battle/idle/OnHookManager.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/modes/ModeProcessRoles.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/progression/SublineTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "state/local/GlobalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MaskMenu.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data {

namespace {

constexpr int SoloRaidRunsText = 10073;   // "正在组队单人模式，不能开始"
constexpr int GroupRaidRunsText = 10075;  // "正在多人组队，不能开始"
// An absence of exactly this length or less opens no reward window.
constexpr double OfflineWindowMinutes = 5.0;
constexpr std::uint32_t FirstBattleEndGuide = 2001;

bool IsTutorial(GameMode mode) {
    return mode == GameMode::Tutorial2 || mode == GameMode::Tutorial;
}

double Seconds(const google::protobuf::Timestamp& t) {
    return static_cast<double>(t.seconds()) + t.nanos() * 1e-9;
}

}  // namespace

// True means the battle of this mode has been brought to the front and the caller must return
// without starting another. Entry points call it before they change any state, so a resumed battle
// keeps its own floor, progress and managers.
bool GameManager::ResumeIfBehind(GameMode mode) {
    if (!isRunBackGround() || _currentMode() != mode)
        return false;
    restoreGame();
    return true;
}

void GameManager::IdleReset() {
    RemoveSmartBattle();
    DrugTimeOver();
}

std::shared_ptr<UserData> GameManager::LoadoutModel(std::uint32_t battleCfgId) {
    return UserData::Instance().MakeUseDataByBattleConfigId(battleCfgId);
}

// Most entry points come through here. A missing style is logged and nothing starts, but whatever
// the caller changed before the call stays changed.
void GameManager::Launch(GameMode mode, const Config::OneMapStyleConfig* style, Progress onProgress,
                         bool runBackGround, std::uint32_t battleCfgId,
                         std::shared_ptr<UserData> useData) {
    if (style == nullptr) {
        Flint::FlintLog::LogError("Game mode " + std::to_string(static_cast<int>(mode)) +
                                  " has no map style; the battle does not start.");
        return;
    }
    StartCoroutine(StartGame(mode, style->scene(), style, std::move(onProgress), runBackGround,
                             battleCfgId, std::move(useData)));
}

// Calls back exactly once in every case, with null when there is no menu seam, the menu did not
// open or it lacks the component. The routines that wait for a flag set by this callback depend on
// that, or they would wait forever.
platform::Routine GameManager::OpenLoadingMenu(std::function<void(App::MapLoadingMenu*)> opened) {
    App::MapLoadingMenu* menu = nullptr;
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::GameObject* object =
            co_await menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        menu = object != nullptr ? object->GetComponent<App::MapLoadingMenu>() : nullptr;
    }
    opened(menu);
}

void GameManager::LaunchWithLoadingMenu(GameMode mode, std::uint32_t battleCfgId) {
    // Runs once the menu is up, so the reset and the launch happen behind it. Without a menu the
    // battle starts all the same, with an empty progress function.
    auto start = [this, mode, battleCfgId](App::MapLoadingMenu* menu) {
        platform::WeakRef<App::MapLoadingMenu> loading(menu);
        Progress progress;
        if (menu != nullptr) {
            menu->InitMenu(true);
            // Loading goes on for many frames and the menu may close meanwhile, so each report
            // looks it up through the weak reference.
            progress = [loading](float p) {
                if (auto* m = loading.Get())
                    m->OnProgress(p);
            };
        }
        IdleReset();
        Launch(mode, MapStyleOf(mode), std::move(progress), false, battleCfgId,
               LoadoutModel(battleCfgId));
    };
    StartCoroutine(OpenLoadingMenu(std::move(start)));
}

void GameManager::StartGameTutorial2(Progress onProgress) {
    ShowCurrentFloor.SetValue(1);
    // The tutorials skip Launch because they have no map style, which Launch would refuse; they
    // name their scene themselves.
    StartCoroutine(
        StartGameTutorial(GameMode::Tutorial2, "TeachPart", nullptr, std::move(onProgress)));
}

void GameManager::StartGameTutorial(Progress onProgress) {
    ShowCurrentFloor.SetValue(1);
    StartCoroutine(StartGame(GameMode::Tutorial, "TeachMap", nullptr, std::move(onProgress)));
}

void GameManager::StartGameFirstInUlmarch(Progress onProgress) {
    _getBattleRequirement = [this](std::int32_t floor) {
        return GetBattleRequirementUlmarch(floor);
    };
    _currentFloor = static_cast<std::int32_t>(UserData::Instance().Floor()->Value());
    // Forced, so subscribers refresh even when the floor number is the same as before.
    ShowCurrentFloor.SetValueAndForceNotify(_currentFloor);
    Launch(GameMode::FirstInUlmarch, MapStyleOf(GameMode::FirstInUlmarch), std::move(onProgress));
    // Zero means not subscribed. The test keeps a second start from adding another listener and
    // asking for the reward twice.
    if (_firstGameEndToken == 0) {
        _firstGameEndToken = UserData::Instance().OnGuideFinished().Subscribe(
            [this](std::uint32_t guide) { ReportFirstGameEnd(guide); });
    }
    BattleEncounterTargets::Current().Init();
}

// Listens to every finished guide and acts on the first battle's last one. It requests the offline
// reward without callbacks and then ends its own subscription.
void GameManager::ReportFirstGameEnd(std::uint32_t guideId) {
    if (guideId != FirstBattleEndGuide)
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        IdleRequests::GetOfflineReward(*rest);
    if (_firstGameEndToken != 0) {
        // The exchange clears the token as it is read, so the same subscription cannot be removed
        // twice and a later start may subscribe again.
        UserData::Instance().OnGuideFinished().Unsubscribe(std::exchange(_firstGameEndToken, 0));
    }
}

void GameManager::StartGameUlmarch(Progress onProgress, bool runBackGround) {
    if (ResumeIfBehind(GameMode::Ulmarch))
        return;
    // The start may have to wait for the server, so it runs as a routine and this call returns at
    // once.
    StartCoroutine(StartGameUlmarchDelay(std::move(onProgress), runBackGround));
}

platform::Routine GameManager::StartGameUlmarchDelay(Progress onProgress, bool runBackGround) {
    // Shared with the reply's callbacks, which may run after this routine is gone.
    auto handled = std::make_shared<bool>(true);
    auto& user = UserData::Instance();
    auto* rest = Net::OXRestClient::Instance();
    // The reward is asked for only outside the tutorials, with a client present and a last report
    // newer than the last login. Otherwise the flag stays true and the wait below ends without a
    // single frame passing.
    if (!IsTutorial(_currentMode()) && rest != nullptr && user.LastReport() > user.LastLogin()) {
        *handled = false;
        // The flag is set first, so the early returns below also release the waiting start.
        auto answered = [handled](const Message::ResponseMsg& reply) {
            *handled = true;
            // The limit is 5 minutes, or 300 seconds, between the two reports: a gap of 300 shows
            // nothing and 301 opens the window.
            if (!reply.success() || Seconds(reply.lastreport()) - Seconds(reply.previousreport()) <=
                                        OfflineWindowMinutes * 60)
                return;
            auto* global = UI::GlobalMenuUIGroupManager::Instance();
            auto* menu = global != nullptr ? global->popMenuImmediate<OfflineRewardMenu>(
                                                 OnHookManager::OfflineRewardMenuName)
                                           : nullptr;
            if (menu == nullptr) {
                Flint::FlintLog::LogError("the offline reward menu cannot be opened");
                return;
            }
            menu->Initialize(reply);
            IdleGuideTargets::SetGuideEnabled(false);
        };
        // A request that fails never answers: the start goes on without the reward window.
        auto failed = [handled] {
            *handled = true;
            Flint::FlintLog::LogWarning("the offline reward request failed; the battle starts");
        };
        IdleRequests::GetOfflineReward(*rest, std::move(answered), std::move(failed));
    }
    // Either callback ends the wait. There is no time limit here, so the request has to call one
    // of them.
    while (!*handled)
        co_await platform::NextFrame{};
    _getBattleRequirement = [this](std::int32_t floor) {
        return GetBattleRequirementUlmarch(floor);
    };
    // Read after the wait, so the battle starts on the floor the user has by then.
    _currentFloor = static_cast<std::int32_t>(user.Floor()->Value());
    ShowCurrentFloor.SetValue(_currentFloor);
    BattleEncounterTargets::Current().Init();
    Launch(GameMode::Ulmarch, MapStyleOf(GameMode::Ulmarch), std::move(onProgress), runBackGround);
}

void GameManager::StartGameVSPlayer(Progress onProgress, std::uint32_t battleCfgId) {
    if (ResumeIfBehind(GameMode::FightWithPlayer))
        return;
    IdleReset();
    Launch(GameMode::FightWithPlayer, MapStyleOf(GameMode::FightWithPlayer), std::move(onProgress),
           false, battleCfgId, LoadoutModel(battleCfgId));
}

void GameManager::StartGameVSBoss(std::uint32_t bossFightProgress, Progress onProgress,
                                  std::uint32_t battleCfgId) {
    if (ResumeIfBehind(GameMode::FightWithBoss))
        return;
    IdleReset();
    // Set after the resume test, so a fight brought back from behind the town keeps its own
    // progress, and before the launch. The finish of the fight reads it for the report and the
    // log.
    BossFightProgress = bossFightProgress;
    Launch(GameMode::FightWithBoss, MapStyleOf(GameMode::FightWithBoss), std::move(onProgress),
           false, battleCfgId, LoadoutModel(battleCfgId));
}

void GameManager::StartGameMystery(Progress onProgress, std::uint32_t battleCfgId) {
    if (ResumeIfBehind(GameMode::Mystery))
        return;
    IdleReset();
    // The floor is refreshed before the launch, so both the map and the floor display use the
    // user's current one.
    _currentFloor = static_cast<std::int32_t>(UserData::Instance().Floor()->Value());
    ShowCurrentFloor.SetValue(_currentFloor);
    Launch(GameMode::Mystery, MapStyleOf(GameMode::Mystery), std::move(onProgress), false,
           battleCfgId, LoadoutModel(battleCfgId));
}

void GameManager::StartGameRaid(std::shared_ptr<UserData> captain,
                                std::vector<std::shared_ptr<UserData>> teammates,
                                Progress onProgress) {
    // A solo raid behind the town blocks a group raid, and StartGameRaidSolo does the reverse.
    // Instead of dropping the running battle, the player gets a bar and nothing changes.
    if (isRunBackGround() && _currentMode() == GameMode::RaidSolo) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(SoloRaidRunsText));
        return;
    }
    if (ResumeIfBehind(GameMode::Raid))
        return;
    const auto& make = RaidManagerSeams::Current().MakeRaid;
    if (!make) {
        Flint::FlintLog::LogError("Game mode class RaidManager is not registered.");
        return;
    }
    // A raid the tables lack: the maker logged it, no battle starts.
    auto raid = make(captain, std::move(teammates));
    if (raid == nullptr)
        return;
    // Stored only once the new raid exists, so a failed maker leaves the previous manager and the
    // idle state as they were.
    RaidManager = std::move(raid);
    IdleReset();
    // The hero fights with the room's record of it: the loadout it joined with.
    Launch(GameMode::Raid, MapStyleOf(GameMode::Raid), std::move(onProgress), false, 0,
           std::move(captain));
}

void GameManager::StartGameRaidSolo(std::uint32_t mapId, std::uint32_t battleCfgId,
                                    Progress onProgress) {
    if (isRunBackGround() && _currentMode() == GameMode::Raid) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(GroupRaidRunsText));
        return;
    }
    if (ResumeIfBehind(GameMode::RaidSolo))
        return;
    const auto& make = RaidManagerSeams::Current().MakeSolo;
    if (!make) {
        Flint::FlintLog::LogError("Game mode class RaidManagerSolo is not registered.");
        return;
    }
    // A raid the tables lack: the maker logged it, no battle starts.
    auto solo = make(static_cast<std::int32_t>(mapId));
    if (solo == nullptr)
        return;
    // As in the group raid, the new manager replaces the old one only after it was made, and the
    // reset follows.
    RaidManagerSolo = std::move(solo);
    IdleReset();
    // Unlike the group raid, the hero model comes from the player's battle configuration.
    Launch(GameMode::RaidSolo, MapStyleOf(GameMode::RaidSolo), std::move(onProgress), false,
           battleCfgId, LoadoutModel(battleCfgId));
}

void GameManager::StartGameResourceRaid(std::uint32_t entryMapId, std::uint32_t battleCfgId,
                                        std::int32_t type, Progress onProgress) {
    if (ResumeIfBehind(GameMode::ResourceRaid))
        return;
    const auto& make = RaidManagerSeams::Current().MakeResourceRaid;
    if (!make) {
        Flint::FlintLog::LogError("Game mode class ResourceRaidManager is not registered.");
        return;
    }
    // A raid the tables lack: the maker logged it, no battle starts.
    auto raid = make(entryMapId, type, battleCfgId);
    if (raid == nullptr)
        return;
    // The battle configuration serves twice: the maker receives it and the hero's model is built
    // from it.
    ResourceRaidManager = std::move(raid);
    IdleReset();
    Launch(GameMode::ResourceRaid, MapStyleOf(GameMode::ResourceRaid), std::move(onProgress), false,
           battleCfgId, LoadoutModel(battleCfgId));
}

void GameManager::StartGameActivity(std::int32_t activityIndex, Progress onProgress) {
    if (ResumeIfBehind(GameMode::Activity))
        return;
    _activityIndex = activityIndex;
    IdleReset();
    // Both the monster generator and the mode process get the index, so they work on the same
    // activity. A slot that is empty or does not take an index gives null and is skipped.
    for (auto* indexed : {dynamic_cast<IActivityIndexed*>(_iMonsterActivity.get()),
                          dynamic_cast<IActivityIndexed*>(_iModeActivity.get())}) {
        if (indexed != nullptr)
            indexed->SetActivityIndex(activityIndex);
    }
    Launch(GameMode::Activity, MapStyleOf(GameMode::Activity), std::move(onProgress));
}

// The shared start of the guild and the world boss. The old process is retired before the slot is
// overwritten, because _iGameModeProcess is a raw pointer that may point into it. The bind
// function, when set, prepares the new process before the loading menu opens.
void GameManager::StartGroupBoss(GameMode mode, std::shared_ptr<IGameModePro>& slot,
                                 const char* processClass,
                                 const std::function<void(IGameModePro&)>& bind,
                                 std::uint32_t battleCfgId) {
    if (ResumeIfBehind(mode))
        return;
    RetireProcess(slot);
    slot = GameModeRegistry::MakeProcess(processClass);
    if (bind)
        bind(*slot);
    LaunchWithLoadingMenu(mode, battleCfgId);
}

void GameManager::StartGameGuildBoss(std::uint32_t battleCfgId) {
    StartGroupBoss(GameMode::GuildBoss, _iModeGuildBoss, "IGameModeGuildBoss",
                   BattleFlowSeams::Current().BindGuildBoss, battleCfgId);
}

void GameManager::StartGameWorldBoss(std::uint32_t battleCfgId) {
    StartGroupBoss(GameMode::WorldBoss, _iModeWorldBoss, "IGameModeWorldBoss",
                   BattleFlowSeams::Current().BindWorldBoss, battleCfgId);
}

void GameManager::StartGameWorldBossSingle(std::uint32_t bossId, float bossHpPercent,
                                           float bossMaxHp, std::uint32_t battleCfgId) {
    if (ResumeIfBehind(GameMode::WorldBossSingle))
        return;
    RetireProcess(_iModeWorldBossSingle);
    // The generator is known in two places, here and in the monster manager. Both must let go of
    // it before the slot below receives a new one, or they would keep a pointer to a destroyed
    // object.
    if (_iMonsterWorldBossSingle && _iMonsterGenerator == _iMonsterWorldBossSingle.get()) {
        _iMonsterWorldBossSingle->Destroy();
        _iMonsterGenerator = nullptr;
        if (auto* monsters = MonsterManager::Instance())
            monsters->SetIMonster(nullptr);
    }
    _iModeWorldBossSingle = GameModeRegistry::MakeProcess("IGameModeWorldBossSingle");
    _iMonsterWorldBossSingle = GameModeRegistry::MakeGenerator("IMonsterWorldBossSingle");
    // The process and the generator get the same boss, health share and maximum, before the
    // launch, so the two agree about the fight.
    if (auto* boss = dynamic_cast<ISingleBossSetup*>(_iModeWorldBossSingle.get()))
        boss->SetBoss(bossId, bossHpPercent, bossMaxHp);
    if (auto* boss = dynamic_cast<ISingleBossSetup*>(_iMonsterWorldBossSingle.get()))
        boss->SetBoss(bossId, bossHpPercent, bossMaxHp);
    LaunchWithLoadingMenu(GameMode::WorldBossSingle, battleCfgId);
}

// A slot about to get a new process: the old one, when it is the current one, is disposed and
// no longer current, so the next mode switch does not reach it once it is gone.
void GameManager::RetireProcess(std::shared_ptr<IGameModePro>& slot) {
    // A process that is not current is left alone; assigning a new one to its slot then releases
    // this reference to it.
    if (!slot || _iGameModeProcess != slot.get())
        return;
    slot->Dispose();
    _iGameModeProcess = nullptr;
}

// The old pair goes with the new one: the current slots must not keep pointing at it.
void GameManager::ReleaseTowerPair() {
    // Unlike RetireProcess, this disposes of the tower process even when another mode is current.
    // The slots themselves keep the old objects, so a caller has to assign a new pair afterwards,
    // as both callers do.
    if (_iModeTowerUlmarch) {
        _iModeTowerUlmarch->Dispose();
        if (_iGameModeProcess == _iModeTowerUlmarch.get())
            _iGameModeProcess = nullptr;
    }
    if (_iMonsterTowerUlmarch) {
        _iMonsterTowerUlmarch->Destroy();
        if (_iMonsterGenerator == _iMonsterTowerUlmarch.get()) {
            _iMonsterGenerator = nullptr;
            // The monster manager holds its own pointer to the generator and must drop it too.
            if (auto* monsters = MonsterManager::Instance())
                monsters->SetIMonster(nullptr);
        }
    }
}

void GameManager::StartGameTowerUlmarch(Progress onProgress) {
    if (ResumeIfBehind(GameMode::TowerUlmarch))
        return;
    ReleaseTowerPair();
    if (const auto& tower = TowerUserData::Instance())
        ShowTowerFloor.SetValue(static_cast<std::uint32_t>(tower->Floor()->Value()));
    // Made after the old pair was released and before the launch, so the start finds a fresh
    // process and generator for this floor.
    _iModeTowerUlmarch = GameModeRegistry::MakeProcess("IGameModeProTowerUlmarch");
    _iMonsterTowerUlmarch = GameModeRegistry::MakeGenerator("IMonsterTowerUlmarch");
    IdleReset();
    Launch(GameMode::TowerUlmarch, MapStyleOf(GameMode::TowerUlmarch), std::move(onProgress));
}

void GameManager::StartGameSubStory(Progress onProgress) {
    // Sub-stories run under several modes, so the test asks whether any of them is playing instead
    // of comparing with one mode.
    if (isRunBackGround() && IsPlayingSubStory()) {
        restoreGame();
        return;
    }
    IdleReset();
    const auto plot = UserData::Instance().PlotData();
    if (plot == nullptr) {
        Flint::FlintLog::LogError("no plot data: no sub-story to start");
        return;
    }
    try {
        // The active branch selects the mode. An unknown branch may throw in the lookups; that is
        // logged and no battle starts.
        const GameMode mode = GetSubStoryModeBySublineId(plot->BranchActive()->Value());
        Launch(mode, MapStyleOf(mode), std::move(onProgress));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void GameManager::SubStorySubmit() {
    // With no sub-story on the field its scene has to be loaded first. Otherwise the running
    // process takes the hand-in directly, after being brought to the front if it was behind the
    // town.
    if (!IsPlayingSubStory()) {
        StartCoroutine(LoadAndSubmitSubStory());
        return;
    }
    if (isRunBackGround())
        restoreGame();
    if (auto* process = dynamic_cast<ISubStoryProcess*>(_iGameModeProcess))
        process->SubmitSubline();
    else
        Flint::FlintLog::LogError("the sub-story on the field has no hand-in");
}

platform::Routine GameManager::LoadAndSubmitSubStory() {
    platform::WeakRef<App::MapLoadingMenu> loading;
    bool opened = false;
    // The callback writes into this routine's locals by reference, so the routine must not move
    // past them before it has run. The loop below waits for exactly that, and it ends because
    // OpenLoadingMenu also reports a missing menu.
    StartCoroutine(OpenLoadingMenu([&loading, &opened](App::MapLoadingMenu* menu) {
        loading = menu;
        if (menu != nullptr)
            menu->InitMenu(true);
        opened = true;
    }));
    while (!opened)
        co_await platform::NextFrame{};
    IdleReset();
    const auto& branch = BattleFlowSeams::Current().BranchSuccessId;
    if (!branch) {
        Flint::FlintLog::LogError("the plot manager is absent: no sub-story to hand in");
        co_return;
    }
    const Config::OneMapStyleConfig* style = nullptr;
    try {
        // The scene comes from the branch that succeeded, not from the mode, so the style is
        // looked up by hand instead of through MapStyleOf.
        const auto& entry = Config::SublineTable::Instance()->GetBranchTaskEntryById(branch());
        style = &Config::MapStyleConfigTable::Published()->GetScene(entry.scene());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        co_return;
    }
    Progress progress = [loading](float p) {
        if (auto* m = loading.Get())
            m->OnProgress(p);
    };
    co_await StartGame(GameMode::SubStorySubmit, style->scene(), style, std::move(progress));
}

void GameManager::restoreGame() {
    if (_currentMode() == GameMode::TowerUlmarch) {
        // A tower that waits for a reset has nothing to go back to, so it is rebuilt instead of
        // shown.
        auto* tower = dynamic_cast<ITowerResetProcess*>(_iGameModeProcess);
        if (tower != nullptr && tower->WaitForReset()) {
            StartCoroutine(ResetGameTowerUlmarch(nullptr));
            return;
        }
    }
    UI::MaskMenu* mask = nullptr;
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        mask = global->popMenuImmediate<UI::MaskMenu>("MaskMenu", true);
    BattleEventLog::Add("restore", {mask != nullptr ? "mask" : "direct"});
    // With the mask, the switch happens in the tween's callback, so the battle may still count as
    // running behind the town when this method returns. Without it, the switch is immediate.
    if (mask != nullptr)
        mask->Tween(0.8f, [this] { Restore(); });
    else
        Restore();
}

void GameManager::RestoreGameImmediate() {
    // Skips both the mask and the tower's reset test in restoreGame.
    Restore();
}

void GameManager::Restore() {
    if (auto* camera = LiveCamera())
        camera->SetIsEnablePlayCamera(true);
    if (auto* base = UI::UIManager::BaseInstance())
        base->EnterBattle();
    // The steps that make the battle the front one: the flag, the look of its map, the quality and
    // the HUD. They are held in a function because three paths need them, one of them only after
    // the HUD has opened.
    auto front = [this] {
        // From here on ResumeIfBehind no longer takes this battle for one behind the town, and the
        // boss music is allowed again.
        isRunBackGround_.SetValue(false);
        const Config::OneMapStyleConfig* style = GetCurrentMapStyle();
        SetEnvironment(style);
        SetQuality(GlobalSettings::Instance().HighLevelImg(), style);
        BattleHudTargets::Current().FadeIn();
    };
    auto* battleGroup = UI::BattleMenuUIGroupManager::Instance();
    // Without a menu group there is no HUD to open, but the battle must still come to the front.
    if (battleGroup == nullptr) {
        front();
        return;
    }
    // The HUD open already (it stays open behind the town): the open would end without its callback.
    if (UI::MenuBase* hud = battleGroup->getMenu("BattleMenu")) {
        battleGroup->setCurrentMenu(hud);
        front();
        return;
    }
    // The HUD is not open yet, so the rest waits for its callback and runs once the menu exists.
    StartCoroutine(battleGroup->popMenuAsync<UI::MenuBase>(
        "BattleMenu", [front](UI::MenuBase*) { front(); }, true, {}));
}

platform::Routine GameManager::ResetGameTowerUlmarch(Progress onProgress) {
    (void)onProgress;
    // A second request during a reset is dropped, since two resets at once would release and
    // rebuild the same pair.
    if (_currentMode() != GameMode::TowerUlmarch || _isResetingTower)
        co_return;
    _isResetingTower = true;
    platform::WeakRef<App::MapLoadingMenu> loading;
    bool opened = false;
    // The menu is only stored here and set up after the loop. As in LoadAndSubmitSubStory, the
    // wait keeps the captured locals valid until the callback has run.
    StartCoroutine(OpenLoadingMenu([&loading, &opened](App::MapLoadingMenu* menu) {
        loading = menu;
        opened = true;
    }));
    while (!opened)
        co_await platform::NextFrame{};
    if (auto* menu = loading.Get())
        menu->InitMenu(false);
    // The running battle is quit before its process and generator are released below.
    RealQuitGame(nullptr);
    if (auto* menu = loading.Get())
        menu->OnProgress(0.1f);
    // Read again, because the tower's floor may have changed since the battle started.
    if (const auto& tower = TowerUserData::Instance())
        ShowTowerFloor.SetValue(static_cast<std::uint32_t>(tower->Floor()->Value()));
    ReleaseTowerPair();
    _iModeTowerUlmarch = GameModeRegistry::MakeProcess("IGameModeProTowerUlmarch");
    _iMonsterTowerUlmarch = GameModeRegistry::MakeGenerator("IMonsterTowerUlmarch");
    const Config::OneMapStyleConfig* style = MapStyleOf(GameMode::TowerUlmarch);
    if (style != nullptr) {
        Progress progress = [loading](float s) {
            // The first tenth of the bar belongs to the quit above, and the start fills the rest:
            // at 0.5 the bar shows 0.1 + 0.45 = 0.55, and at 1 it is full.
            if (auto* m = loading.Get())
                m->OnProgress(0.1f + s * 0.9f);
        };
        co_await StartGame(GameMode::TowerUlmarch, style->scene(), style, std::move(progress));
    } else {
        Flint::FlintLog::LogError("the tower floor has no map style; the tower does not restart");
    }
    BattleHudTargets::Current().ShowKillProgress(_currentMode());
    // Closed here on both paths, so a missing map style does not leave the loading menu on the
    // screen.
    if (auto* menu = loading.Get())
        menu->unpopMe();
    // Lowered last; until then further resets are refused.
    _isResetingTower = false;
}

}  // namespace Orvex::Data
