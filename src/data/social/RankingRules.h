// How the ranking screens read the ranking replies: rank labels, the rows of a first page, the page
// that holds a position, the activity lists' rows and targets, and the guild raid damage rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/SimpleUserData.pb.h"

namespace Orvex::Message {
class TopTwentyMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct RankingRules {
    static constexpr std::int32_t kPageSize = 20;
    static constexpr std::size_t kGuildRaidRows = 50;
    static constexpr std::uint32_t kDuelList = 5;  // RankListType Duel: smaller is better

    // Positions 1 to 3 show a crown and no number; 0 shows "未上榜".
    static bool HasCrown(std::int32_t position) { return position >= 1 && position <= 3; }
    static std::string PositionText(std::int32_t position);

    // A first page onto a list screen of `rows` rows: the map of position to summary, and how many
    // positions are reachable (the page's own size when it fills fewer than the rows, else
    // TotalCount).
    struct FirstPage {
        std::map<std::uint32_t, SimpleUserData> Rows;
        std::int32_t Reachable = 0;
    };
    static FirstPage ReadFirstPage(const Message::TopTwentyMsg& page, std::int32_t rows);
    // "start" of the page of 20 that holds position k (1, 21, 41 ...).
    static std::int32_t PageStart(std::int32_t position);

    // One row of a seven-day activity list, in the order received.
    struct ActivityRow {
        std::uint32_t Position = 0;
        const SimpleUserData* Player = nullptr;
        std::int32_t Score = 0;
    };
    // Every entry with its score; nothing when a shown entry has no score (logged).
    static std::optional<std::vector<ActivityRow>> ActivityRows(const Message::TopTwentyMsg& reply);
    // The own row of an activity list: the shown entry of the player's id, or none (the row then
    // shows SelfRank with the player's own progress).
    static const ActivityRow* OwnRow(const std::vector<ActivityRow>& rows, std::uint32_t ownId);
    // A daily target of the list counts as reached: SpecialCount not 0 and at least the target's
    // number (the duel list: at most).
    static bool TargetReached(std::uint32_t listType, std::int32_t specialCount,
                              std::int32_t target);

    // The guild raid damage ranking: by Score, highest first (ties in arrival order), at most 50
    // drawn rows numbered over the drawn rows; an entry whose member is not known is skipped without
    // a number (logged).
    struct RaidRow {
        std::uint32_t Number = 0;
        RankDataProto::RankInfo Entry;
    };
    static std::vector<RaidRow> GuildRaidRows(const RankDataProto& ranking,
                                              const std::function<bool(std::uint32_t)>& known);
    // The ids of the ranking that known lacks, in order, each once.
    static std::vector<std::uint32_t> UnknownMembers(
        const RankDataProto& ranking, const std::function<bool(std::uint32_t)>& known);
};

}  // namespace Orvex::Data
