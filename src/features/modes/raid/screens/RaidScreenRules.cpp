/*
 * Turns config rows, counts and times handed in by the caller into plain values and strings for
 * the raid screens. No state is kept between calls, so they may come in any order. Only the
 * difficulty lookup and the title reach for the shared TeamWorkTable, and both turn a failed
 * lookup into a logged null or empty result instead of letting the exception out.
 */
#include "features/modes/raid/screens/RaidScreenRules.h"

#include <algorithm>
#include <exception>

#include "Configs/TeamWork.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "framework/FlintLog.h"
#include "ui/localization/TranslationManager.h"
#include "platform/base/TimeSpan.h"
#include "data/modes/RaidSeriesDays.h"

namespace Orvex::Raid {

RaidScreenRules::DaySeries RaidScreenRules::SeriesOfDay(platform::DayOfWeek day) {
    if (day == platform::DayOfWeek::Sunday)
        return {1, true};
    return {Data::RaidSeriesDays::SeriesOf(day), false};
}

RaidScreenRules::Attempts RaidScreenRules::AttemptsOf(std::int32_t raidChance,
                                                      std::int64_t tickets) {
    Attempts a;
    // Tickets show only once the attempts are used up: chance 0 with 3 tickets gives "3", chance 1
    // with 3 tickets gives "1/1".
    if (raidChance < 1 && tickets != 0) {
        a.TextId = kTicketsText;
        a.Count = std::to_string(tickets);
    } else {
        a.TextId = kChancesText;
        a.Count = std::to_string(raidChance) + "/1";
    }
    a.ShowAdd = raidChance == 0 && tickets == 0;
    return a;
}

std::vector<std::uint32_t> RaidScreenRules::RewardIds(const Config::DifficultyConfig& difficulty) {
    std::vector<std::uint32_t> ids;
    const auto add = [&ids](std::uint32_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    // Random rewards go first, so an id found in both lists keeps its earlier place.
    for (const auto& reward : difficulty.randomreward())
        add(reward.itemid());
    for (const auto& reward : difficulty.reward())
        add(reward.itemid());
    return ids;
}

std::shared_ptr<RaidScreenRules::BossList> RaidScreenRules::Bosses(
    const Config::DifficultyConfig& difficulty) {
    auto bosses = std::make_shared<BossList>();
    for (const auto& wave : difficulty.monsters()) {
        // Other waves are skipped, so an index into the result is not a wave index.
        if (Config::IsBoss(wave))
            bosses->emplace_back(
                wave.bossid(),
                std::vector<std::uint32_t>(wave.extraskill().begin(), wave.extraskill().end()));
    }
    return bosses;
}

std::optional<std::size_t> RaidScreenRules::TankIndex(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& candidates) {
    if (candidates.empty())
        return std::nullopt;
    // A stable descending sort's first element: the first one nobody after it beats.
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        // Pairs compare by score, then power, and the strict test keeps the earlier of equals:
        // (2,900), (3,100), (3,400), (3,400) gives index 2.
        if (candidates[i] > candidates[best])
            best = i;
    }
    return best;
}

std::optional<std::string> RaidScreenRules::LeftTime(const platform::DateTime& made,
                                                     const platform::DateTime& now) {
    if (made > now)
        return std::nullopt;
    // Minutes and seconds are cut off first: a room made at 10:45 runs out at 12:00, so at
    // 11:30:05 the text is "0:29:55". At most two hours can remain, so Hours() loses no days.
    const platform::DateTime hour = made.Date().AddHours(static_cast<double>(made.Hour()));
    platform::TimeSpan left = hour.AddHours(2) - now;
    if (left.Ticks() < 0)
        left = platform::TimeSpan::FromTicks(0);
    return std::to_string(left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" +
           std::to_string(left.Seconds());
}

std::optional<std::string> RaidScreenRules::UsedTime(const platform::DateTime& started,
                                                     const platform::DateTime& now) {
    const platform::TimeSpan used = now - started;
    if (used.Ticks() < 0)
        return std::nullopt;
    // Minutes() is the part within the hour and nothing is padded: 1 h 5 min 9 s gives "5:9".
    return std::to_string(used.Minutes()) + ":" + std::to_string(used.Seconds());
}

const Config::DifficultyConfig* RaidScreenRules::DifficultyOf(std::int32_t mapId) {
    const auto table = Config::TeamWorkTable::Instance();
    try {
        // The result points at the table's own entry, so callers must not free it. An absent table
        // gives null without a log line.
        return table ? &table->GetDifficultyConfigByCode(mapId) : nullptr;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid room: ") + e.what());
        return nullptr;
    }
}

std::string RaidScreenRules::Title(const Config::DifficultyConfig& difficulty) {
    const auto table = Config::TeamWorkTable::Instance();
    if (!table)
        return {};
    try {
        const std::uint32_t series = table->SeriesId(difficulty);
        return UI::TranslationManager::FormatById(
            kTitleText, Config::TeamWorkTable::GetName(table->GetRaidStageConfig(series)),
            table->RequireLevel(difficulty), difficulty.unlock().param());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid title: ") + e.what());
        return {};
    }
}

int RaidScreenRules::ClampPage(int index, int count) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With no
    // pages the result is still 0, so check the count before indexing.
    return std::clamp(index, 0, std::max(count - 1, 0));
}

}  // namespace Orvex::Raid
