/*
 * Turns ranking replies into rows for display and answers small questions about positions, pages
 * and targets. The functions keep no state; the known callback tells them which members the caller
 * holds. GuildRaidRows leaves out unknown members, and UnknownMembers lists them so that a caller
 * can fetch them and build the rows again.
 */
#include "data/social/RankingRules.h"

#include <algorithm>
#include <unordered_set>

#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/MapEntries.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

std::string RankingRules::PositionText(std::int32_t position) {
    if (position <= 0)
        return "未上榜";
    return HasCrown(position) ? std::string() : std::to_string(position);
}

RankingRules::FirstPage RankingRules::ReadFirstPage(const Message::TopTwentyMsg& page,
                                                    std::int32_t rows) {
    FirstPage read;
    for (const auto& e : page.rankingdata())
        read.Rows.insert_or_assign(e.key(), e.value());
    const auto size = static_cast<std::int32_t>(read.Rows.size());
    if (size < rows) {
        // Rows 1 to n from keys 1 to n; the rest go, whatever TotalCount says.
        std::erase_if(read.Rows, [size](const auto& e) {
            return e.first < 1 || e.first > static_cast<std::uint32_t>(size);
        });
        read.Reachable = size;
    } else {
        read.Reachable = page.totalcount();
    }
    return read;
}

std::int32_t RankingRules::PageStart(std::int32_t position) {
    // The integer division rounds down to a page's first position: with a page of 20, position 45
    // would give 20 * (44 / 20) + 1 = 41. Positions below 1 count as 1.
    return kPageSize * ((std::max(position, 1) - 1) / kPageSize) + 1;
}

std::optional<std::vector<RankingRules::ActivityRow>> RankingRules::ActivityRows(
    const Message::TopTwentyMsg& reply) {
    std::vector<ActivityRow> rows;
    for (const auto& e : reply.rankingdata()) {
        const auto* score = MapEntries::Find(reply.rankingscore(), e.key());
        // One missing score drops the whole list, not just its row.
        if (score == nullptr) {
            Flint::FlintLog::LogError("activity ranking: no score for position " +
                                      std::to_string(e.key()));
            return std::nullopt;
        }
        // The row points at the player inside reply, so reply must outlive the rows.
        rows.push_back({e.key(), &e.value(), score->value()});
    }
    return rows;
}

const RankingRules::ActivityRow* RankingRules::OwnRow(const std::vector<ActivityRow>& rows,
                                                      std::uint32_t ownId) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [ownId](const ActivityRow& r) { return r.Player->id() == ownId; });
    return it != rows.end() ? &*it : nullptr;
}

bool RankingRules::TargetReached(std::uint32_t listType, std::int32_t specialCount,
                                 std::int32_t target) {
    // 0 is ruled out first because on the duel list, where lower is better, it would pass a target
    // of 0 or more. With target 10, a count of 7 reaches it there and 12 doesn't; on other lists
    // it is the reverse.
    if (specialCount == 0)
        return false;
    return listType == kDuelList ? specialCount <= target : specialCount >= target;
}

std::vector<RankingRules::RaidRow> RankingRules::GuildRaidRows(
    const RankDataProto& ranking, const std::function<bool(std::uint32_t)>& known) {
    std::vector<RankDataProto::RankInfo> sorted(ranking.rankdata().begin(),
                                                ranking.rankdata().end());
    // Stable, so entries with equal scores keep the reply's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.score() > b.score(); });
    std::vector<RaidRow> rows;
    for (const auto& entry : sorted) {
        if (rows.size() == kGuildRaidRows)
            break;
        if (!known(entry.uid())) {
            Flint::FlintLog::Log("GuildBossRankMenuLogic:" + std::to_string(entry.uid()) +
                                 " GuildMemberMsg not found!");
            continue;
        }
        // Positions count the rows kept: for scores 90, 70 and 50 with the first member unknown,
        // 70 gets position 1 and 50 gets 2.
        rows.push_back({static_cast<std::uint32_t>(rows.size() + 1), entry});
    }
    return rows;
}

std::vector<std::uint32_t> RankingRules::UnknownMembers(
    const RankDataProto& ranking, const std::function<bool(std::uint32_t)>& known) {
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    for (const auto& entry : ranking.rankdata()) {
        // The insert reports false for an id seen before, so a repeated id is listed once.
        if (!known(entry.uid()) && seen.insert(entry.uid()).second)
            ids.push_back(entry.uid());
    }
    return ids;
}

}  // namespace Orvex::Data
