// The seven-day launch activity: per day its ranking list with targets, the player's line and the
// rewards by rank, and how a character measures against each list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Configs/GameStartActivity.pb.h"
#include "Configs/GameStartActivityPoint.pb.h"
#include "data/activities/RankListType.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Data {
class ICharacterData;
class ISupporterData;
class ISupporterArtifactData;
}  // namespace Orvex::Data

namespace Orvex::Config {

class GameStartActivityTable final
    : public ConfigSingleton<GameStartActivityTable, GameStartActivity> {
public:
    ORVEX_CONFIG_TABLE(GameStartActivityTable)
    using Formater = std::function<std::string(std::int32_t)>;

    // Per row its key, first and last target (a row without targets fails), rows by list type.
    void Prepare() override;

    // "没有第{day}天的开服活动配置" / "没有{type}的开服活动配置" without a row.
    const GameStartActivityEntry& GetConfig(std::int32_t day) const;
    const GameStartActivityEntry& GetConfig(RankListType type) const;

    RankListType RankType(const GameStartActivityEntry& row) const;
    std::int32_t MinPoint(const GameStartActivityEntry& row) const;
    std::int32_t MinRankPoint(const GameStartActivityEntry& row) const;
    std::string GetListName(const GameStartActivityEntry& row) const;
    // The target's translated description with TargetNum in place of {0}.
    std::string Description(const GameStartAcitivityTarget& target) const;

    // The list's value for the character (0 for a list type outside the enumeration).
    std::int32_t GetCurrentProgress(const GameStartActivityEntry& row,
                                    const Data::ICharacterData& cData) const;
    // PlayerNum with the progress (through formater when given) as {0}; WithEmpty gives "" for 0.
    std::string GetPlayerDescription(const GameStartActivityEntry& row,
                                     const Data::ICharacterData& cData,
                                     const Formater& formater) const;
    std::string GetPlayerDescriptionWithEmpty(const GameStartActivityEntry& row,
                                              const Data::ICharacterData& cData,
                                              const Formater& formater) const;
    // The targets point reaches (for the duel list a rank at or better than the target's).
    std::int32_t GetCompletedCount(const GameStartActivityEntry& row, std::int32_t point) const;
    // The summed rewards of the reached targets by item id, in target and reward order.
    platform::OrderedMap<std::uint32_t, std::int64_t> GetRewards(const GameStartActivityEntry& row,
                                                                 std::int32_t point) const;

    static std::int32_t CalculateSupporterPoint(const Data::ISupporterData* supporter);
    static std::int32_t CalculateSupporterArtifactPoint(const Data::ICharacterData& cData,
                                                        std::uint32_t sid);
    static std::int32_t CalculateOneSupporterArtifactPoint(
        const Data::ISupporterArtifactData* artifact);
    static std::int32_t GetSupporterArtifactPointByGradeAndQuality(std::int32_t grade,
                                                                   std::int32_t quality);

private:
    struct RowPart {
        std::uint32_t Id = 0;
        std::int32_t MinPoint = 0;
        std::int32_t MinRankPoint = 0;
    };
    const RowPart& Part(const GameStartActivityEntry& row) const;
    std::unordered_map<const GameStartActivityEntry*, RowPart> _rows;
    std::unordered_map<RankListType, const GameStartActivityEntry*> _entries;
};

// The launch activity's point ladders; the menu uses the first row.
class GameStartActivityPointTable final
    : public ConfigSingleton<GameStartActivityPointTable, GameStartActivityPoint> {
public:
    ORVEX_CONFIG_TABLE(GameStartActivityPointTable)
};

}  // namespace Orvex::Config
