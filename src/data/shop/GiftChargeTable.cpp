/*
 * Prepares two maps keyed by address, one for rows and one for their offers, which the accessors
 * read. They therefore take references to the table's own messages, not copies.
 */
#include "data/shop/GiftChargeTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void GiftChargeTable::Prepare() {
    _rows.clear();
    _rewards.clear();
    for (const auto& e : Contents()) {
        RowCache& cache = _rows[&e.value()];
        cache.Id = e.key();
        // Must come before CurId, which is built from the window's start.
        cache.Window = ActivityTimeHelper::Read(e.value().starttime(), e.value().endtime());
        // Id 12 with a start of 1700000000 gives 1700000012, so a new start date gives the pack a
        // new key.
        cache.CurId = e.key() + static_cast<std::uint32_t>(
                                    ActivityTimeHelper::ToUnixTimeStamp(cache.Window.StartDate));
        for (const OneGiftCharge& offer : e.value().gift()) {
            // Creates the entry even for an offer without rewards, which then has an empty list.
            Rewards& rewards = _rewards[&offer];
            for (const auto& reward : offer.reward())
                rewards.emplace_back(reward.item(), reward.num());
        }
    }
}

std::uint32_t GiftChargeTable::Id(const OneGiftChargeEntry& row) const {
    return PreparedPart(_rows, row, "GiftCharge row").Id;
}

std::uint32_t GiftChargeTable::CurId(const OneGiftChargeEntry& row) const {
    return PreparedPart(_rows, row, "GiftCharge row").CurId;
}

const ActivityTimeHelper& GiftChargeTable::ActivityTime(const OneGiftChargeEntry& row) const {
    return PreparedPart(_rows, row, "GiftCharge row").Window;
}

const GiftChargeTable::Rewards& GiftChargeTable::GetRewards(const OneGiftCharge& offer) const {
    return PreparedPart(_rewards, offer, "GiftCharge offer");
}

}  // namespace Orvex::Config
