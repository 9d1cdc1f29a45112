// What the guild boss screens compute from the guild's records: the hit-point percentage, the
// damage rows of the boss menu and of the ranking menu, the chest countdowns, the applicant queue
// and its date line, the challenge refusals and the help's level prefix. No widgets here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Data {
class GuildBossFightProto;
class GuildRaidChestApplyData;
}  // namespace Orvex::Data

namespace Orvex::Guild {

struct GuildBossRules {
    static constexpr std::uint32_t kResetCost = 16000;
    static constexpr std::uint32_t kLevelNeed = 50;
    static constexpr std::size_t kMainRankPositions = 3;
    static constexpr std::size_t kSelfRankRows = 999;
    static constexpr std::size_t kServerRankRows = 50;

    using Known = std::function<bool(std::uint32_t)>;

    // BossHP / BossInitHP; 0 without initial hit points.
    static float HpRatio(float hp, float initHp);
    // "{0:0%}": a whole percentage rounded half away from zero; a value above 0 and at most 0.01
    // shows as 1%.
    static std::string PercentText(float ratio);
    // A whole number rounded half away from zero ("0").
    static std::string WholeText(double value);

    struct DamageRow {
        std::uint32_t Number = 0;  // shown rank, 1-based
        std::uint32_t Id = 0;
        double Damage = 0;
    };
    // The damage entries by TotalDamage, highest first, equal damage in the record's order.
    static std::vector<DamageRow> ByDamage(const Data::GuildBossFightProto& raid);
    // The boss menu's top three: an entry whose member is unknown uses its position up unshown.
    static std::vector<DamageRow> TopPositions(const Data::GuildBossFightProto& raid,
                                               const Known& known);
    // The ranking menu's own-guild tab: at most 999 rows; an unknown member is left out (logged)
    // without using a rank.
    static std::vector<DamageRow> SelfRows(const Data::GuildBossFightProto& raid,
                                           const Known& known);
    // The damage map's member ids the cache lacks, in order.
    static std::vector<std::uint32_t> UnknownFighters(const Data::GuildBossFightProto& raid,
                                                      const Known& known);

    // Trophy page: minutes and seconds to the next full hour, "m:s" without leading zeros.
    static std::string TrophyCountdown(const platform::DateTime& now);
    // Apply page: 60 minus the minute of the hour.
    static std::string ApplyCountdown(const platform::DateTime& now);

    using Applications =
        std::vector<std::pair<std::uint32_t, std::shared_ptr<Data::GuildRaidChestApplyData>>>;
    // The applicant ids by application time, earliest first (equal times in the given order).
    static std::vector<std::uint32_t> Queue(const Applications& applications);
    // The 1-based place of `self` in the queue; 0 when absent.
    static std::size_t PlaceOf(const std::vector<std::uint32_t>& queue, std::uint32_t self);
    // The time in the pattern of text 10452 followed by the text of `suffixId`.
    static std::string DateLine(const platform::DateTime& time, std::int32_t suffixId,
                                const char* suffix);

    enum class Refusal { None, NoAttempts, Defeated };
    // The first refusal of a challenge: no attempts left before a defeated boss.
    static Refusal ChallengeRefusal(std::int32_t attempts, float bossHp);

    // The help entry's level colour: the prefix of `level` (1-based); none outside the list.
    static std::string LevelPrefix(const std::vector<std::string>& colors, std::uint32_t level);
};

}  // namespace Orvex::Guild
