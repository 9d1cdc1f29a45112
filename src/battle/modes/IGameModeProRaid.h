// The group raid's process: the player's hero fights beside up to three raid members built from
// their records, all with the raid rules (first supporter only, no own healing, no global ratios).
// One hero is the captain, the others follow it; the captain is chosen again after each death.
// Every boss death and every cleared room heal the team by a quarter of full HP over 1.5 s; a
// resumed raid starts the heroes from the room's last record; a boss's entrance holds the player
// still 3.5 s; the death of the last hero loses. The raid manager wins the raid (the generator
// reports the bosses to it). The solo, resource and simulated raids derive from it.
#pragma once

#include <memory>
#include <vector>

#include "battle/modes/IGameModePro.h"

namespace platform {
class Transform;
}
namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class IRaidFinish;
class RaidManager;
class UserData;

class IGameModeProRaid : public IGameModePro {
public:
    static inline float HP_ADD_RATION_FOR_RAID = 0;
    static inline float ATTACK_ADD_RATION_FOR_RAID = 0;
    static constexpr int MAX_FRIEND_COUNT = 3;
    static constexpr float RESTORE_HP_RADIO = 0.25f;
    static constexpr float HEAL_SECONDS = 1.5f;
    static constexpr float BOSS_ENTRANCE_SECONDS = 3.5f;
    static constexpr float START_DELAY = 1.5f;

    IGameModeProRaid();
    ~IGameModeProRaid() override;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    // A boss's death heals the team.
    void onMonsterDie(Monster& monster) final;
    void Dispose() final;

    // No monster left after a kill-all: the team is healed.
    void OnKillAllMonster();
    // The player's hero locked for the boss's entrance.
    static platform::Routine WaitBossAnim();
    // A quarter of full HP, truncated, plus `hp` (capped at MaxHp).
    static void SetInitHp(Player& player, float hp);
    void FindCaptain();
    // The captain of `pool` (living members, then the player's hero): artifact tiers {3, 6},
    // {1, 2, 5}, {4, 1000}; several: the player's hero, else the highest combat power, the earlier
    // on a tie; none: the player's hero (logged).
    static Player* ChooseCaptain(const std::vector<Player*>& pool, Player* controll);
    static void MakeCaptain(const std::vector<Player*>& all, Player* captain);
    static void RestoreHp();

protected:
    // The raid rules on one hero; `allSupporters` brings the three supporters instead of the first.
    static void ApplyRaidSettings(Player& hero, bool allSupporters);
    // The kill-all heal and the boss entrance, into the subscriptions (cleared first).
    void SubscribeTeamEvents();
    // 1.5 s, then every hero runs and the raid start goes to analytics.
    static platform::Routine WaitAndRun();
    platform::rx::CompositeDisposable& Sub() { return *_sub; }
    // A lost raid: the boss untouchable 2 s and `finish`'s lost finish on the shared runner.
    static void LoseRaid(IRaidFinish* finish);

private:
    static RaidManager* Raid();
    void SpawnMember(std::size_t index, const std::shared_ptr<UserData>& record,
                     const std::vector<platform::Transform*>& points);

    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
};

// The simulated raid: the group raid without the hidden monster pool (monsters load on first use).
class IGameModeProSimRaid final : public IGameModeProRaid {
public:
    platform::Routine preLoad(Progress onProgress) override;
};

}  // namespace Orvex::Data
