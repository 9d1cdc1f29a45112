// The raid screens' rules that need no widgets: the series of the day and its arrows, the attempts
// line, when a create or a solo start has to buy first, the reward ids of a difficulty, its bosses,
// the tank among a room's players, the time a room may still wait and a running raid's elapsed time,
// and the texts the screens show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Config {
class DifficultyConfig;
}

namespace Orvex::Raid {

struct RaidScreenRules {
    // Texts of the raid screens.
    static constexpr std::int32_t kTicketsText = 10510;  // the raid tickets held
    static constexpr std::int32_t kChancesText = 10888;  // the raid attempts left
    static constexpr std::int32_t kMeleeSupporterText = 10889;
    static constexpr std::int32_t kCreateFailedText = 10890;
    static constexpr std::int32_t kRankText = 10891;    // {0}: the unlock parameter
    static constexpr std::int32_t kUnlockText = 10892;  // {0}: the unlock parameter
    static constexpr std::int32_t kLevelAndRankText = 10896;
    static constexpr std::int32_t kTitleText = 10898;  // {0} series, {1} level, {2} parameter
    static constexpr std::int32_t kRewardText = 10899;
    static constexpr std::int32_t kLeaveFailedText = 10900;
    static constexpr std::int32_t kChatOfflineText = 10901;
    static constexpr std::int32_t kNotFullText = 10902;
    static constexpr std::int32_t kBossPageText = 10904;  // {0}: the page, from 1
    static constexpr std::int32_t kFailedRewardText = 10566;
    static constexpr std::uint32_t kRaidTicket = 106004;
    static constexpr std::uint32_t kGuide = 2170;
    static constexpr std::int32_t kBattleInfoRaid = 16384;  // SystemUnlockType.Raid
    static constexpr std::uint32_t kSeriesCount = 3;

    // The series the menu opens on: 1 on Sunday (when the arrows offer every series), else
    // ((day - 1) mod 3) + 1.
    struct DaySeries {
        std::uint32_t Series = 1;
        bool Arrows = false;
    };
    static DaySeries SeriesOfDay(platform::DayOfWeek day);
    static std::uint32_t NextSeries(std::uint32_t series) { return series % 3 + 1; }
    static std::uint32_t PreviousSeries(std::uint32_t series) { return (series + 1) % 3 + 1; }

    // The attempts line: the tickets while no attempt is left and tickets are held, else the
    // attempts out of one; the buy button only when neither is left.
    struct Attempts {
        std::int32_t TextId = kChancesText;
        std::string Count;
        bool ShowAdd = false;
    };
    static Attempts AttemptsOf(std::int32_t raidChance, std::int64_t tickets);
    // Whether a create has to open the purchase first.
    static bool CreateMustBuy(std::int32_t raidChance, std::int64_t tickets) {
        return raidChance < 1 && tickets == 0;
    }
    // Whether a solo start has to open the purchase first: no assist, no attempt, no ticket.
    static bool SoloMustBuy(std::int32_t assistChance, std::int32_t raidChance,
                            std::int64_t tickets) {
        return assistChance < 1 && CreateMustBuy(raidChance, tickets);
    }

    // The item ids of the random rewards, then the fixed ones, each once, in first-seen order.
    static std::vector<std::uint32_t> RewardIds(const Config::DifficultyConfig& difficulty);
    // The boss waves in table order: the boss id and its extra skill ids.
    using Boss = std::pair<std::uint32_t, std::vector<std::uint32_t>>;
    using BossList = std::vector<Boss>;
    static std::shared_ptr<BossList> Bosses(const Config::DifficultyConfig& difficulty);

    // The tank among candidates of (tank score, combat power) in the order given: the first of the
    // highest score, ties broken by the higher combat power; none for no candidates.
    static std::optional<std::size_t> TankIndex(
        const std::vector<std::pair<std::int32_t, std::int32_t>>& candidates);

    // "h:m:s" until the full hour of `made` plus two hours, never below zero; none when `made`
    // lies ahead.
    static std::optional<std::string> LeftTime(const platform::DateTime& made,
                                               const platform::DateTime& now);
    // "m:s" of the time since `started` (the hours dropped); none when it lies ahead.
    static std::optional<std::string> UsedTime(const platform::DateTime& started,
                                               const platform::DateTime& now);
    // The group raid difficulty of a raid code; null (logged) for one the tables lack.
    static const Config::DifficultyConfig* DifficultyOf(std::int32_t mapId);
    // Text 10898 for a difficulty: its series name, level and unlock parameter.
    static std::string Title(const Config::DifficultyConfig& difficulty);

    // The index shown for a wanted page among `count`.
    static int ClampPage(int index, int count);
};

}  // namespace Orvex::Raid
