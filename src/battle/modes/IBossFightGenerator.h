// What the boss-fight mode's generator tells the finish of its battle: the boss's monster row and
// its difficulty row, both null before a boss is chosen.
#pragma once

namespace Orvex::Config {
class OneMonsterProperty;
class OneBossConfig_BossDifficultyConfig;
}  // namespace Orvex::Config

namespace Orvex::Data {

class IBossFightGenerator {
public:
    virtual ~IBossFightGenerator() = default;
    virtual const Config::OneMonsterProperty* BossProperty() const = 0;
    virtual const Config::OneBossConfig_BossDifficultyConfig* BossDifficultyConfig() const = 0;
};

}  // namespace Orvex::Data
