// The operations the festival boss tables (WorldBoss, SingleBoss) share: rows by festival activity
// type, reward blocks by promotion level, the damage bonus by day, grades by damage and the two draws
// over a grade's drops (each returns the table's own entries; no count is drawn).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Configs/WorldBoss.pb.h"
#include "data/activities/ActivityType.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class RandomSource;
}

namespace Orvex::Config {

template <class T, class Msg>
class FestivalBossTable : public ConfigSingleton<T, Msg> {
public:
    using Entries = std::vector<const WorldBossRewardInfo*>;

    // Per row its id and blocks by Rank (a later block of one Rank wins), per grade its position, per
    // drop its position in the grade.
    void Prepare() override;

    // The row of the festival, or null.
    const OneWorldBoss* GetConfig(std::uint32_t key) const {
        const auto* entry = this->Contents().Find(key);
        return entry ? &entry->value() : nullptr;
    }
    const OneWorldBoss* GetConfig(ActivityType type) const {
        return GetConfig(static_cast<std::uint32_t>(type));
    }

    // The row's key, also as an activity type; 0 for a row that is not one of this table's.
    std::uint32_t Id(const OneWorldBoss& row) const;
    ActivityType GetActivityType(const OneWorldBoss& row) const {
        return static_cast<ActivityType>(Id(row));
    }
    // The block of exactly the promotion level rank, or null.
    const WorldBossReward* GetRewardConfigByRank(const OneWorldBoss& row, std::uint32_t rank) const;
    // The Param of the last DamageBuff entry whose Day is at most day; 0 without one.
    static float GetDamageBuff(const OneWorldBoss& row, std::int32_t day);

    std::int32_t Index(const OneGradeWorldBossReward& grade) const;
    // The drop's position in its grade's Drop; 0 for entries of KillReward.
    std::int32_t RewardIndex(const WorldBossRewardInfo& entry) const;
    static std::int32_t Type(const WorldBossRewardInfo& entry) { return entry.itemtype(); }

    // The last grade whose Damage is at most damage, or null (also for a NaN).
    static const OneGradeWorldBossReward* GetRewardByGrade(const WorldBossReward& block,
                                                           float damage);
    // The drops that win their own draw below 100, in Drop order.
    static Entries RandomReward(const OneGradeWorldBossReward& grade, Data::RandomSource& random);
    // Appends pool entries whose RewardIndex current does not hold, one different entry per weighted
    // draw, until current holds count; "随机错误" when the pool runs out first.
    void ModifyReward(std::int32_t count, Entries* current, const Entries& pool,
                      Data::RandomSource& random) const;

    // The grade's name and settlement sprite ("D"/"txt_d" for 0 and from 7 on).
    static std::string_view GradeName(std::int32_t index);
    static std::string_view GradeSprite(std::int32_t index);

private:
    std::unordered_map<const OneWorldBoss*, std::uint32_t> _ids;
    std::unordered_map<const OneWorldBoss*,
                       std::unordered_map<std::uint32_t, const WorldBossReward*>>
        _rewardsByRank;
    std::unordered_map<const OneGradeWorldBossReward*, std::int32_t> _grades;
    std::unordered_map<const WorldBossRewardInfo*, std::int32_t> _drops;
};

}  // namespace Orvex::Config
