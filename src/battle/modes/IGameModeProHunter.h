// The hunt inside the main battle: the process that replaces the main one while a pack of elite
// goblins is hunted against the clock (a Rogue pack escapes, a Bandit pack enrages at every kill),
// and the generator that spawns the pack once. The clock starts when the hero first attacks; the
// first of a win, an escape, the hero's death or the time-out finishes the hunt, reports its ratio
// and gives the battle back to the main pair.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Configs/BonusHunter.pb.h"
#include "data/modes/BonusHunterType.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/modes/IHunterProcess.h"
#include "battle/modes/IMonsterManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class IGameModeProHunter final : public IGameModeProUlmarch, public IHunterProcess {
public:
    static constexpr float ATTACK_ADD = 1.3f;

    IGameModeProHunter();
    ~IGameModeProHunter() override;

    void OnStart(const std::string& title, Config::BonusHunterType type,
                 const Config::HunterDifficultyConfig& cfg) override;

    // 0.5 when every elite was killed, plus 0.5 x the share of the time left while the hero lives.
    static float ResultRatio(bool allKilled, bool heroAlive, std::int32_t timeLeft,
                             std::int32_t timeLimit);

    // The HUD's values (seconds left, reward counter, tip line), made once with the process.
    const platform::rx::ReactiveProperty<std::int32_t>& TimeLeft() const { return *_timeLeft; }
    const platform::rx::ReactiveProperty<std::string>& Tips() const { return *_tips; }
    std::int32_t KillCount() const { return _killCount; }
    bool Finished() const { return _finished; }

    // The generator could not place the pack: the hunt ends without a report.
    void AbortUnspawned();

protected:
    void OnPlayerDie(Player& player) override;
    void OnMonsterDie(Monster& monster) override;

private:
    platform::Routine Countdown();
    void Finish(bool heroDied, bool success);
    static platform::Routine FinishRoutine(bool heroDied, bool success, float ratio);
    static std::string Text(std::int32_t id);

    Config::BonusHunterType _type{};
    Config::HunterDifficultyConfig _cfg;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> _timeLeft;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> _itemCount;
    std::shared_ptr<platform::rx::ReactiveProperty<std::string>> _tips;
    bool _finished = true;
    bool _allKilled = false;
    std::int32_t _killCount = 0;
    platform::Coroutine _countdown;
    platform::Coroutine _readyToRun;
    std::unique_ptr<platform::rx::CompositeDisposable> _bag;
};

class IMonsterHunter final : public IMonsterManager {
public:
    // The pack of the hunt's difficulty row once; false (logged) without a spawn point or a
    // second time. A pack that cannot spawn ends the hunt.
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return false; }
    // Hides the elite bar of a dead goblin.
    void KillMonster(Monster& monster) override;
    void Start() override {}
    void Destroy() override {}

private:
    bool Spawn(Room* room, platform::Transform* spawnTrans, int currentFloor);
    bool _spawned = false;
};

}  // namespace Orvex::Data
