// What the duel screens show, apart from their widgets: the attempts counter, the re-match price,
// a tier's reward cells, the reward tiers with their medals, the ranking's block merge and the
// result panel's points. The screens only copy these onto widgets.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "features/modes/duel/DuelRankTable.h"

namespace Orvex::Config {
class PVPConfigTable;
class PVPLevelConfig;
}  // namespace Orvex::Config

namespace Orvex::Message {
class TwentyPlayerMsg;
}

namespace Orvex::Duel {

struct DuelScreenRules {
    static constexpr std::uint32_t kDuelTicket = 106003;
    static constexpr std::uint32_t kScaledGold = 100010;  // counted in base idle gold rewards
    static constexpr std::uint32_t kPointsItem = 100005;
    static constexpr std::int32_t kChanceText = 10883;
    static constexpr std::int32_t kTicketText = 10884;
    static constexpr std::int32_t kFreeText = 10870;
    static constexpr std::int32_t kNoRematchText = 10886;
    static constexpr const char* kFreeColour = "[2DFF46]";

    // Attempts left, or the duel tickets held while no attempt is left.
    struct Attempts {
        std::int32_t CaptionText = kChanceText;
        std::string Counter;
        bool BuyShown = false;
    };
    static Attempts AttemptsShown(std::int32_t chance, std::int64_t tickets,
                                  std::int32_t maxChance);
    // A challenge first buys an attempt.
    static bool MustBuyFirst(std::int32_t chance, std::int64_t tickets) {
        return chance <= 0 && tickets <= 0;
    }

    // The next re-match's price: none disables the button; a free one is green text, no icon.
    struct Rematch {
        bool Enabled = false;
        std::optional<std::uint32_t> IconItem;  // shown with this item's icon
        std::string Text;                       // empty when TextId carries it
        std::int32_t TextId = 0;                // 0: Text alone; with Text a prefix colour
    };
    static Rematch RematchShown(const std::optional<std::pair<std::uint32_t, std::int64_t>>& cost,
                                float baseGoldReward);

    // The duel window (activity time type 2) on the server clock: the arena's rank row and the
    // reward list double their counts by the same clock.
    static bool DoubledNow();
    // A tier's rewards as cells show them: none without a tier, every count doubled in the window.
    static std::vector<std::pair<std::uint32_t, std::int64_t>> TierRewards(
        const Config::PVPLevelConfig* tier, bool doubled);

    // The reward tiers by Id descending; the first three carry the medals "rank3_Tag",
    // "rank2_Tag", "rank1_Tag" (an empty medal: hidden).
    struct TierRow {
        std::uint32_t Id = 0;
        const Config::PVPLevelConfig* Tier = nullptr;
        std::string Medal;
    };
    static std::vector<TierRow> TierRows(const Config::PVPConfigTable& table);

    // The first rank of the block a ranking row asks for. Blocks hold start..start+19, so a row asks
    // for the block that holds its rank (25 and 40 from 21, 41 from 41): rank - rank mod 20 + 1
    // would ask rank 40 from 41 and leave every twentieth row unfilled, asking again each time.
    static std::int32_t BlockStart(std::int32_t rank);

    // Adds a block's entries (key rank, value summary) in reply order; a rank already held stops
    // the adding there (logged). Ranks outside 1..total are left out. Answers whether every entry
    // was taken.
    using Ranking = DuelRankTable;
    template <class Entries>
    static bool MergeBlock(Ranking& held, const Entries& block, std::int32_t total) {
        for (const auto& entry : block) {
            if (!Take(held, entry.key(), entry.value(), total))
                return false;
        }
        return true;
    }
    // One entry of MergeBlock: false for a rank already held. `share`: `summary` lives in a block
    // the table keeps, so it is held in place rather than copied.
    static bool Take(Ranking& held, std::uint32_t rank, const Data::SimpleUserData& summary,
                     std::int32_t total, bool share = false);
    // MergeBlock of a block reply the table keeps: its summaries are held in place, not copied.
    static bool ShareBlock(Ranking& held, std::shared_ptr<const Message::TwentyPlayerMsg> block,
                           std::int32_t total);

    // The result panel: 100 points for a won duel, 75 for a lost one (display only).
    static std::int64_t ResultPoints(bool won) { return won ? 100 : 75; }
};

}  // namespace Orvex::Duel
