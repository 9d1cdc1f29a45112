// The caps of the player's progress: from the system limit table when it is loaded (its values as
// they stand, 0 included), else from the highest entry of the feature's own table, and when that is
// not loaded either, from a fixed default. Nothing is cached: the fallbacks walk their table on
// every call. Main thread only.
#pragma once

#include <cstdint>

namespace Orvex::Config {

class SystemLimitManager {
public:
    // Defaults when neither the limit table nor the feature's table is loaded.
    static constexpr std::uint32_t DefaultMaxPlayerLevel = 4;
    static constexpr std::uint32_t DefaultMaxFloor = 0;
    static constexpr std::uint32_t DefaultMaxBuildingLevel = 1;
    static constexpr std::uint32_t DefaultMaxGodWordLevel = 1;
    static constexpr std::uint32_t DefaultMaxGemLevel = 1;
    static constexpr std::uint32_t DefaultMaxSupporterArtifactEquipLevel = 300;
    static constexpr std::uint32_t DefaultMaxMonsterFestivalId = 11;
    static constexpr std::uint32_t DefaultMaxGuildBossId = 15;
    static constexpr std::int32_t DefaultMaxTrialLevel = 1283;  // 5 x 256 + 3

    static std::uint32_t GetMaxPlayerLevel();
    static std::uint32_t GetMaxFloor();
    // OfflineFloorLimit when it is not 0, else GetMaxFloor().
    static std::uint32_t GetMaxOfflineFloor();
    // Building ids 2 smithy, 3 main castle, 4 tavern, 5 library, 6 vault; 1 for any other id.
    static std::uint32_t GetMaxBuildingLevel(std::uint32_t buildingId);
    // The highest skill (library, 5) or artifact (vault, 6) level that the building's level allows; 1
    // for any other building.
    static std::uint32_t GetMaxUpgradeLevelByBuildingLevel(std::uint32_t buildingId,
                                                           std::uint32_t buildingLevel);
    // The same for a building of the player (anything with ID() and GetLevel(), as IBuildingData).
    template <class Building>
    static std::uint32_t GetMaxUpgradeLevelByBuildingLevel(const Building& building) {
        return GetMaxUpgradeLevelByBuildingLevel(building.ID(), building.GetLevel());
    }
    static std::uint32_t GetMaxGodWordLevel();
    static std::uint32_t GetMaxGemLevel();
    static std::uint32_t GetMaxSupporterArtifactEquipLevel();
    // Boss fight ids below 1000 are the monster festival's.
    static std::uint32_t GetMaxMonsterFestivalId();
    static std::uint32_t GetMaxGuildBossId();
    // Asks the trial table first: 1283 whenever it is not loaded.
    static std::int32_t GetMaxTrialLevel();
};

}  // namespace Orvex::Config
