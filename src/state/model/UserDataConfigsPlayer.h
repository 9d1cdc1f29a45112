// What the config extensions read of the signed-in player, served from UserData::Instance().
#pragma once

#include "data/core/ConfigsExtensionsPlayer.h"

namespace Orvex::Data {

class UserDataConfigsPlayer final : public Config::ConfigsExtensionsPlayer {
public:
    const ICharacterData& Character() const override;
    std::vector<HeroTask> HeroTasks() const override;
    platform::DateTime RegisterTime() const override;
    std::optional<PointTask> GetPointTask(std::uint32_t id) const override;
    std::vector<std::uint32_t> GodWordLevels() const override;
    // The tower state arrives with the tower character; until then none.
    std::optional<std::uint32_t> TowerBestFloor() const override { return std::nullopt; }
    std::vector<Buff> AllBuffs() const override;

    // Installs one shared instance with ConfigsExtensions::SetPlayer.
    static void Install();
};

}  // namespace Orvex::Data
