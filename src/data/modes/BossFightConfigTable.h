// The boss-fight table: per boss its description, unlock conditions and one difficulty group per
// promotion level; with the codes that name one fight ((id - 1) x 3 + difficulty) and one progress
// entry of a finish reply (id x 16 + won difficulties).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/BossFightConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
}  // namespace Orvex::Data

namespace Orvex::Config {

class BossFightConfigTable final : public ConfigSingleton<BossFightConfigTable, BossFightConfig> {
public:
    ORVEX_CONFIG_TABLE(BossFightConfigTable)
    using Difficulty = OneBossConfig::BossDifficultyConfig;
    using UnlockList =
        std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (UnlockId, UnlockData)

    // Prepares every row (id, unlock list, groups by Lv; an Lv twice in a row fails) and sums the
    // group sizes per level into the highest fightable difficulty index.
    void Prepare() override;

    // "没有Id为<id>的boss信息" for an id without a row.
    const OneBossConfig& GetBossConfigById(std::uint32_t id) const {
        return RowOrThrow(id, "没有Id为", "的boss信息");
    }
    // The summed group sizes at level minus 1; "没有等级为<level>时可打的怪兽信息" for a level no row has.
    std::int32_t GetMaxProgressByLevel(std::uint32_t level) const;

    std::uint32_t GetBossID(const OneBossConfig& row) const { return Cache(row).Id; }
    std::string GetBossDescription(const OneBossConfig& row) const {
        return GetTranslation(row.bossdescription());
    }
    const UnlockList& GetUnlockConditions(const OneBossConfig& row) const {
        return Cache(row).Unlocks;
    }
    // Whether every unlock condition of the row holds for the player (an empty list: at once).
    bool IsUnlocked(const OneBossConfig& row, const Data::IUnlockConditions& conditions,
                    const Data::ICharacterData& player) const;
    // Element diff of the group of exactly level: "Level{0}无法挑战boss{1}" without that level,
    // "没有难度为<diff> id为<id>的boss信息" past the group, a range error for a negative diff.
    const Difficulty& GetBossConfigByDifficulty(const OneBossConfig& row, std::uint32_t level,
                                                std::int32_t diff) const;

    static std::uint32_t GetBossId(const Difficulty& config) { return config.bossid(); }
    static std::vector<std::uint32_t> GetBossExtraSkill(const Difficulty& config) {
        return {config.bossextraskill().begin(), config.bossextraskill().end()};
    }

    // The fight code of the boss menu and the battle flow ("progress" of the requests).
    static std::uint32_t GetFightCode(std::uint32_t bossId, std::uint32_t difficulty) {
        return (bossId - 1) * 3 + difficulty;
    }
    static std::uint32_t BossIdOfCode(std::uint32_t code) { return code / 3 + 1; }
    static std::uint32_t DifficultyOfCode(std::uint32_t code) { return code % 3; }
    // A finish reply's Progress: the boss id above 4 bits of won difficulties.
    static std::int32_t GetProgressCode(std::uint32_t bossId, std::int32_t value) {
        return static_cast<std::int32_t>(bossId * 16u + (static_cast<std::uint32_t>(value) & 0xFu));
    }
    static std::uint32_t ProgressStage(std::int32_t progress) {
        return static_cast<std::uint32_t>(progress >> 4);
    }
    static std::int32_t ProgressValue(std::int32_t progress) { return progress & 0xF; }

private:
    struct RowCache {
        std::uint32_t Id = 0;
        UnlockList Unlocks;
        std::unordered_map<std::uint32_t, std::vector<const Difficulty*>> ByLevel;
    };
    const RowCache& Cache(const OneBossConfig& row) const;

    std::unordered_map<const OneBossConfig*, RowCache> _rows;
    std::unordered_map<std::uint32_t, std::int32_t> _cachedMaxProgress;
};

}  // namespace Orvex::Config
