/*
 * Runs the life of a branch-task battle: preloads its monsters, plays its story, settles the
 * attempt as won or lost, restarts after a loss and hands over to the next task without leaving
 * the map. lastProc loads the story that BeforeRunProc then plays, so they must run in that order.
 * OnTaskComplete and OnTaskFail share the _isTaskResulted flag, which lets one result through
 * until Reset clears it. In the submit mode no battle is set up; BeforeRunProc goes to Submit,
 * which plays the finished task's closing story and either quits to the town or switches
 * GameManager to the next process. The generator at the end looks up the active task on each call,
 * so it needs no notice of that switch.
 */
#include "battle/modes/IGameModeProSubStory.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Subline.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "battle/modes/BattleStory.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/progression/SublineTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data {

using platform::GameObject;

namespace {

// Passed to ModeSettlement for won and lost battles alike; the bool beside it tells the two apart.
constexpr std::int32_t kBranchSettlement = 7;
constexpr const char* kAppearEffect = "Client/Monsters/monsterAppearEffect";

GameManager* Game() {
    return GameManager::Instance();
}

// Joins the parts without separators: story 12, kind "pre" and name "a01" give "12prea01".
// Players' stored marks use this form, so changing it would make their played stories count as
// new.
std::string Key(std::uint32_t storyId, const char* kind, const std::string& name) {
    return std::to_string(storyId) + kind + name;
}

// A store that cannot be read counts as not played, so the worst outcome is a story shown twice,
// not a battle that fails to start.
bool Marked(const std::string& key) {
    try {
        return LocalData::Instance().SubLineStory().contains(key);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("branch story marks not read: ") + e.what());
        return false;
    }
}

// Marked tests only whether the key is present, so the stored value carries no meaning. Saving is
// skipped for a key already there, and a failed save is logged without stopping the battle.
void Mark(const std::string& key) {
    try {
        auto& local = LocalData::Instance();
        if (local.SubLineStory().contains(key))
            return;
        local.SubLineStory()[key] = true;
        local.Save();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("branch story mark not kept: ") + e.what());
    }
}

// The task's melee pool, ranged pool, then its boss.
std::vector<std::uint32_t> MonsterIds(const Config::OneBranchTaskEntry& task) {
    // The list may hold duplicates, and a 0 where the task has no boss.
    // GetMonsterResourcesBySubline filters both out for itself; the preloads pass the list on as
    // it is.
    std::vector<std::uint32_t> ids(task.meleemonsterpool().begin(), task.meleemonsterpool().end());
    ids.insert(ids.end(), task.rangedmonsterpool().begin(), task.rangedmonsterpool().end());
    ids.push_back(task.bossid());
    return ids;
}

void Finished(bool won) {
    auto* game = Game();
    if (game != nullptr)
        BattleDriverTargets::Current().ModeFinished(game->CurrentMode(), won);
}

void Follow(bool follow) {
    auto* game = Game();
    if (IPlayerCamera* camera = game != nullptr ? game->LiveCamera() : nullptr)
        camera->SetIsEnablePlayCamera(follow);
}

// The screen spot on the battle camera closing (or opening) over 1 s.
void Blur(bool close) {
    auto* game = Game();
    IPlayerCamera* camera = game != nullptr ? game->LiveCamera() : nullptr;
    platform::Camera* world = camera != nullptr ? camera->WorldCamera() : nullptr;
    if (world == nullptr)
        return;
    if (close)
        BattleEffectTargets::Current().ClearToFuzzy(*world, 1.0f);
    else
        BattleEffectTargets::Current().FuzzyToClear(*world, 1.0f);
}

// Without a first room or a player spawn point the hero stays where it stands.
void PlaceHeroAtFirstRoom(Player& hero) {
    Room* first = ModeCommon::FirstRoom();
    if (first != nullptr && first->SpawnPosPlayer() != nullptr)
        hero.GetTransform()->SetPosition(first->SpawnPosPlayer()->Position());
}

}  // namespace

// Our portal: the gate and its vanishing effect, shown when the hero arrives.
PLATFORM_RESOURCE_PREFAB(IGameModeProSubStory::PortalResource, [](GameObject& root) {
    // The effect child starts hidden; WalkIntoPortal finds it by this name and switches it on at
    // arrival.
    GameObject::Create("disappear", &root)->SetActive(false);
});

// --- story marks and task look-ups ---

IGameModeProSubStory::IGameModeProSubStory() = default;
// Defined here because BattleStory is only forward declared in the header, and the unique_ptr to
// it needs the complete type to delete it.
IGameModeProSubStory::~IGameModeProSubStory() = default;

bool IGameModeProSubStory::IsPreStoryPlayed(std::uint32_t storyId, const std::string& name) {
    return Marked(Key(storyId, "pre", name));
}
bool IGameModeProSubStory::IsAfterStoryPlayed(std::uint32_t storyId, const std::string& name) {
    return Marked(Key(storyId, "after", name));
}
void IGameModeProSubStory::MarkPreStoryPlayed(std::uint32_t storyId, const std::string& name) {
    Mark(Key(storyId, "pre", name));
}
void IGameModeProSubStory::MarkAfterStoryPlayed(std::uint32_t storyId, const std::string& name) {
    Mark(Key(storyId, "after", name));
}

// 0 stands for no active task, which Submit reads as the end of the chain. Missing plot data gives
// the same answer.
std::uint32_t IGameModeProSubStory::ActiveTaskId() {
    const auto plot = UserData::Instance().PlotData();
    return plot != nullptr ? plot->BranchActive()->Value() : 0;
}

// The pointer leads into the table and is not owned by the caller. Copy what is needed from the
// row before a co_await, as lastProc and Submit do, since the table may be reloaded in between.
const Config::OneBranchTaskEntry* IGameModeProSubStory::ActiveTask() {
    const auto table = Config::SublineTable::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError("no branch table: no branch task");
        return nullptr;
    }
    try {
        return &table->GetBranchTaskEntryById(ActiveTaskId());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
}

std::vector<std::string> IGameModeProSubStory::GetMonsterResourcesBySubline(std::uint32_t id) {
    std::vector<std::string> names;
    const auto table = Config::SublineTable::Instance();
    if (id == 0 || table == nullptr)
        return names;
    try {
        const auto ids = MonsterIds(table->GetBranchTaskEntryById(id));
        const auto monsters = Config::MonsterPropertyTable::Instance();
        for (const std::uint32_t monster : ids) {
            if (monster == 0)
                continue;
            const std::string& name = monsters->GetMonsterPropertyById(monster).animation();
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    } catch (const std::exception& e) {
        // The names gathered before the throw are still returned, so one bad monster id shortens
        // the list instead of emptying it.
        Flint::FlintLog::LogError(std::string("branch monsters: ") + e.what());
    }
    return names;
}

// Supporter slots may be empty and are skipped. Whoever sets a target must clear it with null
// before the target is destroyed, because the supporters keep the bare pointer.
void IGameModeProSubStory::SetSupportMoveTarget(platform::Transform* target) {
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero == nullptr)
        return;
    for (const auto& slot : hero->Supports()) {
        if (PlayerSupport* support = slot.Get())
            support->FixedMoveTarget = target;
    }
}

// --- phases ---

bool IGameModeProSubStory::IsSubmitMode() const {
    auto* game = Game();
    return game != nullptr && game->CurrentMode() == GameMode::SubStorySubmit;
}

// Compares identity, not mode: nextSubLine replaces the current process without disposing the old
// one, so an older process can still exist and find here that it is no longer in charge.
bool IGameModeProSubStory::IsCurrent() const {
    auto* game = Game();
    return game != nullptr && game->_iGameModeProcess == this;
}

platform::Routine IGameModeProSubStory::preLoad(Progress onProgress) {
    std::vector<std::uint32_t> ids;
    // The submit mode fights nothing, so its preload runs with an empty list.
    if (!IsSubmitMode()) {
        if (const auto* task = ActiveTask())
            ids = MonsterIds(*task);
    }
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

platform::Routine IGameModeProSubStory::postProc(Progress onProgress, int currentFloor) {
    if (!IsSubmitMode())
        ModeCommon::FillStartRoom(currentFloor);
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
}

// Only loads the opening story; BeforeRunProc plays it. A story already marked is not loaded,
// which leaves _preBattleSequencer empty and sends BeforeRunProc straight to the fight.
platform::Routine IGameModeProSubStory::lastProc(Progress onProgress) {
    if (!IsSubmitMode()) {
        if (const auto* task = ActiveTask();
            task != nullptr && !IsPreStoryPlayed(task->storyid(), task->story1())) {
            // Copied out of the row before the load suspends this routine, as the mark below still
            // needs both values afterwards.
            const std::uint32_t storyId = task->storyid();
            const std::string name = task->story1();
            auto story = std::make_unique<BattleStory>(name);
            co_await *story;
            _preBattleSequencer = std::move(story);
            // The mark is set at loading, ahead of the playing, so leaving the battle during the
            // story does not bring it back next time.
            MarkPreStoryPlayed(storyId, name);
        }
    }
    auto* game = Game();
    if (game != nullptr && ModeCommon::SmartOnHookStored())
        game->OnSmartHookChange(true);
    if (onProgress)
        onProgress(1);
}

// Takes one of three ways after the first second: submit, story then fight, or fight. Without a
// story the team runs after 1 + 1 = 2 s; with one it runs after 1 s, the story's length and the 2
// s fade. Restart and nextSubLine both call it again.
platform::Routine IGameModeProSubStory::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{RUN_DELAY};
    if (IsSubmitMode()) {
        // Submit is started as a routine of its own, so the caller of BeforeRunProc is not held up
        // by the hand-over.
        SubmitSubline();
        co_return;
    }
    if (_preBattleSequencer != nullptr && _preBattleSequencer->LoadedStory() != nullptr) {
        // The story is cleared once played, so a restart fights at once.
        std::unique_ptr<BattleStory> story = std::move(_preBattleSequencer);
        // The camera lets go of the hero for the story; LerpToBattle makes it follow again.
        Follow(false);
        co_await PlayStory(*story, story->Playable());
        co_await LerpToBattle(nullptr);
        if (auto* game = Game())
            game->AllPlayerRun();
        co_return;
    }
    _preBattleSequencer.reset();
    Follow(true);
    co_await platform::WaitForSeconds{RUN_DELAY};
    if (auto* game = Game())
        game->AllPlayerRun();
}

platform::Routine IGameModeProSubStory::PlayStory(BattleStory& story,
                                                  platform::PlayableDirector* director) {
    // The caller's story object must live until this routine ends, since it is held by reference
    // across the wait.
    if (director == nullptr)
        co_return;
    BattleEventLog::Add("branch", {"story", story.ResourceName()});
    co_await BattleStory::PlayToEnd(director);
    story.DestroyPlayable();
    BattleEventLog::Add("branch", {"story end", story.ResourceName()});
}

platform::Routine IGameModeProSubStory::LerpToBattle(std::function<void()> lerpFinish) {
    Follow(true);
    if (auto* base = UI::UIManager::BaseInstance())
        base->FuzzyToClear(2);
    // Matches the 2 s given to FuzzyToClear, so the team starts running once the picture is clear.
    // Change both together.
    co_await platform::WaitForSeconds{2.0f};
    if (lerpFinish)
        lerpFinish();
}

// --- results ---

void IGameModeProSubStory::Publish(std::int64_t current, std::int64_t target,
                                   const std::string& text) const {
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSubStoryKillMonster{current, target, text});
}

// The first result of an attempt wins: a hero's death after the victory, or a last kill after the
// defeat, returns at this guard.
void IGameModeProSubStory::OnTaskComplete() {
    if (_isTaskResulted)
        return;
    _isTaskResulted = true;
    _plotMenuAsked = false;
    // Each victory hears its own report: a late reply of an earlier one never opens this menu.
    _isReportFinished = std::make_shared<bool>(false);
    auto* game = Game();
    // The result flag is already set here, so a monster death caused by this call cannot settle
    // the attempt a second time.
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->GotoLock(true);
    BattleEventLog::Add("branch", {"won"}, {static_cast<double>(ActiveTaskId())});
    // A transport failure counts as the answer: the plot menu opens with the task unfinished.
    if (!BattleAnswers::Ask(BranchTaskWon{[flag = _isReportFinished] { *flag = true; }})) {
        // With nobody to answer, the flag is raised here; otherwise CorVictroyUnpop would wait for
        // it without end.
        Flint::FlintLog::LogError("no plot manager: the branch victory is not reported");
        *_isReportFinished = true;
    }
    if (game != nullptr)
        _corVic = game->StartCoroutine(WaitPopVictoryMenu());
}

// Holds the result while the battle runs in the background, then reports the finished mode, shows
// the settlement and, once that ends, waits for the report's answer. Game() is asked again each
// frame because the manager may go away during the wait.
platform::Routine IGameModeProSubStory::WaitPopVictoryMenu() {
    for (auto* game = Game(); game != nullptr && game->isRunBackGround(); game = Game())
        co_await platform::NextFrame{};
    Finished(true);
    platform::Routine settling =
        BattleResultTargets::Current().ModeSettlement(kBranchSettlement, true, {}, {});
    co_await std::move(settling);
    platform::RoutineRunner::Main().StartCoroutine(CorVictroyUnpop());
}

// The settlement screen and the report's answer can finish in either order; the plot menu opens
// only after both.
platform::Routine IGameModeProSubStory::CorVictroyUnpop() {
    // A copy of the pointer, not of the value: a later victory puts a new flag in
    // _isReportFinished, while this wait stays with the one its own report will raise.
    const auto answered = _isReportFinished;
    while (!*answered)
        co_await platform::NextFrame{};
    _plotMenuAsked = true;
    BattleEventLog::Add("branch", {"plot-menu"});
    // On the branch tab, where the won task waits for its claim.
    ModeCommon::OpenBattleMenu("PlotMenu", [](UI::MenuBase* menu) {
        if (const auto& followUp = UI::PopupSeams::Current().RouteFollowUp)
            followUp(*menu, "SetStartTab", 1);
    });
}

// Unlike a victory, a defeat leaves the monsters on the field behind the failure screen; Restart
// clears them. The hero stays locked until then too.
void IGameModeProSubStory::OnTaskFail() {
    if (_isTaskResulted)
        return;
    _isTaskResulted = true;
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero != nullptr) {
        if (Person* person = hero->person()) {
            if (PersonAttack* attack = person->personAtk())
                attack->StopAllEnemy();
        }
        hero->GotoLock(true);
    }
    BattleEventLog::Add("branch", {"lost"}, {static_cast<double>(ActiveTaskId())});
    if (game != nullptr)
        _corFail = game->StartCoroutine(WaitPopFailMenu());
}

// Mirrors the victory wait, but leads into a new attempt. The Reset after the settlement must come
// before Restart: with _isTaskResulted still set, the new attempt could be neither won nor lost.
platform::Routine IGameModeProSubStory::WaitPopFailMenu() {
    for (auto* game = Game(); game != nullptr && game->isRunBackGround(); game = Game())
        co_await platform::NextFrame{};
    Finished(false);
    platform::Routine settling =
        BattleResultTargets::Current().ModeSettlement(kBranchSettlement, false, {}, {});
    co_await std::move(settling);
    // However the failure screen closes, the attempt starts again.
    Reset();
    // Kept in its own handle so that Dispose can stop a restart that is under way.
    if (auto* game = Game())
        _corRestart = game->StartCoroutine(Restart());
}

// Only the death of the hero under control loses the task; a supporter's death is ignored. The log
// text means "player died".
void IGameModeProSubStory::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    OnTaskFail();
    Flint::FlintLog::Log("玩家死亡");
}

// Rebuilds the attempt in order: clear the field, revive and move the hero, run the mode's opening
// again, then attack and spawn. The monsters come last, so none are around during the opening
// delay.
platform::Routine IGameModeProSubStory::Restart() {
    auto* game = Game();
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero != nullptr) {
        hero->GotoLock(false);
        hero->ReSpawn();
        if (Person* person = hero->person()) {
            person->ShowView(true);
            if (PersonSkill* skills = person->personSkill())
                skills->ResetAllSkill();
        }
        PlaceHeroAtFirstRoom(*hero);
    }
    BattleEventLog::Add("branch", {"restart"});
    // A virtual call, so a derived process also repeats its own opening. Any opening story was
    // moved out when it first played, and the base version therefore takes the way without a
    // story.
    co_await BeforeRunProc(nullptr);
    // Manager and hero are fetched again because either may have gone while the opening ran.
    game = Game();
    hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero != nullptr && hero->person() != nullptr) {
        if (PersonAttack* attack = hero->person()->personAtk())
            attack->StartAttack(true);
    }
    if (auto* monsters = MonsterManager::Instance();
        monsters != nullptr && ModeCommon::FirstRoom() != nullptr)
        monsters->GenerateMonsterAtStartRoom(ModeCommon::FirstRoom(), 0);
    if (hero != nullptr)
        hero->RestartWhenSpawned();
}

// Stops the routines before clearing their handles, then calls the virtual Reset so that derived
// state is cleared as well. It can be called with no manager left; the handles are emptied either
// way.
void IGameModeProSubStory::Dispose() {
    if (auto* game = Game()) {
        if (_corVic.IsRunning())
            game->StopCoroutine(_corVic);
        if (_corFail.IsRunning())
            game->StopCoroutine(_corFail);
        // A new attempt still on its way would start its clock on whatever battle follows.
        if (_corRestart.IsRunning())
            game->StopCoroutine(_corRestart);
    }
    _corVic = {};
    _corFail = {};
    _corRestart = {};
    Reset();
}

// --- hand-over ---

void IGameModeProSubStory::SubmitSubline() {
    platform::RoutineRunner::Main().StartCoroutine(Submit());
}

// Works with two tasks: finished, whose closing story is due, and next, the one now active. For
// example, finished 7 and next 8 plays the story of 7 and walks on to 8; next 0 plays it and
// returns to the town.
platform::Routine IGameModeProSubStory::Submit() {
    const auto& successId = BattleFlowSeams::Current().BranchSuccessId;
    const std::uint32_t finished = successId ? successId() : 0;
    const std::uint32_t next = ActiveTaskId();
    const auto table = Config::SublineTable::Instance();
    const Config::OneBranchTaskEntry* done = nullptr;
    // A finished task that cannot be looked up only costs its closing story; the hand-over goes on
    // with done left null.
    try {
        if (table != nullptr && finished != 0)
            done = &table->GetBranchTaskEntryById(finished);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    auto* game = Game();
    bool last = next == 0 || game == nullptr;
    GameMode mode = GameMode::None;
    if (!last) {
        try {
            // If this throws, mode stays None and the process look-up below decides with that
            // value.
            mode = game->GetSubStoryModeBySublineId(next);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        // A task with no process (type 5) or no row ends the chain here.
        last = game->GetSubStoryIModeBySublineId(mode) == nullptr;
    }
    // Copied: the table may be reloaded while the story loads.
    const std::uint32_t storyId = done != nullptr ? done->storyid() : 0;
    const std::string after = done != nullptr ? done->story2() : std::string();
    // The order of the tests matters: done is checked first, and storyId and after hold real
    // values only when it is set.
    if (done != nullptr && Config::SublineTable::HasScene(after) &&
        !IsAfterStoryPlayed(storyId, after)) {
        BattleStory story(after);
        co_await story;
        Follow(false);
        if (story.LoadedStory() != nullptr) {
            // Marked before it plays: a story left midway is not offered again.
            if (platform::PlayableDirector* director = story.Playable()) {
                MarkAfterStoryPlayed(storyId, after);
                co_await PlayStory(story, director);
            }
        }
        // The camera was released for the story even if none could be played. The last hand-over
        // restores it in its own branch below.
        if (!last)
            Follow(true);
    }
    if (last) {
        BattleEventLog::Add("branch", {"town"});
        Follow(true);
        // Before the quit, which may release this process.
        Reset();
        // Fetched again, since the story may have taken long enough for the manager to change.
        game = Game();
        if (game != nullptr)
            game->RealQuitGame(nullptr);
        if (const auto& town = BattleFlowSeams::Current().BranchBackToTown)
            town();
        co_return;
    }
    // Paired with OnTimelineDialogMenuDisable at the end of nextSubLine, so the dialog menu state
    // spans the walk, the load and the next opening.
    if (auto* base = UI::UIManager::BaseInstance())
        base->OnTimelineDialogMenuEnable();
    co_await WalkIntoPortal();
    co_await nextSubLine(next);
    Reset();
}

// Purely a show: if a piece it needs is missing, it logs and returns, and Submit goes on to the
// next task without the walk.
platform::Routine IGameModeProSubStory::WalkIntoPortal() {
    auto* game = Game();
    Room* first = ModeCommon::FirstRoom();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    platform::Transform* at = first != nullptr ? first->RandomMonsterPos() : nullptr;
    auto prefab = platform::Resources::Load<platform::Prefab>(PortalResource);
    if (hero == nullptr || hero->person() == nullptr || at == nullptr || prefab == nullptr) {
        Flint::FlintLog::LogError("branch hand-over: no hero, first room or portal: no walk");
        co_return;
    }
    // Portal and hero are held by weak references from here on, because the walk lasts many frames
    // and either may be destroyed meanwhile. They are asked again after each wait.
    platform::WeakRef<GameObject> portal = prefab->Instantiate();
    if (portal.Get() == nullptr)
        co_return;
    portal->GetTransform()->SetPosition(at->Position());
    portal->SetActive(true);
    platform::WeakRef<Player> walker = hero;
    Person* person = hero->person();
    // Attacking is switched off so that the hero heads for the portal undisturbed; nextSubLine
    // switches it on again with StartAttack.
    person->DisableAttack();
    person->ActiveMove(true);
    if (platform::Animator* anim = person->PlayerAnim) {
        anim->SetBool("IsRun", true);
        anim->SetBool("IsAttack", false);
    }
    SetSupportMoveTarget(portal->GetTransform());
    BattleEventLog::Add("branch", {"portal"});
    if (AutoMoveHero* mover = hero->AutoMove()) {
        // Shared with the callback, which holds its own reference and so never writes to a flag
        // that is gone.
        auto arrived = std::make_shared<bool>(false);
        auto walk = mover->SetTargetAsObservable(portal->GetTransform(), 0.5f)
                        .Subscribe([arrived](platform::Transform*) { *arrived = true; });
        // A hero or portal gone meanwhile ends the walk.
        while (!*arrived && portal.Get() != nullptr && walker.Get() != nullptr)
            co_await platform::NextFrame{};
        // Ended on both ways out of the loop, arrival or loss, so no late arrival is reported.
        walk.Dispose();
    }
    if (GameObject* gate = portal.Get()) {
        if (platform::Transform* disappear = gate->GetTransform()->Find("disappear"))
            disappear->GetGameObject()->SetActive(true);
    }
    // Hides and locks the hero, as if gone through the gate. nextSubLine must undo both with
    // ShowView(true) and GotoLock(false).
    if (Player* arrivedHero = walker.Get()) {
        if (Person* body = arrivedHero->person()) {
            body->ShowView(false);
            body->ActiveMove(false);
        }
        arrivedHero->GotoLock(true);
    }
    // Cleared before the portal is destroyed below, or the supporters would keep running to a dead
    // transform.
    SetSupportMoveTarget(nullptr);
    BattleEventLog::Add("branch", {"portal reached"});
    Blur(true);
    // Waits out the 1 s closing started by Blur, so the portal is removed behind a closed screen.
    co_await platform::WaitForSeconds{1.0f};
    if (GameObject* gate = portal.Get())
        GameObject::Destroy(gate);
}

// Puts the next task on the same map while the screen is closed: preload, restore the hero, switch
// the process, run its lastProc and BeforeRunProc, then open the screen and start the fight. The
// new process's preLoad and postProc are not run; the preload here stands in for the first.
platform::Routine IGameModeProSubStory::nextSubLine(std::uint32_t nextSublineId) {
    std::vector<std::uint32_t> ids;
    // A failed look-up leaves ids empty, and the preload then runs without monsters instead of
    // stopping the hand-over.
    try {
        ids = MonsterIds(Config::SublineTable::Instance()->GetBranchTaskEntryById(nextSublineId));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    co_await RaidSpawn::Preload(std::move(ids), nullptr);
    auto* game = Game();
    if (game == nullptr)
        co_return;
    if (Player* hero = game->ControllPlayer()) {
        if (Person* person = hero->person()) {
            person->ShowView(true);
            person->RestoreHp(1.0f);
        }
        PlaceHeroAtFirstRoom(*hero);
    }
    // Submit made the same two look-ups before the walk and takes the way to the town when there
    // is no process.
    const GameMode mode = game->GetSubStoryModeBySublineId(nextSublineId);
    const auto process = game->GetSubStoryIModeBySublineId(mode);
    // The previous process is not disposed; the generator follows the new task by itself.
    game->_iGameModeProcess = process.get();
    // Must come before the calls below: IsSubmitMode reads the manager's mode, and with
    // SubStorySubmit still set lastProc would load no story and BeforeRunProc would submit again.
    game->_currentMode(mode);
    BattleEventLog::Add("branch", {"next"}, {static_cast<double>(nextSublineId)});
    co_await process->lastProc(nullptr);
    BattleHudTargets::Current().ShowKillProgress(mode);
    // Awaited with the screen still closed by the walk; the opening starts only when the new
    // process has finished its own start.
    co_await process->BeforeRunProc(nullptr);
    Blur(false);
    co_await platform::WaitForSeconds{1.0f};
    game = Game();
    if (game == nullptr)
        co_return;
    if (Player* hero = game->ControllPlayer()) {
        hero->GotoLock(false);
        if (hero->person() != nullptr && hero->person()->personAtk() != nullptr)
            hero->person()->personAtk()->StartAttack(true);
    }
    // Spawned by hand because the map is not loaded anew. The floor 0 has no effect on the branch
    // generator, which ignores that argument.
    if (auto* monsters = MonsterManager::Instance();
        monsters != nullptr && ModeCommon::FirstRoom() != nullptr)
        monsters->GenerateMonsterAtStartRoom(ModeCommon::FirstRoom(), 0);
    if (auto* base = UI::UIManager::BaseInstance())
        base->OnTimelineDialogMenuDisable();
}

// --- generator ---

bool IMonsterSubStory::GenerateMonster(Room* room, platform::Transform* spawnTrans, int) {
    // False means nothing was attempted: no spawn point here, or no active task below. Once a task
    // is found the answer is true, even if placing its monsters fails and is only logged.
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("GenerateMonster fail at room:{0}", RaidSpawn::RoomName(room)));
        return false;
    }
    const auto* task = IGameModeProSubStory::ActiveTask();
    if (task == nullptr)
        return false;
    // A boss id replaces the wave entirely: such a task spawns its boss and none of its pool
    // monsters.
    if (task->bossid() != 0)
        SpawnBoss(*task, room, *spawnTrans);
    else
        SpawnWave(*task, room, *spawnTrans);
    return true;
}

namespace {

// The result points at skills instead of copying them, so the caller's vector must outlive it. A
// branch level or rank of 0 means unset and falls back to the player's own: branch level 0 with
// player level 35 gives 35, branch level 40 gives 40.
RaidSpawnLevel Strength(const std::vector<std::uint32_t>& skills) {
    const auto& user = UserData::Instance();
    const std::uint32_t level = user.SubStoryLevel()->Value() != 0
                                    ? user.SubStoryLevel()->Value()
                                    : static_cast<std::uint32_t>(user.Level()->Value());
    const std::uint32_t rank = user.SubStoryRank()->Value() != 0
                                   ? user.SubStoryRank()->Value()
                                   : static_cast<std::uint32_t>(user.CurrentLevel()->Value());
    return {level, rank, &skills};
}

}  // namespace

// The settings and the music follow only if the boss was really placed. A missing monster row
// throws and ends in the log, leaving the room without a boss.
void IMonsterSubStory::SpawnBoss(const Config::OneBranchTaskEntry& task, Room* room,
                                 platform::Transform& spawnTrans) {
    const std::vector<std::uint32_t> skills(task.monsterextraskill().begin(),
                                            task.monsterextraskill().end());
    try {
        const auto& row =
            Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(task.bossid());
        Monster* boss = RaidSpawn::Place(row, spawnTrans, row.name(), 0, Strength(skills), true);
        if (boss == nullptr)
            return;
        boss->GetTransform()->SetRotation(spawnTrans.Rotation());
        boss->moveRule = Monster::MoveRule::near;
        auto* monsters = MonsterManager::Instance();
        monsters->GeneratePostProc(room, &spawnTrans);
        monsters->SetBoss(boss);
        boss->AwakeMonster();
        if (auto* game = Game())
            game->PlayMusicWhenBossSpawn();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateBoss: ") + e.what());
    }
}

// Fills up to SPAWN_NUM places, melee first and ranged after. With a drawn group value of 5 and
// eight places, indexes 0 to 4 are melee and 5 to 7 ranged; a value of 8 or more makes the whole
// wave melee.
void IMonsterSubStory::SpawnWave(const Config::OneBranchTaskEntry& task, Room* room,
                                 platform::Transform& spawnTrans) {
    // Both lists are drawn from below, and an empty one would leave no valid index.
    if (task.monstergroup().empty() || task.rangedmonsterai().empty()) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "branch task {0} has no MonsterGroup or RangedMonsterAI: no wave", task.storyid()));
        return;
    }
    auto& random = BattleServices::GameRandomStream();
    // Scales a fraction below 1 to an index: with 3 groups, 0.7 gives 2.1 and so index 2, while
    // 0.2 gives 0.6 and index 0.
    const auto meleeAt =
        static_cast<int>(static_cast<double>(task.monstergroup().size()) * random.NextDouble());
    const auto melee = static_cast<int>(task.monstergroup(meleeAt));
    // Drawn once, so all ranged monsters of a wave move by the same rule; melee ones use near.
    const auto ranged = static_cast<Monster::MoveRule>(
        task.rangedmonsterai(random.Next(task.rangedmonsterai().size())));
    auto places = RaidSpawn::ShuffledPlaces(spawnTrans, random);
    // Too few places make a smaller wave, not none. The ranged share suffers first: with 6 places
    // and 5 melee, one ranged monster is left.
    if (static_cast<int>(places.size()) < SPAWN_NUM) {
        Flint::FlintLog::LogError("spawnPos in " + spawnTrans.GetGameObject()->Name() +
                                  " is less than " + std::to_string(SPAWN_NUM));
    } else {
        // The places are already shuffled, so keeping the first eight is a random choice among
        // them.
        places.resize(SPAWN_NUM);
    }
    const std::vector<std::uint32_t> skills(task.monsterextraskill().begin(),
                                            task.monsterextraskill().end());
    const auto level = Strength(skills);
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const bool isMelee = i < melee;
        const auto& pool = isMelee ? task.meleemonsterpool() : task.rangedmonsterpool();
        // Ends the wave, but what is already placed stays. As melee comes first, a missing ranged
        // pool still leaves the melee part standing.
        if (pool.empty()) {
            Flint::FlintLog::LogError(platform::SafeFormat(
                "branch task {0} lacks the pool its wave needs", task.storyid()));
            break;
        }
        const std::uint32_t id = pool.Get(random.Next(pool.size()));
        // A 0 in the pool leaves this place empty, which lets a pool thin out its waves.
        if (id == 0)
            continue;
        // Caught for each monster, so one bad row costs one place and the loop goes on.
        try {
            const auto& row = Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
            // Named by wave and place: the third wave since the last Destroy, with index 2, yields
            // "2-0" to "2-7".
            Monster* monster =
                RaidSpawn::Place(row, *places[static_cast<std::size_t>(i)],
                                 platform::SafeFormat("{0}-{1}", monsterGroupIndex, i),
                                 monsterGroupIndex, level, false);
            if (monster == nullptr)
                continue;
            monster->moveRule = isMelee ? Monster::MoveRule::near : ranged;
            monster->GetTransform()->SetLocalScale({1, 1, 1});
            BattleServices::PlayEffectAtPos(kAppearEffect, monster->GetTransform(), 1, 1, true);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        }
    }
    // Runs for short or partly failed waves too, as long as the task's lists passed the check at
    // the top.
    MonsterManager::Instance()->GeneratePostProc(room, &spawnTrans);
    ++monsterGroupIndex;
}

// Makes the processes and their generator known to the registry by name. A process class added to
// this family needs its own line here.
void IGameModeProSubStory::Register() {
    GameModeRegistry::Process<IGameModeProSubStory>("IGameModeProSubStory");
    GameModeRegistry::Process<IGameModeSubStoryKillMonster>("IGameModeSubStoryKillMonster");
    GameModeRegistry::Process<IGameModeSubStoryKillBoss>("IGameModeSubStoryKillBoss");
    GameModeRegistry::Process<IGameModeSubStoryKillMonsterInTime>(
        "IGameModeSubStoryKillMonsterInTime");
    GameModeRegistry::Process<IGameModeSubStoryKeepHp>("IGameModeSubStoryKeepHp");
    GameModeRegistry::Process<IGameModeSubStoryGetItem>("IGameModeSubStoryGetItem");
    GameModeRegistry::Process<IGameModeSubStoryTripleKill>("IGameModeSubStoryTripleKill");
    GameModeRegistry::Process<IGameModeSubStoryQuadrupleKill>("IGameModeSubStoryQuadrupleKill");
    GameModeRegistry::Process<IGameModeSubStoryKillBossInTime>("IGameModeSubStoryKillBossInTime");
    GameModeRegistry::Generator<IMonsterSubStory>("IMonsterSubStory");
}

}  // namespace Orvex::Data
