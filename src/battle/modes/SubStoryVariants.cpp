// The eight branch-task goals over the shared branch process.
#include <exception>
#include <string>

#include "Configs/Item.pb.h"
#include "Configs/Subline.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/modes/IGameModeProSubStory.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/core/ItemTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t kKillText = 10116;
constexpr std::int32_t kItemText = 10113;
constexpr std::int32_t kMultiKillText = 10119;
constexpr std::int32_t kTripleWord = 10118;
constexpr std::int32_t kQuadrupleWord = 10117;
// These two strings go to the log only; the progress texts are taken from the translation ids
// above.
constexpr const char* kOutOfTime = "未能在限时内完成任务";
constexpr const char* kHpTooLow = "玩家生命值低于目标值";

GameManager* Game() {
    return GameManager::Instance();
}

// The active task's count, or 0 without a task. Its unit depends on the mode: kills or multi-kills
// for the counting modes, seconds for the timed boss, percent of maximum HP for keep-HP.
std::int64_t Target() {
    const auto* task = IGameModeProSubStory::ActiveTask();
    return task != nullptr ? task->count() : 0;
}

std::string KillText(std::int64_t count, std::int64_t target) {
    return UI::TranslationManager::FormatById(kKillText, count, target);
}

// Never throws std exceptions to the caller: a missing table or a failed lookup gives an empty
// name, and the progress text is still published.
std::string ItemName(std::uint32_t item) {
    try {
        const auto items = Config::ItemTable::Instance();
        return items != nullptr ? items->GetName(items->GetItemById(item)) : std::string();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return {};
    }
}

// The boss panels once the boss is on the field.
platform::Routine ShowUIBoss() {
    auto* monsters = MonsterManager::Instance();
    // The manager is fetched again after every frame, so the wait ends when the manager disappears
    // as well as when a boss is set.
    while (monsters != nullptr && monsters->Boss() == nullptr) {
        co_await platform::NextFrame{};
        monsters = MonsterManager::Instance();
    }
    if (monsters == nullptr)
        co_return;
    auto* game = Game();
    auto& broker = platform::rx::MessageBroker::Default();
    // The appear message goes out before the HP message. Without a game the hero in it is null, so
    // receivers must accept that.
    broker.Publish(MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr,
                                          monsters->Boss()});
    broker.Publish(MessageParamBossHp{monsters->Boss(), false});
    co_await platform::WaitForSeconds{3.5f};
}

// At once when the boss is there, else on the first frame it is.
void ShowBossPanels() {
    if (auto* game = Game())
        game->StartCoroutine(ShowUIBoss());
}

}  // namespace

// --- kill monsters ---

platform::Routine IGameModeSubStoryKillMonster::BeforeRunProc(Progress onProgress) {
    // The counter and the shown progress are reset before the shared process is awaited, so the
    // display starts at 0 while that process runs.
    _killCount = 0;
    const auto target = Target();
    Publish(0, target, KillText(0, target));
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
}

// Counts every death it is told of, whatever the monster's type. With a target of 3 it publishes
// 1, 2 and 3, and the third call completes the task; once there is a result, later deaths change
// nothing.
void IGameModeSubStoryKillMonster::onMonsterDie(Monster&) {
    if (_isTaskResulted)
        return;
    ++_killCount;
    const auto target = Target();
    Publish(_killCount, target, KillText(_killCount, target));
    if (_killCount >= target)
        OnTaskComplete();
}

void IGameModeSubStoryKillMonster::Reset() {
    IGameModeProSubStory::Reset();
    _killCount = 0;
}

// --- countdowns ---

void SubStoryCountdown::ShowCountDown() {
    BattleHudTargets::Current().InitCountDown(_restTime);
}

// The countdown runs on the game manager, so StopCountDown has to stop it there through the handle
// kept here.
void SubStoryCountdown::StartCountDown() {
    if (auto* game = Game())
        _corTime = game->StartCoroutine(CountDown());
}

// May be called repeatedly or with no countdown started: only a running routine is stopped, and
// the handle is cleared either way.
void SubStoryCountdown::StopCountDown() {
    if (_corTime.IsRunning()) {
        if (auto* game = Game())
            game->StopCoroutine(_corTime);
    }
    _corTime = {};
}

// Takes one off _restTime after each one-second wait. A start value of 3 shows 2, 1 and 0 and ends
// after three waits; a start value of 0 ends at once without waiting. The value is read anew on
// each pass, so a change made from outside takes effect.
platform::Routine SubStoryCountdown::CountDown() {
    while (_restTime.Value() > 0) {
        co_await platform::WaitForSeconds{1.0f};
        _restTime.SetValue(_restTime.Value() - 1);
    }
    OnCountDownEnd();
}

// Default ending for timed goals: running out of time fails the task unless it already has a
// result. IGameModeSubStoryKeepHp replaces it.
void SubStoryCountdown::OnCountDownEnd() {
    if (_isTaskResulted)
        return;
    OnTaskFail();
    Flint::FlintLog::Log(kOutOfTime);
}

void SubStoryCountdown::onPlayerDie(Player& player) {
    IGameModeProSubStory::onPlayerDie(player);
    auto* game = Game();
    // Only the controlled player's death stops the clock; another player's death leaves it
    // running.
    if (game != nullptr && game->IsControllPlayer(&player))
        StopCountDown();
}

void SubStoryCountdown::Dispose() {
    IGameModeProSubStory::Dispose();
    _restTime.SetValue(0);
    StopCountDown();
}

// The limit and the HUD are set up before the shared process, but the clock starts only after it
// has finished, so time spent there is not taken from the player.
platform::Routine IGameModeSubStoryKillMonsterInTime::BeforeRunProc(Progress onProgress) {
    _killCount = 0;
    _restTime.SetValue(COUNT_TIME);
    ShowCountDown();
    const auto target = Target();
    Publish(0, target, KillText(0, target));
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
    StartCountDown();
}

void IGameModeSubStoryKillMonsterInTime::onMonsterDie(Monster&) {
    if (_isTaskResulted)
        return;
    ++_killCount;
    const auto target = Target();
    Publish(_killCount, target, KillText(_killCount, target));
    if (_killCount >= target) {
        OnTaskComplete();
        // Without this the clock would keep ticking on the HUD after the goal is reached.
        StopCountDown();
    }
}

void IGameModeSubStoryKillMonsterInTime::Reset() {
    IGameModeProSubStory::Reset();
    _killCount = 0;
}

// --- bosses ---

platform::Routine IGameModeSubStoryKillBoss::BeforeRunProc(Progress onProgress) {
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
    // Starts a separate routine, so this process does not wait for the boss to appear.
    ShowBossPanels();
}

// The first boss death is the goal; the task's count is not consulted and other monsters are
// ignored.
void IGameModeSubStoryKillBoss::onMonsterDie(Monster& monster) {
    if (monster.type == Monster::MonsterType::boss)
        OnTaskComplete();
}

platform::Routine IGameModeSubStoryKillBossInTime::BeforeRunProc(Progress onProgress) {
    // Here the task's count is the time limit: a count of 90 gives 90 seconds.
    _restTime.SetValue(static_cast<std::int32_t>(Target()));
    ShowCountDown();
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
    StartCountDown();
    ShowBossPanels();
}

void IGameModeSubStoryKillBossInTime::onMonsterDie(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    OnTaskComplete();
    StopCountDown();
}

// --- keep HP ---

platform::Routine IGameModeSubStoryKeepHp::BeforeRunProc(Progress onProgress) {
    _restTime.SetValue(COUNT_TIME);
    ShowCountDown();
    _targetValue = static_cast<std::int32_t>(Target());
    {
        auto* game = Game();
        Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
        BattleHudTargets::Current().InitPlayerTargetHp(_targetValue,
                                                       hero != nullptr ? hero->person() : nullptr);
    }
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
    StartCountDown();
    // Drops the watch of an earlier run first; otherwise each HP change would be checked twice.
    DropHpWatch();
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (hero == nullptr || hero->person() == nullptr)
        co_return;
    // The callback captures this, so the subscription must be dropped before the instance goes
    // away; Dispose does so.
    _subHp = hero->person()->ReactiveHp.Subscribe([this](float hp) { OnPlayerHpChange(hp); });
    _hasSubHp = true;
    hero->autoRestoreHp = false;
}

void IGameModeSubStoryKeepHp::OnPlayerHpChange(float newHp) {
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    const PersonAttribute* attr =
        hero != nullptr && hero->person() != nullptr ? hero->person()->PersonAttr() : nullptr;
    if (attr == nullptr || attr->MaxHp <= 0 || _isTaskResulted)
        return;
    // Strictly below the percentage fails. With MaxHp 2000 and a target of 30, 600 HP gives 30.0
    // and holds, while 599 gives 29.95 and fails. The guard above keeps MaxHp from being a zero
    // divisor.
    if (static_cast<double>(newHp) * 100.0 / attr->MaxHp < _targetValue) {
        OnTaskFail();
        Flint::FlintLog::Log(kHpTooLow);
        StopCountDown();
    }
}

// Reverses the ending inherited from SubStoryCountdown: here time running out is the success.
void IGameModeSubStoryKeepHp::OnCountDownEnd() {
    OnTaskComplete();  // the hero has survived
}

// _hasSubHp tells whether _subHp holds a subscription, so calling this twice or before any run
// does nothing more.
void IGameModeSubStoryKeepHp::DropHpWatch() {
    if (_hasSubHp)
        _subHp.Dispose();
    _hasSubHp = false;
}

void IGameModeSubStoryKeepHp::Reset() {
    IGameModeProSubStory::Reset();
    // A hand-over from one keep-HP task to the next ends with this Reset while the instance is
    // already the new task's process: its fresh HP watch stays.
    if (!IsCurrent())
        DropHpWatch();
}

void IGameModeSubStoryKeepHp::Dispose() {
    IGameModeProSubStory::Dispose();
    _restTime.SetValue(0);
    // Unlike Reset, this drops the watch even when the instance is the current process.
    DropHpWatch();
    _targetValue = 0;
    StopCountDown();
}

// --- get item ---

IGameModeSubStoryGetItem::IGameModeSubStoryGetItem()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

// A reply still on its way holds its own reference to the _alive flag. Clearing the flag makes
// that callback return before it touches the destroyed object.
IGameModeSubStoryGetItem::~IGameModeSubStoryGetItem() {
    *_alive = false;
    _sub->Dispose();
}

platform::Routine IGameModeSubStoryGetItem::BeforeRunProc(Progress onProgress) {
    _getCount = 0;
    if (const auto* task = ActiveTask()) {
        // The first progress shown comes from the items the user already holds; later updates use
        // the count given by the reply.
        const auto held = UserData::Instance().GetItemCount(task->item());
        Publish(held, task->count(),
                UI::TranslationManager::FormatById(kItemText, held, task->count(),
                                                   ItemName(task->item())));
    }
    // Clear empties the container but leaves it usable, whereas after Dispose anything added would
    // be disposed at once. Emptying it first keeps a repeated run from subscribing twice.
    _sub->Clear();
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(*_sub);
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
}

// Each cleared group sends a new request while this mode is the current one. The count arrives
// later through OnReply, and a false result from Ask means nobody took the request.
void IGameModeSubStoryGetItem::OnKillAllMonster() {
    auto* game = Game();
    if (game == nullptr || game->CurrentMode() != GameMode::SubStoryGetItem)
        return;
    const bool asked =
        BattleAnswers::Ask(BranchItemFound{[this, alive = _alive](std::int64_t count) {
            if (*alive)
                OnReply(count);
        }});
    if (!asked)
        Flint::FlintLog::LogError("no plot manager: the branch item is not asked for");
}

// The reply's count replaces the old one instead of being added to it. Zero or less publishes
// nothing and leaves the shown progress as it was.
void IGameModeSubStoryGetItem::OnReply(std::int64_t lastCount) {
    _getCount = lastCount;
    if (_getCount > 0)
        CheckFinished();
}

void IGameModeSubStoryGetItem::CheckFinished() {
    if (_isTaskResulted)
        return;
    const auto* task = ActiveTask();
    if (task == nullptr)
        return;
    Publish(_getCount, task->count(),
            UI::TranslationManager::FormatById(kItemText, _getCount, task->count(),
                                               ItemName(task->item())));
    // With a task count of 5, a reply of 4 only updates the text, while 5 or more also completes
    // the task.
    if (_getCount >= task->count())
        OnTaskComplete();
}

// Clears the result flag itself instead of calling the shared Reset. The subscription stays when
// this instance is already the next task's process, for the reason given in the keep-HP Reset.
void IGameModeSubStoryGetItem::Reset() {
    _isTaskResulted = false;
    if (!IsCurrent())
        _sub->Clear();
}

void IGameModeSubStoryGetItem::Dispose() {
    IGameModeProSubStory::Dispose();
    _sub->Clear();
}

// --- multi-kills ---

IGameModeSubStoryTripleKill::IGameModeSubStoryTripleKill()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

IGameModeSubStoryTripleKill::~IGameModeSubStoryTripleKill() {
    _sub->Dispose();
}

// The word for the multi-kill size, put into the progress text as its third value.
std::string IGameModeSubStoryTripleKill::KillCountStr() const {
    return UI::TranslationManager::GetTransResultById(kTripleWord);
}

std::string IGameModeSubStoryQuadrupleKill::KillCountStr() const {
    return UI::TranslationManager::GetTransResultById(kQuadrupleWord);
}

platform::Routine IGameModeSubStoryTripleKill::BeforeRunProc(Progress onProgress) {
    _tripleKillCount = 0;
    const auto target = Target();
    Publish(0, target,
            UI::TranslationManager::FormatById(kMultiKillText, 0, target, KillCountStr()));
    // Subscribed before the shared process is awaited, so multi-kills during that process already
    // count.
    _sub->Clear();
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamKillCount>()
        .Subscribe([this](const MessageParamKillCount& msg) { ShowKillCountEffect(msg); })
        .AddTo(*_sub);
    co_await IGameModeProSubStory::BeforeRunProc(std::move(onProgress));
}

// Takes only messages owned by the controlled player that reach KillCount(). With a threshold of
// 3, a message with count 2 is dropped, and messages with 3 and 5 add one each.
void IGameModeSubStoryTripleKill::ShowKillCountEffect(const MessageParamKillCount& msg) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(msg.owner) || _isTaskResulted ||
        msg.count < KillCount())
        return;
    ++_tripleKillCount;  // one per skill use however many it killed
    const auto target = Target();
    Publish(_tripleKillCount, target,
            UI::TranslationManager::FormatById(kMultiKillText, _tripleKillCount, target,
                                               KillCountStr()));
    if (_tripleKillCount >= target)
        OnTaskComplete();
}

// The tally is not touched here; BeforeRunProc sets it to 0 for the next run.
void IGameModeSubStoryTripleKill::Reset() {
    IGameModeProSubStory::Reset();
    if (!IsCurrent())
        _sub->Clear();
}

void IGameModeSubStoryTripleKill::Dispose() {
    IGameModeProSubStory::Dispose();
    _sub->Clear();
}

}  // namespace Orvex::Data
