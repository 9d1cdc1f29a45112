// What the config extensions read of the signed-in player: the player model as a character view,
// its hero tasks, point tasks, god words and registration time, the tower state and the aggregated
// buffs. The player state store implements it over UserData, TowerUserData and BuffsManager and
// installs it with ConfigsExtensions::SetPlayer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class ConfigsExtensionsPlayer {
public:
    struct HeroTask {
        std::uint32_t TaskId = 0;  // entry id of the hero growth table
        std::int32_t Progress = 0;
    };
    struct PointTask {
        std::uint32_t Id = 0;  // activity-point task id
        std::int32_t Progress = 0;
    };
    struct Buff {
        std::uint32_t ID = 0;  // buff id
        float Value = 0.0f;
    };

    virtual ~ConfigsExtensionsPlayer() = default;

    // UserData.Instance as a character view (hero rank, slot upgrade levels, artifacts).
    virtual const Data::ICharacterData& Character() const = 0;
    // UserData.HeroTasks in collection order.
    virtual std::vector<HeroTask> HeroTasks() const = 0;
    // UserData.RegisterTime: when the character was created.
    virtual platform::DateTime RegisterTime() const = 0;
    // UserData.GetPointTask(id); nothing when the player has no record of the id.
    virtual std::optional<PointTask> GetPointTask(std::uint32_t id) const = 0;
    // The Level of each of UserData.GodWords, in collection order.
    virtual std::vector<std::uint32_t> GodWordLevels() const = 0;
    // TowerUserData.Instance's BestFloor; nothing while the tower state has not arrived.
    virtual std::optional<std::uint32_t> TowerBestFloor() const = 0;
    // BuffsManager.Instance.AllBuffs in list order.
    virtual std::vector<Buff> AllBuffs() const = 0;
};

}  // namespace Orvex::Config
