// What the shop's reply and push rules write into the player's state: the store's counters, item
// counts, granted supporters, shards, artifacts, fashions and equipment, the purchase records of
// gifts and shops, the black-market offer, limited and on-sale gifts, and what the screens show.
// The player store implements it; ShopStore applies the store's resource and item rules over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/core/IItemCountSink.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {

class ArtifactProto;
class BlackMarketProto;
class DailyGiftDataProto;
class EquipProto;
class FashionProto;
class GiftProto;
class LimitGiftProto;
class OnsaleGiftEntryProto;
class PlotDataProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;

// The store's counters of their own (currencies, the counter items, daily and running counts).
enum class ShopCounter {
    Gold,
    Coin,
    Diamond,
    DiamondConsume,
    Page,
    VipPoint,
    SecondActivityTicket,
    ValuableDiamond,
    BlackRefresh,         // black-market refreshes today
    BlackMarketBuyCount,  // since the hero's last promotion
    TotalBlackMarketBuyCount,
    GoldBuyCount,    // gold purchases
    FloorHelpCount,  // floor-help invitations today
    SignInState,     // the daily sign-in state
    VipRewardDaily,  // 1 once today's VIP reward is taken
};

// The four lists of purchase records.
enum class GiftRecords { Gifts, TowerShop, GuildShop, DuelShop };

// The card whose expiry a rebate sets.
enum class CardKind { Month, Season };

// A route's own mark in the store for the request's key: the activity reward claimed, the treasure
// box key of today, a summer box's chance used, the first-charge reward taken, the weekly
// search-map task claimed, one more exchange of a hero.
enum class ShopMark {
    ActivityRewardGot,
    TreasureBoxKeyClaimed,
    SummerBoxChanceUsed,
    FirstChargeRewardTaken,
    SearchMapTaskClaimed,
    HeroExchanged,
};

class IShopStateSink : public IItemCountSink {
public:
    using Shown = std::vector<std::pair<std::uint32_t, std::int64_t>>;  // (item id, amount)

    virtual ~IShopStateSink() = default;

    virtual std::int64_t Counter(ShopCounter counter) const = 0;
    // Writes the counter as given; notify tells its watchers even when the value is unchanged.
    virtual void SetCounter(ShopCounter counter, std::int64_t value, bool notify = false) = 0;
    // The count of an item without a counter of its own.
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;
    // One item write of a reply under the reason the accounting records it by: `set` writes a
    // total, else the count is added. The default keeps the counter items (gold, coins, diamonds,
    // pages, VIP points, tickets) on their counters and drops the reason.
    virtual void ChangeItem(std::uint32_t id, std::int64_t count, bool set,
                            std::string_view reason);
    // Currency totals under a reason, a negative value leaving its total. The default writes the
    // counters, "充值" raising the paid diamonds by a rise.
    virtual void ChangeResources(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                                 std::int64_t diamondConsume, std::int64_t page,
                                 std::string_view reason);
    // The first-purchase flag of diamond pack 1 to 7.
    virtual void SetDiamondCharged(int package, bool charged) = 0;

    // Overwrites the supporter of `id` field by field, or adds the record.
    virtual void SetSupporter(std::uint32_t id, const SupporterProto& supporter) = 0;
    // Sets the count of the shard entry of the record's ID, or adds the record.
    virtual void SetSuperfluousSupporter(const SuperfluousSupporterProto& shard) = 0;
    // Adds the supporter artifact or updates the one of its ID.
    virtual void SetSupporterArtifact(const SupporterArtifactProto& artifact) = 0;
    virtual void SetArtifact(const ArtifactProto& artifact) = 0;
    virtual bool HasFashion(std::uint32_t id) const = 0;
    virtual void AddFashion(const FashionProto& fashion) = 0;
    virtual void AddEquip(const EquipProto& equip) = 0;

    virtual std::optional<GiftProto> GiftRecord(GiftRecords list, std::uint32_t id) const = 0;
    // Replaces the record of its ID in the list, or appends it.
    virtual void SetGiftRecord(GiftRecords list, const GiftProto& record) = 0;

    // Clears the stored goods and refills them from the offer, with its expiry.
    virtual void SetBlackMarketOffer(const BlackMarketProto& offer) = 0;
    virtual void MarkBlackMarketGoodSold(std::int32_t index) = 0;

    // Copies the record onto the stored limited gift of its Key, or appends it.
    virtual void SetLimitGift(const LimitGiftProto& gift) = 0;
    // In the first on-sale gift of `key`: copies the record onto the entry of its Id or appends it;
    // without such a gift appends one of that key holding the entry.
    virtual void SetOnsaleGiftEntry(std::uint32_t key, const OnsaleGiftEntryProto& entry) = 0;

    // Already local time corrected to the server clock.
    virtual void SetCardCutOff(CardKind card, platform::DateTime cutOff) = 0;
    virtual void SetPlotData(const PlotDataProto& plot) = 0;
    virtual void SetDailyGiftData(const DailyGiftDataProto& data) = 0;
    virtual void SetActivityDrawMask(std::uint32_t key, std::int64_t mask) = 0;
    virtual void AddFluctUse(std::uint32_t rewardId) = 0;
    virtual void Mark(ShopMark mark, std::uint32_t key) = 0;
    // The story item-collecting mode's collected total.
    virtual void SetBranchCollected(std::int64_t total) = 0;
    virtual std::int32_t LoadoutCount() const = 0;
    // Appends a default loadout of that name and id.
    virtual void AddLoadout(const std::string& name, std::uint32_t id) = 0;

    // What the screens show: items received, the diamonds of a charge, a floating text.
    virtual void ShowItems(const Shown& items) = 0;
    virtual void ShowChargeReward(std::int64_t diamonds) = 0;
    // The rewards of a gift paid with money (possibly none): the open market's celebration, else
    // the reward pop-up when there are any.
    virtual void ShowGiftDelivered(const Shown& items) { ShowItems(items); }
    virtual void ShowFloatingText(const std::string& text) = 0;
};

}  // namespace Orvex::Data
