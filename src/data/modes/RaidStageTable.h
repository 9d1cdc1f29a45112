// The raid series tables (group raids TeamWork, solo raids TeamWorkSolo): a series id to its map,
// name and difficulty rows, three per promotion level from 2 up. A raid code packs series id << 16,
// promotion level << 8 and difficulty, added in wrapping 32-bit arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Configs/MapStyleConfig.pb.h"
#include "Configs/TeamWork.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
class SimpleUserData;
}  // namespace Orvex::Data

namespace Orvex::Config {

// The operations both raid tables share; T is the table class, Msg its schema.
template <class T, class Msg>
class RaidStageTable : public ConfigSingleton<T, Msg> {
public:
    // Per series its id, per difficulty row its index, series and GroupId index of its waves; a
    // GroupId twice in one wave list fails.
    void Prepare() override;

    // "没有ID为<id>的配置" for a series without a row.
    const OneRaidStageConfig& GetRaidStageConfig(std::uint32_t seriesId) const {
        return this->RowOrThrow(seriesId, "没有ID为", "的配置");
    }
    static std::int32_t GetCode(std::uint32_t seriesId, std::uint32_t level,
                                std::int32_t difficulty) {
        return static_cast<std::int32_t>(level * 256u + seriesId * 65536u +
                                         static_cast<std::uint32_t>(difficulty));
    }
    static std::uint32_t ParseMapId(std::int32_t code) {
        return static_cast<std::uint32_t>(code >> 16);
    }
    static std::int32_t ParseIndex(std::int32_t code) {
        return 3 * ((code >> 8) & 0xFF) + (code & 0xFF) - 6;
    }
    const OneRaidStageConfig& GetRaidStageConfigByCode(std::int32_t code) const {
        return GetRaidStageConfig(ParseMapId(code));
    }
    const DifficultyConfig& GetDifficultyConfigByCode(std::int32_t code) const {
        return GetMonsterConfigByDifficulty(GetRaidStageConfigByCode(code), ParseIndex(code));
    }

    std::uint32_t SeriesId(const OneRaidStageConfig& row) const;
    // A copy of the row's map style (the map style table's error for a style it lacks).
    static OneMapStyleConfig GetScene(const OneRaidStageConfig& row);
    // MapName and Description through the group table's translation hook, for both tables.
    static std::string GetName(const OneRaidStageConfig& row);
    static std::string GetDescription(const OneRaidStageConfig& row);
    // Degree[index]; "没有难度为<index + 1>的配置信息" outside the list.
    static const DifficultyConfig& GetMonsterConfigByDifficulty(const OneRaidStageConfig& row,
                                                                std::int32_t index);
    // Whether the player may fight Degree[index]: above the row's level at once, at it when its unlock
    // condition holds (a row without Unlock reads as condition 0); false outside the list.
    static bool CanUnlock(const OneRaidStageConfig& row, std::int32_t index,
                          const Data::ICharacterData& player,
                          const Data::IUnlockConditions& conditions);
    // The same for a player summary: at the row's level its Rank must reach Unlock.Param.
    static bool CanUnlock(const OneRaidStageConfig& row, std::int32_t index,
                          const Data::SimpleUserData& summary);
    // The last row the player may fight whose level the game reaches, or null.
    static const DifficultyConfig* GetMostDifficult(const OneRaidStageConfig& row,
                                                    const Data::ICharacterData& player,
                                                    const Data::IUnlockConditions& conditions);

    std::int32_t Index(const DifficultyConfig& row) const;
    std::uint32_t SeriesId(const DifficultyConfig& row) const;
    std::uint32_t RequireLevel(const DifficultyConfig& row) const {
        return static_cast<std::uint32_t>(Index(row)) / 3 + 2;
    }
    std::int32_t Difficulty(const DifficultyConfig& row) const { return Index(row) % 3; }
    // The wave whose GroupId is group; "没有第<group>波怪物配置" without one.
    const MonsterInfo& GetMonstersCountConfig(const DifficultyConfig& row,
                                              std::int32_t group) const;

private:
    struct DifficultyCache {
        std::int32_t Index = 0;
        std::uint32_t SeriesId = 0;
        std::unordered_map<std::int32_t, const MonsterInfo*> Monsters;
    };
    std::unordered_map<const OneRaidStageConfig*, std::uint32_t> _series;
    std::unordered_map<const DifficultyConfig*, DifficultyCache> _difficulties;
};

// The monster wave is a boss wave.
inline bool IsBoss(const MonsterInfo& wave) {
    return wave.bossid() != 0;
}

}  // namespace Orvex::Config
