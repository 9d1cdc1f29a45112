// What the hunter wave's process (IGameModeProHunter) takes from the battle manager when the wave
// has spawned: the title, the hunt type and the difficulty row; it starts its countdown and display.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Config {
class HunterDifficultyConfig;
enum class BonusHunterType : std::int32_t;
}  // namespace Orvex::Config

namespace Orvex::Data {

class IHunterProcess {
public:
    virtual ~IHunterProcess() = default;
    virtual void OnStart(const std::string& title, Config::BonusHunterType type,
                         const Config::HunterDifficultyConfig& difficulty) = 0;
};

}  // namespace Orvex::Data
