// The tables that the caps fall back to when the system limit table is absent, for the tables of
// areas that are not part of the build yet (stages, boss fights and trials; god-word limits;
// buildings; guild bosses). The area that owns a table installs its
// slot at start-up; each slot answers nothing while its table is not loaded, and an empty slot (its
// area not built) counts as a table not loaded. Only TrialMaxFloor, installed with TrialKeys, fails
// with std::logic_error when missing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Orvex::Config {

class SystemLimitSources {
public:
    using Values =
        std::optional<std::vector<std::uint32_t>>;  // in table order; nothing: not loaded

    // The keys of the stage table Stage (floors).
    static inline std::function<Values()> StageKeys;
    // The levels (OneLevelBuilding.Level) of the building's rows in the building table Building:
    // nothing when the table is not loaded, an inner nothing when it does not hold the building.
    static inline std::function<std::optional<Values>(std::uint32_t buildingId)> BuildingLevels;
    // The keys of the god word limit table GodWordsLimit.
    static inline std::function<Values()> GodWordsLimitKeys;
    // The keys of the boss fight table BossFightConfig.
    static inline std::function<Values()> BossFightKeys;
    // The keys of the guild boss table GuildBoss.
    static inline std::function<Values()> GuildBossKeys;
    // The keys of the trial table TrialConfig, and TrialConfig.GetMaxFloor(id) (id x 256 plus the
    // trial's number of levels; the table's own error for an id it lacks).
    static inline std::function<Values()> TrialKeys;
    static inline std::function<std::int32_t(std::uint32_t id)> TrialMaxFloor;
};

}  // namespace Orvex::Config
