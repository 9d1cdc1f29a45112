/*
 * Indexes each pack's offers by turn and converts their rewards to pairs. Both maps are keyed by
 * message address, so the accessors need the table's own rows and offers, not copies.
 */
#include "data/shop/GiftTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void GiftTable::Prepare() {
    _rows.clear();
    _rewards.clear();
    for (const auto& e : Contents()) {
        RowCache& cache = _rows[&e.value()];
        cache.Id = e.key();
        for (const OneTurnGift& offer : e.value().gift()) {
            Rewards& rewards = _rewards[&offer];
            for (const auto& reward : offer.reward())
                rewards.emplace_back(reward.item(), reward.num());
            // Plain assignment, so a repeated order does not fail.
            cache.Gifts[offer.order()] = &offer;
        }
    }
}

std::uint32_t GiftTable::Id(const OneGiftEntry& row) const {
    return PreparedPart(_rows, row, "Gift row").Id;
}

const OneTurnGift* GiftTable::GetGiftConfig(const OneGiftEntry& row, std::int32_t turn) const {
    const auto& gifts = PreparedPart(_rows, row, "Gift row").Gifts;
    // With offers for orders 0 and 3, turn 3 gets its own and turn 4 the one of order 0.
    for (const std::int32_t order : {turn, 0}) {
        auto it = gifts.find(order);
        if (it != gifts.end())
            return it->second;
    }
    return nullptr;
}

const GiftTable::Rewards& GiftTable::GetRewards(const OneTurnGift& offer) const {
    return PreparedPart(_rewards, offer, "Gift offer");
}

}  // namespace Orvex::Config
