/*
 * Answers what the n-th purchase of a ticket type costs and how many a level allows. The methods
 * that take a character resolve the type to a row and the character to a level, then hand over to
 * those that take a row. Prices are read straight from the row, while maxima come from the cache
 * that Prepare fills for the levels of the VIP table, which therefore has to be loaded first.
 */
#include "data/shop/TicketConfigTable.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ICharacterData.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"
#include "data/shop/VipTable.h"

namespace Orvex::Config {

// The macro makes both the case and its text from one name, so they cannot differ. A value without
// a case falls out of the switch and is written as a number, so 7 gives "7".
std::string TicketTypeName(TicketType type) {
    switch (type) {
#define ORVEX_TICKET_NAME(n) \
    case TicketType::n:      \
        return #n;
        ORVEX_TICKET_NAME(BlackMarket)
        ORVEX_TICKET_NAME(Mission)
        ORVEX_TICKET_NAME(Bag)
        ORVEX_TICKET_NAME(Building)
        ORVEX_TICKET_NAME(Vitality)
        ORVEX_TICKET_NAME(DuelTicket)
        ORVEX_TICKET_NAME(DuelRematch)
        ORVEX_TICKET_NAME(BossFight)
        ORVEX_TICKET_NAME(Trial)
        ORVEX_TICKET_NAME(FastBattle)
        ORVEX_TICKET_NAME(Raid)
        ORVEX_TICKET_NAME(ResourceRaid)
        ORVEX_TICKET_NAME(WorldBoss)
        ORVEX_TICKET_NAME(SingleBoss)
        ORVEX_TICKET_NAME(Activity2)
        ORVEX_TICKET_NAME(BattleConfig)
        ORVEX_TICKET_NAME(FloorHelp)
#undef ORVEX_TICKET_NAME
    }
    return std::to_string(static_cast<std::uint32_t>(type));
}

void TicketConfigTable::Prepare() {
    _rows.clear();
    const auto vip = VipTable::Instance();
    if (!vip)
        throw std::logic_error("Vip is not loaded");
    const std::uint32_t minLevel = vip->MinVipLevel();
    const std::uint32_t maxLevel = vip->MaxVipLevel();
    for (const auto& e : Contents()) {
        RowCache& cache = _rows[&e.value()];
        // This map serves only to reject a Times value used twice in one row; it is dropped once
        // the row is done.
        std::unordered_map<std::uint32_t, const CostInfo*> byTimes;
        for (const CostInfo& entry : e.value().cost())
            UniqueKey::Add(byTimes, entry.times(), &entry);
        // The end is tested inside the loop because level <= maxLevel would never turn false for
        // the largest 32-bit level. Levels between the two bounds get an entry even if the VIP
        // table has no row for them.
        for (std::uint32_t level = minLevel;; ++level) {
            cache.MaxTimes[level] = 0;
            if (level == maxLevel)
                break;
        }
        for (const CostInfo& entry : e.value().cost()) {
            // An entry counts for its own level and those above. Over levels 0 to 3, Times 1 from
            // level 0 and Times 2 from level 2 give 1, 1, 2, 2; a Times 0 entry from level 3 then
            // turns the last into -1.
            for (auto it = cache.MaxTimes.lower_bound(entry.vip()); it != cache.MaxTimes.end();
                 ++it) {
                if (entry.times() == 0) {
                    // Once set, -1 has to stay: the maximum of -1 and a later entry's Times would
                    // bring a limit back, and the result would depend on the order of entries.
                    it->second = -1;
                } else if (it->second != -1) {
                    it->second = std::max(it->second, static_cast<std::int32_t>(entry.times()));
                }
            }
        }
    }
}

// The cost is overwritten even on failure, so callers go by the returned flag: a count of 0 alone
// does not tell a missing price from a price of 0.
bool TicketConfigTable::GetCostByTimes(const OneTicketCost& row, std::uint32_t vip,
                                       std::uint32_t times, Cost& cost) const {
    PreparedPart(_rows, row, "TicketConfig row");
    const auto price = PriceOf(row, vip, times);
    cost = price.value_or(Cost{0, 0});
    return price.has_value();
}

std::optional<TicketConfigTable::Cost> TicketConfigTable::PriceOf(const OneTicketCost& row,
                                                                  std::uint32_t vip,
                                                                  std::uint32_t times) {
    // The Times 0 entry is only remembered, since the purchase's own entry may follow it. With
    // Times 0 at 50 from level 0 and Times 3 at 30 from level 2, the third purchase costs 50 at
    // level 1 and 30 at level 2.
    const CostInfo* fallback = nullptr;
    for (const CostInfo& entry : row.cost()) {
        if (entry.times() == times && entry.vip() <= vip)
            return GetCost(entry);
        if (entry.times() == 0 && entry.vip() <= vip && fallback == nullptr)
            fallback = &entry;
    }
    if (fallback != nullptr)
        return GetCost(*fallback);
    return std::nullopt;
}

std::optional<std::int64_t> TicketConfigTable::NextAttemptDiamonds(const OneTicketCost& row,
                                                                   std::uint32_t vip,
                                                                   std::int64_t bought) {
    // The upper bound leaves room for the + 1 below: UINT32_MAX would wrap to 0 and ask for the
    // Times 0 entry as if it were a purchase.
    if (bought < 0 || bought >= UINT32_MAX)
        return std::nullopt;
    const auto price = PriceOf(row, vip, static_cast<std::uint32_t>(bought) + 1);
    if (!price || price->first != ConfigsExtensions::DIAMOND_ID)
        return std::nullopt;
    return price->second;
}

// The map holds just the levels Prepare walked, so find is used to answer 0 for others without
// adding them.
std::int32_t TicketConfigTable::GetMaxTimes(const OneTicketCost& row,
                                            std::uint32_t vipLevel) const {
    const RowCache& cache = PreparedPart(_rows, row, "TicketConfig row");
    auto it = cache.MaxTimes.find(vipLevel);
    return it == cache.MaxTimes.end() ? 0 : it->second;
}

std::uint32_t TicketConfigTable::LevelFor(const Data::ICharacterData& cData,
                                          TicketType ticketType) {
    if (ticketType != TicketType::FastBattle)
        return cData.GetVipLevel();
    // The season card is asked first, so a holder of both cards gets 2. The tier is then looked up
    // in the same per-level maxima as a VIP level.
    if (cData.HaveSeasonCard())
        return 2;
    return cData.HaveMonthCard() ? 1 : 0;
}

const OneTicketCost& TicketConfigTable::Row(TicketType ticketType) const {
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(ticketType));
    // The missing case has to end here with the exception, as entry is dereferenced right after.
    if (entry == nullptr)
        ThrowMissing(TicketTypeName(ticketType), "没有id为", "的刷新配置");
    return entry->value();
}

bool TicketConfigTable::GetCostByIdAndTimes(const Data::ICharacterData& cData,
                                            TicketType ticketType, std::uint32_t times,
                                            Cost& cost) const {
    const OneTicketCost& row = Row(ticketType);
    return GetCostByTimes(row, LevelFor(cData, ticketType), times, cost);
}

// Tells only that a price exists at this level; whether the character can pay it is not looked at.
bool TicketConfigTable::CanBuy(const Data::ICharacterData& cData, TicketType ticketType,
                               std::uint32_t times) const {
    Cost cost;
    return GetCostByIdAndTimes(cData, ticketType, times, cost);
}

std::int32_t TicketConfigTable::GetMaxTimes(const Data::ICharacterData& cData,
                                            TicketType ticketType) const {
    const OneTicketCost& row = Row(ticketType);
    return GetMaxTimes(row, LevelFor(cData, ticketType));
}

}  // namespace Orvex::Config
