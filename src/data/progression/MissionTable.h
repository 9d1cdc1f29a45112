// The mission board's tables: mission levels with their missions, price, base reward and extra-reward
// pools; missions by id across levels; the random picks the server makes; board sizes by level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Mission.pb.h"
#include "Configs/MissionLevel.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Data {
class MissionProto;
}

namespace Orvex::Config {

class MissionTable final : public ConfigSingleton<MissionTable, Mission> {
public:
    ORVEX_CONFIG_TABLE(MissionTable)

    // Indexes missions by id (the first met wins), stamps every level and mission with its level, sums
    // the pools' weights (int32, overflow fails) and builds each mission's skill demands (a repeated
    // skill type fails with the duplicate-key error).
    void Prepare() override;

    // "未找到指定等级的委托任务配置。" for a level without row.
    const OneMissionLevel& GetMissionLevelCfg(std::uint32_t level) const {
        return RowOrThrow(level, "未找到指定等级的委托任务配置。", "");
    }
    // "找不到任务<id>" for an id no level lists.
    const OneMission& GetMissionById(std::uint32_t id) const;

    // Uniform pick of a mission of the level ("未找到指定等级的任务信息。" without the level).
    const OneMission& GetARandomMissionByLevel(
        std::uint32_t level, Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // A pick not yet in `picked`, which it is added to (the fall-back pick is not added).
    const OneMission& GetARandomMissionByLevel(
        std::uint32_t level, std::map<std::uint32_t, const OneMission*>& picked) const;
    // A pick not on the board, which stays unchanged.
    const OneMission& GetARandomMissionByLevel(std::uint32_t level,
                                               const Data::MissionProto& board) const;
    // The first mission of the level whose id is not held; "没有新任务了" when none is left.
    const OneMission& GetANewMission(std::uint32_t level,
                                     const std::vector<std::uint32_t>& held) const;

    // Level row operations.
    std::uint32_t Level(const OneMissionLevel& row) const;
    // The weighted pick of an extra reward (weight >= remaining value), the pool's own entry.
    const ItemInfo& GetRandomReward1(
        const OneMissionLevel& row, Data::RandomSource& random = Data::RandomSource::Flint()) const;
    const ItemInfo& GetRandomReward2(
        const OneMissionLevel& row, Data::RandomSource& random = Data::RandomSource::Flint()) const;

    // Mission operations.
    std::uint32_t GetLevel(const OneMission& mission) const;
    std::string GetName(const OneMission& mission) const { return GetTranslation(mission.name()); }
    std::string GetDescription(const OneMission& mission) const {
        return GetTranslation(mission.des());
    }
    static std::uint32_t GetMissionRank(const OneMission& mission) { return mission.rank(); }
    const std::map<std::uint32_t, std::uint32_t>& GetMissionSkillDemands(
        const OneMission& mission) const;
    std::int32_t GetCost(const OneMission& mission) const {
        return GetMissionLevelCfg(GetLevel(mission)).cost();
    }
    const std::string& GetQuality(const OneMission& mission) const {
        return GetMissionLevelCfg(GetLevel(mission)).quality();
    }
    // Copies the caller may change.
    ItemInfo GetRewards1(const OneMission& mission,
                         Data::RandomSource& random = Data::RandomSource::Flint()) const {
        return GetRandomReward1(GetMissionLevelCfg(GetLevel(mission)), random);
    }
    ItemInfo GetRewards2(const OneMission& mission,
                         Data::RandomSource& random = Data::RandomSource::Flint()) const {
        return GetRandomReward2(GetMissionLevelCfg(GetLevel(mission)), random);
    }

private:
    struct LevelInfo {
        std::uint32_t Level = 0;
        std::int32_t Total1 = 0, Total2 = 0;
    };
    struct MissionInfo {
        std::uint32_t Level = 0;
        std::map<std::uint32_t, std::uint32_t> Demands;
    };
    const ItemInfo& Pick(const google::protobuf::RepeatedPtrField<ItemInfo>& pool,
                         std::int32_t total, Data::RandomSource& random) const;

    std::unordered_map<std::uint32_t, const OneMission*> _cachedMissions;
    std::unordered_map<const OneMissionLevel*, LevelInfo> _levels;
    std::unordered_map<const OneMission*, MissionInfo> _missions;
};

class MissionLevelTable final : public ConfigSingleton<MissionLevelTable, MissionLevel> {
public:
    ORVEX_CONFIG_TABLE(MissionLevelTable)

    // "没有对应等级的委托任务信息" for a level without row.
    std::int32_t GetMissionCount(std::uint32_t level) const {
        return RowOrThrow(level, "没有对应等级的委托任务信息", "");
    }
};

}  // namespace Orvex::Config
