// EncounterManager: another player met beside the hero during the main battle. On every change of
// the shown floor and every 5 s it asks the server for a met player once the configured interval
// has passed, shows the player as an idle follower (StandBy) for at most 300 s of game time, and
// after an accepted invitation lets it fight along (Battle) for at most 300 s. A floor-boss fight
// sends a standing-by player away until the boss is gone and ends a fight at once. Everything it
// does to the battle goes through IEncounterBattle; everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/engine/Task.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Message {
class EncounterMsg;
}

namespace Orvex::Data {

class IEncounterBattle;
class Person;
class SimpleUserData;

class EncounterManager : public std::enable_shared_from_this<EncounterManager> {
public:
    enum class EncounterState : std::int32_t { None = 0, StandBy = 1, Battle = 2 };

    static constexpr float MAX_APPEAR_TIME = 300;
    static constexpr float MAX_FIGHT_TIME = 300;
    static constexpr double CheckSeconds = 5;
    static constexpr float DestroyDelay = 3;
    static constexpr float AppearDialogTime = 5;
    static constexpr float BattleDialogTime = 2;
    static constexpr std::int32_t DialogAppearTexts[] = {10064, 10065, 10066};
    static constexpr std::int32_t DialogBattleTexts[] = {10067, 10068, 10069};

    // The met player's summary fetched for a check; the default sends GetEncounterAysnc on the
    // request client and yields the reply's OpponentData (null without one).
    using Fetch = std::function<platform::Task<std::shared_ptr<SimpleUserData>>()>;

    explicit EncounterManager(std::shared_ptr<IEncounterBattle> battle, Fetch fetch = {});
    ~EncounterManager();
    EncounterManager(const EncounterManager&) = delete;
    EncounterManager& operator=(const EncounterManager&) = delete;

    void Init();
    void Clear();
    void OnFigthWithBoss();
    bool CanInvite() const;
    void StartFight();
    float OnChangeDamage(float damage, Person* target) const;

    EncounterState State() const { return _encountState; }
    const std::shared_ptr<SimpleUserData>& EncounterData() const { return EncounterData_; }
    IEncounterBattle& Battle() const { return *_battle; }

    // Rebuilt by every Init from the current language.
    static inline std::vector<std::string> DIALOG_APPEAR;
    static inline std::vector<std::string> DIALOG_BALLTE;

    // Internal steps, public for the battle's seams and the tests.
    void CheckEncountTrig(std::int64_t tick);
    void OnCurrentFloorChange(std::int32_t floor);
    void OnChangeRunBackground(bool isRunBack);
    std::int32_t GetTimeIntervalMin() const;
    bool IsGuideFloor() const;

private:
    platform::Task<void> StartEncounter();
    void SpawnEncounter(const SimpleUserData& encounterData);
    void OnEncouterEnd();
    void StartInterval();
    void SubscribeFloor();
    void Appear(const std::vector<std::string>& dialogs, float dialogTime) const;
    void StopRoutines();
    // The 300-second limits and the delayed removal are game-clock timers: they are started from
    // the checks' own timer, where a routine would never be resumed.
    platform::rx::Disposable AutoFinishIdle();
    platform::rx::Disposable AutoFinishBattle();
    void DelayDestroyEncounter();

    std::shared_ptr<IEncounterBattle> _battle;
    Fetch _fetch;
    platform::rx::CompositeDisposable _sub;
    EncounterState _encountState = EncounterState::None;
    platform::rx::Disposable _idleCor;
    platform::rx::Disposable _battleCor;
    // The removals under way; they outlive Clear.
    platform::rx::CompositeDisposable _destroys;
    bool _isStartInterval = false;
    std::shared_ptr<SimpleUserData> EncounterData_;
    platform::DateTime _startTime;
    // Raised by Init and Clear: a fetch answered after either is dropped.
    std::uint64_t _generation = 0;
};

}  // namespace Orvex::Data
