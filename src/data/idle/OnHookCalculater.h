// The rules that turn idle play in the main floor-climbing mode into rewards: the base rates and the
// bag capacity the client shows and uses, and the reward builders of one battle report, one offline
// period and one boss kill, which state the server's rules over the same tables. All operations are
// static; tables are read at each call. Draws come from the given source (FlintRandom by default).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/core/ICharacterData.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/OnHookReward.h"
#include "data/idle/RandomSource.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {
class EquipDropInfo;
}
namespace Orvex::Message {
class OneBattleMsg;
}

namespace Orvex::Data {

class OnHookCalculater {
public:
    // Buff id to summed value; 300 is the experience bonus, 301 the gold bonus (fractions).
    using BuffMap = Config::BattlePointRules::BuffDictionary;
    // Position i stands for equipment quality rank i + 1; a set flag sells that quality on drop.
    using AutoSellFlags = std::span<const bool>;

    static constexpr std::int32_t BACKGROUND_ONHOOK_REWARD_INTERVAL =
        20;                                                   // seconds assumed offline
    static constexpr std::int32_t MAX_OFFLINE_MINUTE = 1440;  // cap on counted minutes
    static constexpr std::int32_t DEFAULT_MONSTER_COUNT = 5;
    static constexpr float SupporterExpPerMinute = 1.6666666f;  // nearest float to 5/3

    // Bag capacity: 50 + 10 per expansion below VIP 4, else 25 × VIP − 25 + 10 per expansion.
    static std::int32_t GetMaxEquipCount(const ICharacterData& cData);
    // Gold per monster at rank 1 (ResEarly30), per minute at other ranks (ResPerFloorConfig). Throws
    // "配置为null" when either table is missing; the tables' look-up errors pass through.
    static float GetBaseGoldReward(const ICharacterData& cData);
    // Experience from the same row.
    static double GetBaseExpReward(const ICharacterData& cData);
    static float GetBaseSupporterExpReward(const ICharacterData&) { return SupporterExpPerMinute; }
    // 1 + the smelt gain of every auto-sold quality + buff 301, summed in float in that order.
    static float GetGoldBuff(const BuffMap* buffs, AutoSellFlags autoSellSetting);

    // Equipment for totalTime idle minutes: round-half-even(totalTime ÷ Interval) draws, each kept while
    // fewer than maxCount are kept and its quality is not auto-sold. A failing draw is skipped.
    static std::vector<EquipProto> GenerateEquips(std::uint32_t level, std::uint32_t floor,
                                                  float totalTime, AutoSellFlags autoSellSetting,
                                                  std::int32_t maxCount,
                                                  RandomSource& random = RandomSource::Flint());
    // A drop entry as equipment: a random template of its quality (else the table's first template),
    // its level and quality, and the drop level. Throws "未找到掉落信息" for no entry.
    static EquipProto InfoToProto(const Config::EquipDropInfo* info, std::uint32_t dropLevel,
                                  RandomSource& random = RandomSource::Flint());
    static EquipProto GenerateBossEquip(std::uint32_t level, std::uint32_t floor,
                                        RandomSource& random = RandomSource::Flint());
    // Appends 6 quality-1 pieces with templates 1 to 8 drawn at random.
    static void GenerateUselessEquips(std::vector<EquipProto>& resultEquips,
                                      RandomSource& random = RandomSource::Flint());

    // A report at rank 2 or higher: gold, experience, supporter experience and equipment for the
    // minutes from start (local time) to the report's end, plus the kill-streak bonus.
    static OnHookReward GetOnHookRewardInBattle(const ICharacterData& cData,
                                                platform::DateTime start,
                                                const Message::OneBattleMsg& msg,
                                                RandomSource& random = RandomSource::Flint());
    // A report at rank 1: gold and experience per monster killed, plus the kill-streak bonus, and
    // equipment for the minutes; nothing is auto-sold.
    static OnHookReward GetOnHookRewardInEarlyBattle(const ICharacterData& cData,
                                                     platform::DateTime start,
                                                     const Message::OneBattleMsg& msg,
                                                     RandomSource& random = RandomSource::Flint());
    // An offline period (20 seconds when none is given), counted up to 1440 minutes.
    static OnHookReward GetOnHoodReward(
        const ICharacterData& cData, AutoSellFlags autoSellSetting,
        std::optional<platform::TimeSpan> offlineTime = std::nullopt,
        RandomSource& random = RandomSource::Flint());
    // A boss kill: gold, items 100008 × 20 and 100007 × 10, and the boss equipment.
    static OnHookReward GetBossReward(const ICharacterData& cData,
                                      RandomSource& random = RandomSource::Flint());

private:
    static constexpr std::int32_t DEFAULT_MAX_EQUIP_COUNT = 50;
    static constexpr std::array<bool, 5> DefaultAutosell{};  // nothing auto-sold

    static BuffMap GoldExpBuffs(
        const ICharacterData& cData);  // the character's guild and month-card buffs
    static std::int64_t SuccessiveKillBonus(std::int32_t successiveKill, float baseGold);
};

}  // namespace Orvex::Data
