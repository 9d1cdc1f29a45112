// The shop's reply and push rules' view of the signed-in player: the store's counters, items,
// purchase records, black-market offer, gifts and marks written into UserData::Instance(), and what
// the screens show handed to the reward pop-up and the floating bar. The draw view adds its own
// counters on top (UserDataDrawSink), hence the base as a parameter.
#pragma once

#include "data/shop/IDrawStateSink.h"
#include "data/shop/IShopStateSink.h"

namespace Orvex::Data {

template <class Base>
class UserDataShopSinkOf : public Base {
public:
    using Shown = IShopStateSink::Shown;

    std::int64_t Counter(ShopCounter counter) const override;
    void SetCounter(ShopCounter counter, std::int64_t value, bool notify = false) override;
    std::int64_t ItemCount(std::uint32_t id) const override;
    void SetItemCount(std::uint32_t id, std::int64_t count) override;
    // Through the request client's appliers, which keep the accounting of the reason.
    void ChangeItem(std::uint32_t id, std::int64_t count, bool set,
                    std::string_view reason) override;
    void ChangeResources(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                         std::int64_t diamondConsume, std::int64_t page,
                         std::string_view reason) override;
    void SetDiamondCharged(int package, bool charged) override;

    void SetSupporter(std::uint32_t id, const SupporterProto& supporter) override;
    void SetSuperfluousSupporter(const SuperfluousSupporterProto& shard) override;
    void SetSupporterArtifact(const SupporterArtifactProto& artifact) override;
    void SetArtifact(const ArtifactProto& artifact) override;
    bool HasFashion(std::uint32_t id) const override;
    void AddFashion(const FashionProto& fashion) override;
    void AddEquip(const EquipProto& equip) override;

    std::optional<GiftProto> GiftRecord(GiftRecords list, std::uint32_t id) const override;
    void SetGiftRecord(GiftRecords list, const GiftProto& record) override;

    void SetBlackMarketOffer(const BlackMarketProto& offer) override;
    void MarkBlackMarketGoodSold(std::int32_t index) override;

    void SetLimitGift(const LimitGiftProto& gift) override;
    void SetOnsaleGiftEntry(std::uint32_t key, const OnsaleGiftEntryProto& entry) override;

    void SetCardCutOff(CardKind card, platform::DateTime cutOff) override;
    void SetPlotData(const PlotDataProto& plot) override;
    void SetDailyGiftData(const DailyGiftDataProto& data) override;
    void SetActivityDrawMask(std::uint32_t key, std::int64_t mask) override;
    void AddFluctUse(std::uint32_t rewardId) override;
    // ActivityRewardGot writes nothing: its one key cannot say which claim record (the activity
    // rules' SetRewardGot does). HeroExchanged takes the hero id as its key.
    void Mark(ShopMark mark, std::uint32_t key) override;
    void SetBranchCollected(std::int64_t total) override;
    std::int32_t LoadoutCount() const override;
    void AddLoadout(const std::string& name, std::uint32_t id) override;

    void ShowItems(const Shown& items) override;
    void ShowChargeReward(std::int64_t diamonds) override;
    void ShowGiftDelivered(const Shown& items) override;
    void ShowFloatingText(const std::string& text) override;
};

extern template class UserDataShopSinkOf<IShopStateSink>;
extern template class UserDataShopSinkOf<IDrawStateSink>;

class UserDataShopSink final : public UserDataShopSinkOf<IShopStateSink> {};

}  // namespace Orvex::Data
