// The two scripted tutorial battles before the main mode. Each scene's controller runs the story,
// the waves and the end; these pairs load what the scene needs, place the tutorial boss (which
// cannot fall below 1 HP), show its HP bar and keep the hero alive. The controllers reach them
// through TutorialSceneSeams; without one a stand-in ends the first tutorial when its boss reaches
// the low-HP guard and the second right after its start.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "framework/PoolRes.h"

namespace Orvex::Data {

class Monster;

struct TutorialSceneSeams {
    // FirstLoginTutorial.BossDragon and FirstLoginTutorial2.BossDragon: the boss the scene holds.
    std::function<Monster*()> BossDragon;
    std::function<Monster*()> BossDragon2;
    // FirstLoginTutorial2's spawners port1 and port2: their boss-fight configurations (0: none).
    std::function<std::array<std::uint32_t, 2>()> SpawnerConfigs;
    // Builds the scripted content of a tutorial map once the map is loaded (before the modes read
    // the seams above); false when the map has none or it failed to load (logged).
    std::function<bool(const std::string& map)> BuildScene;
    // Whether the map's scripted content loads (a map whose content is broken counts as missing).
    std::function<bool(std::string_view map)> SceneReady;
    // Whether a tutorial's script runs the battle.
    std::function<bool()> ScriptRunning;

    static TutorialSceneSeams& Current();
    static void Reset();
};

class IGameModeProTutorial : public IGameModePro {
public:
    static constexpr std::uint32_t BOSS_FIGHT_ID = 1000;
    static constexpr std::uint32_t SMALL_MONSTER_ID = 1001;
    static constexpr std::int32_t kBossGuardHp = 200000;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster&) override {}
    void Dispose() override {}

    // The hidden pool's entries of the bosses of these configurations at the hero rank and
    // difficulty 0: one per distinct resource, ids of 0 skipped.
    static std::vector<Flint::PoolRes> BossPool(const std::vector<std::uint32_t>& configs);
    static void RegisterResources();
};

class IGameModeProTutorial2 final : public IGameModeProTutorial {
public:
    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
};

class IMonsterTutorial : public IMonsterManager {
public:
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return true; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    void Destroy() override {}

protected:
    // The scene's boss, or the stand-in's at the spawn point.
    virtual Monster* SceneBoss(platform::Transform* spawnTrans, const std::string& resource);
};

// The second tutorial's generator takes the second scene's boss.
class IMonsterTutorial2 final : public IMonsterTutorial {
protected:
    Monster* SceneBoss(platform::Transform* spawnTrans, const std::string& resource) override;
};

}  // namespace Orvex::Data
