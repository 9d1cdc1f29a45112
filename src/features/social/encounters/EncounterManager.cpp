/*
 * Runs the meeting with another player as a small state machine: None until a player is fetched,
 * StandBy while it follows, Battle after an invitation, then None again. Init must come first, as
 * it sets up the subscriptions; the periodic timer and the floor changes both lead into one check,
 * which fetches a player or brings a sent-away one back. Time limits, Clear and a boss fight
 * during Battle share one ending. Callbacks hold the scheduler weakly, and a generation number
 * separates answers for the current battle from late ones.
 */
#include "features/social/encounters/EncounterManager.h"

#include <exception>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/actors/BattleMessages.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/social/EncounterTable.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/encounters/IEncounterBattle.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Timers.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data {
namespace {

constexpr auto kLog = Flint::FlintLogType::BattleManager;

// Null means that nobody was met and is passed over in silence, while a missing client is thrown
// and ends up as a log entry in StartEncounter.
platform::Task<std::shared_ptr<SimpleUserData>> FetchFromServer() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        throw std::runtime_error("no request client");
    const Message::EncounterMsg reply = co_await Encounters::GetEncounterAysnc(*rest);
    if (!reply.has_opponentdata())
        co_return nullptr;
    // The opponent is copied out of the reply, which is gone when this routine ends.
    co_return std::make_shared<SimpleUserData>(reply.opponentdata());
}

// The parameter is a reference to an array of exactly three ids, so a list of another length does
// not compile. The texts are looked up at the call, hence in the language set at that time.
std::vector<std::string> Texts(const std::int32_t (&ids)[3]) {
    std::vector<std::string> texts;
    for (std::int32_t id : ids)
        texts.push_back(UI::TranslationManager::GetTransResultById(id));
    return texts;
}

}  // namespace

// An empty fetch selects the server request. Nothing is subscribed here, because weak_from_this
// yields nothing until a shared_ptr owns the object. The start time is the Unix epoch, the base
// for the stored seconds of the last encounter.
EncounterManager::EncounterManager(std::shared_ptr<IEncounterBattle> battle, Fetch fetch)
    : _battle(std::move(battle)),
      _fetch(fetch ? std::move(fetch) : Fetch(&FetchFromServer)),
      _startTime(Flint::FlintExtensions::unixBaseTime()) {}

EncounterManager::~EncounterManager() {
    _sub.Dispose();
    StopRoutines();
}

void EncounterManager::Init() {
    DIALOG_APPEAR = Texts(DialogAppearTexts);
    DIALOG_BALLTE = Texts(DialogBattleTexts);
    _encountState = EncounterState::None;
    EncounterData_ = nullptr;
    _isStartInterval = false;
    // Clear drops the old subscriptions but leaves the container usable, unlike the destructor's
    // Dispose; without it a second Init would double the checks.
    _sub.Clear();
    ++_generation;
    const auto unlocked = [] {
        return Config::SystemUnlockConfigTable::IsSystemUnlocked(
            UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::Encounter);
    };
    std::weak_ptr<EncounterManager> self = weak_from_this();
    if (unlocked()) {
        SubscribeFloor();
        // Already unlocked: the interval starts at once rather than waiting for the background
        // flag's next fall, which may never come during this battle.
        OnChangeRunBackground(false);
        _sub.Add(_battle->RunBackGround().Skip(1).Subscribe([self](bool isRunBack) {
            if (auto me = self.lock())
                me->OnChangeRunBackground(isRunBack);
        }));
        return;
    }
    // While the system is locked, only the unlock value is watched. The first value that unlocks
    // the encounter starts the floor watch and the interval; the flag keeps later changes of the
    // value from adding them again.
    _sub.Add(UserData::Instance().SystemUnlock()->Subscribe([self, unlocked](std::int64_t) {
        auto me = self.lock();
        if (!me || me->_isStartInterval || !unlocked())
            return;
        me->_isStartInterval = true;
        me->SubscribeFloor();
        me->StartInterval();
    }));
}

void EncounterManager::SubscribeFloor() {
    std::weak_ptr<EncounterManager> self = weak_from_this();
    // A reactive property hands its current value to a new subscriber; Skip(1) drops that one, so
    // only real floor changes lead to a check.
    _sub.Add(_battle->ShowCurrentFloor().Skip(1).Subscribe([self](std::int32_t floor) {
        if (auto me = self.lock())
            me->OnCurrentFloorChange(floor);
    }));
}

// Does not look at _isStartInterval itself: callers test and set the flag first, since a second
// call would add a second timer. The timer is owned through _sub, so a strong capture would keep
// the scheduler alive in a cycle.
void EncounterManager::StartInterval() {
    std::weak_ptr<EncounterManager> self = weak_from_this();
    _sub.Add(platform::rx::Interval(CheckSeconds).Subscribe([self](std::int64_t tick) {
        if (auto me = self.lock())
            me->CheckEncountTrig(tick);
    }));
}

void EncounterManager::OnChangeRunBackground(bool isRunBack) {
    if (isRunBack || _isStartInterval)
        return;
    _isStartInterval = true;
    StartInterval();
}

// The floor number does not matter; a change only brings the next check forward.
void EncounterManager::OnCurrentFloorChange(std::int32_t) {
    CheckEncountTrig(0);
}

void EncounterManager::Clear() {
    OnEncouterEnd();
    _sub.Clear();
    _isStartInterval = false;
    // A request under way finds the state None, just as it was when it was sent, so only the
    // raised number tells its answer that the battle is over.
    ++_generation;
}

std::int32_t EncounterManager::GetTimeIntervalMin() const {
    const auto& config = Config::EncounterTable::Instance()->GetEncounterConfig();
    const std::int32_t count = LocalData::Instance().DailyEncounterCount();
    // The negative case is tested first because the cast would turn -1 into 4294967295 and pick
    // the wrong interval. With worthtimes at 3, for example, counts 0 to 2 give pass1 and count 3
    // gives pass2.
    const bool below = count < 0 || static_cast<std::uint32_t>(count) < config.worthtimes();
    return below ? config.pass1() : config.pass2();
}

bool EncounterManager::IsGuideFloor() const {
    return _battle->IsGuideFloor();
}

void EncounterManager::CheckEncountTrig(std::int64_t) {
    // These conditions hold back bringing a player back as well as meeting a new one; a check
    // skipped here is simply made up for by a later one.
    if (!_battle->HudExists() || IsGuideFloor() || _battle->BossExists() ||
        _battle->IsInNextFloor())
        return;
    switch (_encountState) {
        case EncounterState::None: {
            auto& local = LocalData::Instance();
            const platform::DateTime last = _startTime.AddSeconds(local.LastEncounterTime());
            const std::int32_t span = GetTimeIntervalMin();
            const platform::DateTime now = Flint::ClientTime::Now();
            // The interval counts in minutes and its end is included: with a span of 10 and a last
            // encounter at 12:00:00, a check at 12:09:55 returns and one at 12:10:00 goes on.
            if ((now - last).TotalMinutes() < span)
                return;
            Flint::FlintLog::Log(
                "CheckEncountTrig:time=" + now.ToString() + ",lastEncountTime=" + last.ToString() +
                    ",span=" + std::to_string(span) + ",,LocalData.Instance.LastEncounterTime=" +
                    std::to_string(local.LastEncounterTime()),
                kLog);
            StartEncounter();
            // The time is stored without waiting for the reply. The state stays None until then,
            // so otherwise the next check would send another request. An empty or failed reply
            // therefore uses up the interval too.
            local.SetLastEncounterTime(Flint::FlintExtensions::toUnixtimestamp(now));
            local.Save();
            return;
        }
        case EncounterState::StandBy:
            // The data is kept but the character is gone, as after a boss fight sent it away. It
            // returns with a new greeting, without a fetch, without raising the day's count and
            // without restarting the idle limit.
            if (EncounterData_ != nullptr && !_battle->HasEncounterPlayer()) {
                Appear(DIALOG_APPEAR, AppearDialogTime);
                SpawnEncounter(*EncounterData_);
            }
            return;
        case EncounterState::Battle:
            return;
    }
}

platform::Task<void> EncounterManager::StartEncounter() {
    // The weak handle and the generation are taken before the wait, because the object may be gone
    // afterwards; from then on members are reached only through the locked pointer.
    std::weak_ptr<EncounterManager> self = weak_from_this();
    const std::uint64_t generation = _generation;
    try {
        std::shared_ptr<SimpleUserData> summary = co_await _fetch();
        auto me = self.lock();
        // A reply after Clear or a new Init belongs to a battle that is gone.
        if (!me || me->_generation != generation || me->_encountState != EncounterState::None)
            co_return;
        // No opponent, or the user's own record, leaves the state at None and the day's count
        // unchanged.
        if (summary == nullptr || summary->id() == UserData::Instance().ID()->Value())
            co_return;
        me->EncounterData_ = summary;
        me->_encountState = EncounterState::StandBy;
        // Each appearance counts toward the day's count that picks the longer interval.
        auto& local = LocalData::Instance();
        local.SetDailyEncounterCount(local.DailyEncounterCount() + 1);
        local.Save();
        me->Appear(DIALOG_APPEAR, AppearDialogTime);
        me->SpawnEncounter(*summary);
        me->_idleCor = me->AutoFinishIdle();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("StartEncounter err=") + e.what());
    }
}

void EncounterManager::SpawnEncounter(const SimpleUserData& encounterData) {
    std::weak_ptr<EncounterManager> self = weak_from_this();
    // The hook may outlive the scheduler; in that case the damage passes through unchanged.
    _battle->SpawnEncounter(encounterData, [self](float damage, Person* target) {
        auto me = self.lock();
        return me ? me->OnChangeDamage(damage, target) : damage;
    });
}

void EncounterManager::Appear(const std::vector<std::string>& dialogs, float dialogTime) const {
    MessageParamEncounterAppear message;
    message.IsAppear = true;
    message.DialogTime = dialogTime;
    if (!dialogs.empty())
        message.Dialog =
            dialogs[platform::Random::Range(0, static_cast<std::int32_t>(dialogs.size()))];
    platform::rx::MessageBroker::Default().Publish(message);
}

bool EncounterManager::CanInvite() const {
    // StandBy alone is not enough, since the character is absent while a boss has sent it away.
    return _encountState == EncounterState::StandBy && _battle->HasEncounterPlayer() &&
           !_battle->IsInNextFloor() && !_battle->BossExists();
}

void EncounterManager::StartFight() {
    // Tested again here, because a boss or a floor change may have come since the invitation was
    // offered.
    if (!CanInvite())
        return;
    _encountState = EncounterState::Battle;
    // The idle limit has to go, or it would end the fight: an invitation after 290 s would leave
    // only 10 s of it.
    _idleCor.Dispose();
    _idleCor = {};
    Appear(DIALOG_BALLTE, BattleDialogTime);
    _battle->StartFight();
    _battleCor = AutoFinishBattle();
}

float EncounterManager::OnChangeDamage(float damage, Person* target) const {
    // Damage to the floor boss becomes zero: 120 aimed at the boss turns into 0, while 120 aimed
    // at another target stays 120.
    return _battle->BossExists() && _battle->IsBoss(target) ? 0.0f : damage;
}

void EncounterManager::OnFigthWithBoss() {
    switch (_encountState) {
        case EncounterState::StandBy:
            // State, data and idle limit are kept on purpose, unlike in OnEncouterEnd; that lets a
            // later check bring the same player back once the boss is gone.
            platform::rx::MessageBroker::Default().Publish(MessageParamEncounterAppear{});
            DelayDestroyEncounter();
            _battle->HideTag();
            return;
        case EncounterState::Battle:
            OnEncouterEnd();
            return;
        case EncounterState::None:
            return;
    }
}

// Also reached through Clear with no encounter running; the message is then still published, but
// the removal finds no character and returns.
void EncounterManager::OnEncouterEnd() {
    Flint::FlintLog::Log("OnEncouterEnd", kLog);
    platform::rx::MessageBroker::Default().Publish(MessageParamEncounterAppear{});
    _battle->HideTag();
    // The character walks off and goes even after Clear.
    DelayDestroyEncounter();
    _encountState = EncounterState::None;
    EncounterData_ = nullptr;
    StopRoutines();
}

void EncounterManager::StopRoutines() {
    _idleCor.Dispose();
    _battleCor.Dispose();
    _idleCor = {};
    _battleCor = {};
}

platform::rx::Disposable EncounterManager::AutoFinishIdle() {
    std::weak_ptr<EncounterManager> self = weak_from_this();
    return platform::rx::Timer(MAX_APPEAR_TIME).Subscribe([self](std::int64_t) {
        if (auto me = self.lock()) {
            // This timer has already fired, so its handle is let go before the ending calls
            // StopRoutines, which would otherwise dispose it from inside its own callback.
            me->_idleCor = {};
            me->OnEncouterEnd();
        }
    });
}

platform::rx::Disposable EncounterManager::AutoFinishBattle() {
    std::weak_ptr<EncounterManager> self = weak_from_this();
    return platform::rx::Timer(MAX_FIGHT_TIME).Subscribe([self](std::int64_t) {
        if (auto me = self.lock()) {
            me->_battleCor = {};
            me->OnEncouterEnd();
        }
    });
}

void EncounterManager::DelayDestroyEncounter() {
    // Without a character there is nothing to walk off, and no timer is started.
    if (!_battle->HasEncounterPlayer())
        return;
    _battle->WalkOff();
    std::weak_ptr<IEncounterBattle> battle = _battle;
    _destroys.Add(platform::rx::Timer(DestroyDelay).Subscribe([battle](std::int64_t) {
        auto live = battle.lock();
        // Asked again after the delay, because the character may have been removed meanwhile, for
        // instance by an earlier removal still under way when this one began.
        if (live && live->HasEncounterPlayer())
            live->DestroyEncounter();
    }));
}

}  // namespace Orvex::Data
