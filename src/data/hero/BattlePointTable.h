// The combat-power table: per buff id (or skill id) the points that units of the attribute are worth
// at each hero level, the buffs that scale them and the attack kind they count for. The rows are
// found by their BuffId; the calculation itself lives beside this table.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/BattlePoint.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/hero/BuffAffectType.h"
#include "data/hero/BuffType.h"

namespace Orvex::Config {

class BattlePointTable final : public ConfigSingleton<BattlePointTable, BattlePoint> {
public:
    ORVEX_CONFIG_TABLE(BattlePointTable)

    // Prepares every row's level cache and indexes the rows by BuffId, in file order; a level listed
    // twice in a row, or a BuffId in two rows, fails with the duplicate-key error.
    void Prepare() override;

    bool ContainsId(std::uint32_t buffId) const { return _cachedPointById.count(buffId) != 0; }
    // The row of buffId; throws "没有找到指定buff<id>对应的战斗力配置".
    const OneBattlePoint& GetOneBattlePointConfigByBuffId(std::uint32_t buffId) const;

    // Row operations.
    // The point of level, else the point of level 1; neither listed fails with the key-not-found error.
    float GetBattlePointByLevel(const OneBattlePoint& row, std::int32_t level) const;
    static std::uint32_t GetBuffId(const OneBattlePoint& row) { return row.buffid(); }
    static float GetDenominator(const OneBattlePoint& row) { return row.denominator(); }
    static bool IsSkill(const OneBattlePoint& row) { return row.type() == 2; }
    static Orvex::Config::BuffType BuffType(const OneBattlePoint& row) {
        return static_cast<Orvex::Config::BuffType>(row.type());
    }
    static Orvex::Config::BuffAffectType BuffAffectType(const OneBattlePoint& row) {
        return static_cast<Orvex::Config::BuffAffectType>(row.affecttype());
    }

private:
    // _cachedBattlePointByLevel of each row.
    std::unordered_map<const OneBattlePoint*, std::unordered_map<std::int32_t, float>> levels_;
    std::unordered_map<std::uint32_t, const OneBattlePoint*> _cachedPointById;
};

}  // namespace Orvex::Config
