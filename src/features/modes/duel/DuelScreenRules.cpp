/*
 * Turns duel state and config tables into plain values that widgets can copy. The display
 * functions keep no state of their own; their results depend on the arguments, except DoubledNow,
 * which reads the activity table and the server clock, and whose answer has the form TierRewards
 * takes as `doubled`. The ranking functions instead change the table passed in: ShareBlock hands
 * the reply to that table and then sends its entries through Take, which filters ranks and detects
 * repeats.
 */
#include "features/modes/duel/DuelScreenRules.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Configs/PVPConfig.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/modes/PVPConfigTable.h"
#include "data/social/RankingRules.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"

namespace Orvex::Duel {

DuelScreenRules::Attempts DuelScreenRules::AttemptsShown(std::int32_t chance, std::int64_t tickets,
                                                         std::int32_t maxChance) {
    Attempts shown;
    // Tickets replace the counter only once the attempts are used up: 2 of 5 attempts gives "2/5"
    // whatever the tickets, 0 attempts with 3 tickets gives "3", and 0 with none gives "0/5" with
    // the buy button.
    if (chance < 1 && tickets != 0) {
        shown.CaptionText = kTicketText;
        shown.Counter = std::to_string(tickets);
    } else {
        shown.Counter = std::to_string(chance) + "/" + std::to_string(maxChance);
    }
    shown.BuyShown = chance == 0 && tickets == 0;
    return shown;
}

DuelScreenRules::Rematch DuelScreenRules::RematchShown(
    const std::optional<std::pair<std::uint32_t, std::int64_t>>& cost, float baseGoldReward) {
    Rematch shown;
    if (!cost) {
        shown.TextId = kNoRematchText;
        return shown;
    }
    shown.Enabled = true;
    const auto [item, amount] = *cost;
    // Free is a price of zero, not a missing price: the button stays enabled and IconItem stays
    // empty.
    if (amount == 0) {
        shown.Text = kFreeColour;
        shown.TextId = kFreeText;
        return shown;
    }
    shown.IconItem = item;
    // The base reward loses its fraction before the multiplication, so 3 units at a base of 120.9
    // show 360, not 362. Other items show their amount unchanged.
    const std::int64_t scaled =
        item == kScaledGold ? amount * static_cast<std::int64_t>(baseGoldReward) : amount;
    shown.Text = std::to_string(scaled);
    return shown;
}

bool DuelScreenRules::DoubledNow() {
    using Config::ActivityTimeTable;
    const auto table = ActivityTimeTable::Instance();
    return table &&
           table->IsActivityEnabled(Flint::ClientTime::ServerOpenTime, Flint::ClientTime::Now(),
                                    ActivityTimeTable::ActivityTimeType::Duel);
}

std::vector<std::pair<std::uint32_t, std::int64_t>> DuelScreenRules::TierRewards(
    const Config::PVPLevelConfig* tier, bool doubled) {
    if (tier == nullptr)
        return {};
    // `auto` makes this a separate list, so doubling the counts leaves the config's own rewards
    // alone.
    auto rewards = Config::PVPConfigTable::GetRewards(*tier);
    for (auto& reward : rewards)
        reward.second *= doubled ? 2 : 1;
    return rewards;
}

std::vector<DuelScreenRules::TierRow> DuelScreenRules::TierRows(
    const Config::PVPConfigTable& table) {
    static constexpr const char* kMedals[] = {"rank3_Tag", "rank2_Tag", "rank1_Tag"};
    std::vector<TierRow> rows;
    // Rows point at the config entries instead of copying them, so they must not outlive the
    // table's contents.
    for (const auto& entry : table.Contents())
        rows.push_back({entry.key(), &entry.value(), {}});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TierRow& a, const TierRow& b) { return a.Id > b.Id; });
    // Medals follow the sorted position, not the Id: tiers 5, 4, 3, 2 give "rank3_Tag" to 5,
    // "rank2_Tag" to 4, "rank1_Tag" to 3 and none to 2.
    for (std::size_t i = 0; i < rows.size() && i < std::size(kMedals); ++i)
        rows[i].Medal = kMedals[i];
    return rows;
}

std::int32_t DuelScreenRules::BlockStart(std::int32_t rank) {
    return Data::RankingRules::PageStart(rank);
}

bool DuelScreenRules::Take(Ranking& held, std::uint32_t rank, const Data::SimpleUserData& summary,
                           std::int32_t total, bool share) {
    // Both sides are compared as signed 64-bit values, so a negative total cannot turn into a huge
    // unsigned limit. An entry out of range answers true, which lets the merge go on to the next
    // one.
    if (rank < 1 || static_cast<std::int64_t>(rank) > total)
        return true;
    if (!(share ? held.Share(rank, summary) : held.Add(rank, summary))) {
        Flint::FlintLog::LogError("duel ranking block repeats rank " + std::to_string(rank),
                                  Flint::FlintLogType::UI);
        return false;
    }
    return true;
}

bool DuelScreenRules::ShareBlock(Ranking& held,
                                 std::shared_ptr<const Message::TwentyPlayerMsg> block,
                                 std::int32_t total) {
    if (block == nullptr)
        return true;
    // The reference is taken before the pointer is moved away, since `block` can't be used
    // afterwards. Keep comes before the loop because the shared summaries live inside the block
    // and need an owner as long as the table refers to them.
    const Message::TwentyPlayerMsg& entries = *block;
    held.Keep(std::move(block));
    for (const auto& entry : entries.rankingdata()) {
        // Stopping here does not undo anything: entries taken before the repeated rank stay in the
        // table.
        if (!Take(held, entry.key(), entry.value(), total, true))
            return false;
    }
    return true;
}

}  // namespace Orvex::Duel
