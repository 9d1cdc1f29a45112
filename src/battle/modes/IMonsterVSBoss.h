// The boss-fight mode's generator: the one boss the progress index and the player's level choose,
// at a spawn point, at ratios 1; it keeps the boss's monster and difficulty rows for the fight's
// report, and the boss's death (no other) wins the fight.
#pragma once

#include <memory>
#include <string>

#include "battle/modes/IBossFightGenerator.h"
#include "battle/modes/IMonsterManager.h"

namespace Orvex::Data {

class IMonsterVSBoss final : public IMonsterManager, public IBossFightGenerator {
public:
    IMonsterVSBoss();
    ~IMonsterVSBoss() override;

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return true; }
    void KillMonster(Monster& monster) override;
    void Start() override {}
    void Destroy() override {}

    const Config::OneMonsterProperty* BossProperty() const override { return _bossProperty.get(); }
    const Config::OneBossConfig_BossDifficultyConfig* BossDifficultyConfig() const override {
        return _bossDifficultyConfig.get();
    }

    // The resource of the boss the current progress index chooses ("Client/Monsters/<Animation>").
    static std::string BossResource();

private:
    std::unique_ptr<Config::OneMonsterProperty> _bossProperty;
    std::unique_ptr<Config::OneBossConfig_BossDifficultyConfig> _bossDifficultyConfig;
};

}  // namespace Orvex::Data
