// The main mode's process: the floor's pools before the hero exists, the first group and the hero,
// the level suppression, the lock of the third skill slot below floor 5, the level-up effect, the
// display of rewards flying from dead monsters to the hero (coins, orbs, one equipment box at a
// time; in the background only the waiting equipment and chests are taken), the multi-kill coins,
// and a dead hero's tips or guides, respawn and analytics. The interface slots postProc,
// BeforeRunProc, onPlayerDie and onMonsterDie call overridable ones that the main mode's
// subclasses replace; the other phases are this class's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/modes/IGameModePro.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
struct Vector3;
}  // namespace platform
namespace platform::rx {
class CompositeDisposable;
}
namespace Flint {
class LocalPrefabCache;
}

namespace Orvex::Data {

struct MessageParamKillCount;

class IGameModeProUlmarch : public IGameModePro {
public:
    static constexpr float RUN_DELAY = 1.5f;
    static constexpr std::int32_t LOCK_SKILL_INDEX = 2;
    static constexpr std::int32_t LOCK_SKILL_TEXT = 10099;
    static constexpr std::uint32_t UNLOCK_FLOOR = 5;

    IGameModeProUlmarch();
    ~IGameModeProUlmarch() override;

    platform::Routine preLoad(Progress onProgress) final;
    platform::Routine postProc(Progress onProgress, int currentFloor) final {
        return PostProc(std::move(onProgress), currentFloor);
    }
    platform::Routine lastProc(Progress onProgress) final;
    platform::Routine BeforeRunProc(Progress onProgress) final {
        return BeforeRun(std::move(onProgress));
    }
    void onPlayerDie(Player& player) final { OnPlayerDie(player); }
    void onMonsterDie(Monster& monster) final { OnMonsterDie(monster); }
    void Dispose() final;

    // The fly-object caches destroyed and built again (after the battle's pools were emptied).
    platform::Routine ReloadFlyObjects();
    void PreLoadFlyObjects();
    void DestroyFlyObjects();

    // The failure tips' mask: bit 0 below the floor's recommended point, bit (hint id - 1) mod 32
    // for each failure hint of the floor boss's skills.
    static std::uint32_t CalcTipInedx();

    // What took off since construction, and how much of it has landed (display only; the counts a
    // replay or a check reads).
    struct Flown {
        int coins = 0, orbs = 0, boxes = 0, landed = 0;
    };
    Flown Flights() const {
        Flown flown = _flown;
        flown.landed = *_arrivals;
        return flown;
    }

    // Registers the main mode's classes and resources.
    static void Register();

protected:
    virtual platform::Routine PostProc(Progress onProgress, int currentFloor);
    virtual platform::Routine BeforeRun(Progress onProgress);
    virtual void OnPlayerDie(Player& player);
    virtual void OnMonsterDie(Monster& monster);

    std::unique_ptr<platform::rx::CompositeDisposable> _sub;

private:
    void InitLevelSuppress();
    void CheckAndLockSkill();
    void OnLevelChange(std::uint32_t level);
    void ShowKillCountEffect(const MessageParamKillCount& msg);
    // Flies `count` objects of the cache from `from` into the hero (with the longest wait first when
    // `maxWait`); each goes back to the cache and calls `landed` on arrival. One without a flight
    // component, or with no hero to fly to, lands at once.
    void Fly(Flint::LocalPrefabCache* cache, int count, const platform::Vector3& from, bool maxWait,
             const std::function<void()>& landed, int& flown);
    static platform::Routine PlaySkillUnlockEffect();
    static platform::Routine PopFailTipMenu();

    platform::WeakRef<Flint::LocalPrefabCache> _expCache;
    platform::WeakRef<Flint::LocalPrefabCache> _boxCache;
    static platform::WeakRef<Flint::LocalPrefabCache>& CoinCache();
    static platform::WeakRef<Flint::LocalPrefabCache>& ExpBottleCache();
    Flown _flown;
    std::shared_ptr<int> _arrivals = std::make_shared<int>(0);  // outlives a flight's process
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _isFlyingBox = false;
    bool _isFlyingBlessBox = false;
    // The number of flying coins and orbs and their flights' looks: display only, seeded from the
    // battle's seed so the battle stream and a replay stay untouched.
    std::shared_ptr<platform::SystemRandom> _display;
};

}  // namespace Orvex::Data
