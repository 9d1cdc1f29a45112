// The hunter mode's settings table: one settings row (key 1) with vitality regeneration and maximum,
// the price of a point, the bonus of repeated successes and per hunt type its grades.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Hunter.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
class RandomSource;
}  // namespace Orvex::Data

namespace Orvex::Config {

class HunterTable final : public ConfigSingleton<HunterTable, Hunter> {
public:
    ORVEX_CONFIG_TABLE(HunterTable)
    static constexpr std::string_view kTableName = "Hunter";

    // Indexes the settings row's recover counts by item (low 32 bits of Num); no row 1, or an item
    // twice, fails.
    void Prepare() override;

    // The settings row (key 1).
    const Orvex::Config::HunterConfig& HunterConfig() const { return Contents().At(1u); }
    // The recover count of the item, 0 for one not listed.
    std::int32_t GetRecoverCountByItemId(std::uint32_t itemId) const;
    // ApMax plus the player's vitality expansions.
    std::int32_t GetMaxHP(const Data::ICharacterData& player) const;
    // One RewardId chosen uniformly (the first by stable order of NextDouble keys); empty throws.
    std::uint32_t GetExtraRewardId(Data::RandomSource& random) const;
    // Difficulty[Next(count)] of a hunt type's grades; empty throws a range error.
    static const HunterRaidDifficulty& RandomDifficulty(const HunterRaidInfo& raid,
                                                        Data::RandomSource& random);

private:
    std::unordered_map<std::uint32_t, std::int32_t> _cachedRecoverConfig;
};

}  // namespace Orvex::Config
