/*
 * Applies the outcome of shop and draw replies to the signed-in player's model and passes rewards
 * on to the pop-ups. The class keeps no fields of its own: every write starts from the current
 * player or from an applier, so one set of method bodies serves both sink interfaces instantiated
 * at the end. Artifacts, gift records, limit gifts and on-sale gifts are looked up first and
 * updated in place, and a converted copy is appended only when nothing matches. Items and
 * resources go through Rewards and StoreAppliers, supporters and fashions through
 * UserDataSocialSink, and activity tickets through UserDataActivitySink.
 */
#include "state/sinks/UserDataShopSink.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "DataStructs/BlackMarketData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "framework/ClientTime.h"
#include "state/model/BossFightData.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/UserDataActivitySink.h"
#include "net/RefusalShow.h"
#include "state/sinks/UserDataSocialSink.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/ChargeHandlers.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

// Title text id that the item pop-up and the charge pop-up both hand to PopReward.
constexpr std::int32_t kShopRewardTitle = 10184;
// Item id under which the diamonds of a charge are listed in the reward pop-up.
constexpr std::uint32_t DiamondId = 100003;
constexpr std::uint32_t kTicketId = 300003;  // the main activity's ticket item

using StoreAppliers::Player;

// T is deduced from the property and from the value, so the two must agree exactly. That is why
// SetCounter casts to the counter's own width before calling: a 64-bit value for a 32-bit property
// does not compile. The forced form is for writes that must reach watchers even when the number
// stays the same.
template <class T>
void Write(const Reactive<T>& property, T value, bool notify) {
    if (notify)
        property->SetValueAndForceNotify(std::move(value));
    else
        property->SetValue(std::move(value));
}

// Gives the player's own list rather than a copy, so an Add on the result lands in the model. The
// switch has no default; a value outside the enum, such as a cast integer, falls through to the
// throw.
const Collection<std::shared_ptr<GiftData>>& Records(GiftRecords list) {
    UserData& user = Player();
    switch (list) {
        case GiftRecords::Gifts:
            return user.Gifts();
        case GiftRecords::TowerShop:
            return user.TowerShopData();
        case GiftRecords::GuildShop:
            return user.GuildShopData();
        case GiftRecords::DuelShop:
            return user.DuelShopData();
    }
    throw std::logic_error("unknown purchase record list");
}

// Linear search in which null entries are skipped and the first match wins. A null result means
// the player has no record of that purchase, which callers must check before use.
std::shared_ptr<GiftData> FindGift(GiftRecords list, std::uint32_t id) {
    for (const auto& record : *Records(list)) {
        if (record && record->ID() == id)
            return record;
    }
    return nullptr;
}

}  // namespace

// Every counter is widened to 64 bits whatever its stored type, so callers handle one type.
// SetCounter is the matching write and must cover the same cases.
template <class Base>
std::int64_t UserDataShopSinkOf<Base>::Counter(ShopCounter counter) const {
    const UserData& user = Player();
    switch (counter) {
        case ShopCounter::Gold:
            return user.Gold()->Value();
        case ShopCounter::Coin:
            return user.Coin()->Value();
        case ShopCounter::Diamond:
            return user.Diamond()->Value();
        case ShopCounter::DiamondConsume:
            return user.DiamondConsume()->Value();
        case ShopCounter::Page:
            return user.Page()->Value();
        case ShopCounter::VipPoint:
            return user.VipPoint()->Value();
        // The ticket count is kept in the main activity's record, not in a counter of the player,
        // so both the read here and the write in SetCounter go there.
        case ShopCounter::SecondActivityTicket:
            return UserDataActivitySink::MainActivityRecord().TicketCount()->Value();
        case ShopCounter::ValuableDiamond:
            return user.ValuableDiamond()->Value();
        case ShopCounter::BlackRefresh:
            return user.BlackRefreshDaily()->Value();
        case ShopCounter::BlackMarketBuyCount:
            return user.BlackMarketBuyCount();
        case ShopCounter::TotalBlackMarketBuyCount:
            return user.TotalBlackMarketBuyCount()->Value();
        case ShopCounter::GoldBuyCount:
            return user.TotalGoldBuyTimes()->Value();
        case ShopCounter::FloorHelpCount:
            return user.DailyFloorHelpCount()->Value();
        case ShopCounter::SignInState:
            return user.DailySignRewardGet()->Value();
        case ShopCounter::VipRewardDaily:
            return user.VipRewardDaily()->Value() ? 1 : 0;
    }
    throw std::logic_error("unknown shop counter");
}

// The value is the new total, not a difference to add. For the 32-bit counters 4294967301, which
// is 2^32 + 5, is stored as 5, while gold, coin, diamond, diamond consume, page and valuable
// diamond keep all 64 bits.
template <class Base>
void UserDataShopSinkOf<Base>::SetCounter(ShopCounter counter, std::int64_t value, bool notify) {
    UserData& user = Player();
    // The 32-bit counters keep the value's low bits, as the store's item setter does.
    const auto i32 = static_cast<std::int32_t>(value);
    switch (counter) {
        case ShopCounter::Gold:
            return Write(user.Gold(), value, notify);
        case ShopCounter::Coin:
            return Write(user.Coin(), value, notify);
        case ShopCounter::Diamond:
            return Write(user.Diamond(), value, notify);
        case ShopCounter::DiamondConsume:
            return Write(user.DiamondConsume(), value, notify);
        case ShopCounter::Page:
            return Write(user.Page(), value, notify);
        case ShopCounter::VipPoint:
            return Write(user.VipPoint(), static_cast<std::uint32_t>(value), notify);
        case ShopCounter::SecondActivityTicket:
            return Write(UserDataActivitySink::MainActivityRecord().TicketCount(), i32, notify);
        case ShopCounter::ValuableDiamond:
            return Write(user.ValuableDiamond(), value, notify);
        case ShopCounter::BlackRefresh:
            return Write(user.BlackRefreshDaily(), i32, notify);
        case ShopCounter::BlackMarketBuyCount:
            // This count has a setter of its own that takes no notify flag, so the caller's choice
            // has no effect here.
            return user.SetBlackMarketBuyCount(i32);
        case ShopCounter::TotalBlackMarketBuyCount:
            return Write(user.TotalBlackMarketBuyCount(), i32, notify);
        case ShopCounter::GoldBuyCount:
            return Write(user.TotalGoldBuyTimes(), i32, notify);
        case ShopCounter::FloorHelpCount:
            return Write(user.DailyFloorHelpCount(), i32, notify);
        case ShopCounter::SignInState:
            return Write(user.DailySignRewardGet(), i32, notify);
        case ShopCounter::VipRewardDaily:
            // Any non-zero value sets the flag, and Counter then reads it back as 1: writing 5
            // does not return 5.
            return Write(user.VipRewardDaily(), value != 0, notify);
    }
    throw std::logic_error("unknown shop counter");
}

template <class Base>
std::int64_t UserDataShopSinkOf<Base>::ItemCount(std::uint32_t id) const {
    return Player().GetItemCount(id);
}

// The true argument makes count the new total. UserDataSocialSink::AddItem passes false to the
// same setter for an amount to add.
template <class Base>
void UserDataShopSinkOf<Base>::SetItemCount(std::uint32_t id, std::int64_t count) {
    Rewards::SetLocalItemData(id, count, true);
}

template <class Base>
void UserDataShopSinkOf<Base>::ChangeItem(std::uint32_t id, std::int64_t count, bool set,
                                          std::string_view reason) {
    // The returned record is dropped; the call is made for its effect alone, and has to come
    // before the setter that writes the count.
    if (id == kTicketId)
        UserDataActivitySink::MainActivityRecord();  // the ticket count lives in that record
    Rewards::SetLocalItemData(id, count, set, std::string(reason));
}

// A negative amount stands for a resource the reply does not mention, while zero is a real value.
// Gold 0 with the rest at -1 is therefore passed on, and only five negatives return early. Once
// one amount is zero or more, all five go to SetResourceData, the negative ones included.
template <class Base>
void UserDataShopSinkOf<Base>::ChangeResources(std::int64_t gold, std::int64_t diamond,
                                               std::int64_t coin, std::int64_t diamondConsume,
                                               std::int64_t page, std::string_view reason) {
    if (gold < 0 && diamond < 0 && coin < 0 && diamondConsume < 0 && page < 0)
        return;  // nothing to write (a reply that carries items only)
    StoreAppliers::SetResourceData(gold, diamond, coin, diamondConsume, page, std::string(reason));
}

template <class Base>
void UserDataShopSinkOf<Base>::SetDiamondCharged(int package, bool charged) {
    Player().IsDiamondCharged(package)->SetValue(charged);
}

template <class Base>
void UserDataShopSinkOf<Base>::SetSupporter(std::uint32_t id, const SupporterProto& supporter) {
    UserDataSocialSink::WriteSupporter(id, supporter);
}

template <class Base>
void UserDataShopSinkOf<Base>::SetSuperfluousSupporter(const SuperfluousSupporterProto& shard) {
    // UserDataSocialSink declares no fields, so a temporary is enough to reach its write into the
    // player's model.
    UserDataSocialSink().SetSuperfluousSupporter(shard);
}

template <class Base>
void UserDataShopSinkOf<Base>::SetSupporterArtifact(const SupporterArtifactProto& artifact) {
    UserDataSocialSink().ApplySupporterArtifact(artifact);
}

// Matches by id and skips null entries. An owned artifact takes only the new level, so what else
// it holds stays as it was; an unknown one is converted whole and appended.
template <class Base>
void UserDataShopSinkOf<Base>::SetArtifact(const ArtifactProto& artifact) {
    for (const auto& owned : *Player().Artifacts()) {
        if (owned && owned->ID() == artifact.id()) {
            owned->Level()->SetValue(artifact.level());
            return;
        }
    }
    Player().Artifacts()->Add(Proto2Local<ArtifactData>(&artifact));
}

template <class Base>
bool UserDataShopSinkOf<Base>::HasFashion(std::uint32_t id) const {
    const auto& owned = Player().Fashions();
    // Null entries do not count as owned, and an empty list gives false.
    return std::any_of(owned.begin(), owned.end(),
                       [id](const auto& fashion) { return fashion && fashion->ID() == id; });
}

// Appends without looking for an owned copy, so a caller that must not add a second one asks
// HasFashion first.
template <class Base>
void UserDataShopSinkOf<Base>::AddFashion(const FashionProto& fashion) {
    UserDataSocialSink().AddFashion(fashion);
}

// Each call adds a separate piece. The red point is recalculated after the Add so that the new
// piece is taken into account.
template <class Base>
void UserDataShopSinkOf<Base>::AddEquip(const EquipProto& equip) {
    Player().Equips()->Add(Proto2Local<EquipData>(&equip));
    Player().RecalculateEquipExchangeRedPoint();
}

// Returns a copy with the id, the bought count and the turn; changing it does nothing to the model
// until it is passed to SetGiftRecord. An empty result means no record at all, which differs from
// a record whose count is zero.
template <class Base>
std::optional<GiftProto> UserDataShopSinkOf<Base>::GiftRecord(GiftRecords list,
                                                              std::uint32_t id) const {
    const auto stored = FindGift(list, id);
    if (!stored)
        return std::nullopt;
    GiftProto record;
    record.set_id(stored->ID());
    record.set_boughttime(stored->BoughtTime()->Value());
    record.set_turn(stored->Turn());
    return record;
}

template <class Base>
void UserDataShopSinkOf<Base>::SetGiftRecord(GiftRecords list, const GiftProto& record) {
    // In place, so that watchers of the purchase count hear the new one.
    if (const auto stored = FindGift(list, record.id())) {
        // The turn goes first because it is a plain field: a watcher woken by the bought count
        // below then reads the turn that belongs to it.
        stored->SetTurn(record.turn());
        stored->BoughtTime()->SetValue(record.boughttime());
        return;
    }
    Records(list)->Add(Proto2Local<GiftData>(&record));
}

// Replaces the whole offer: the old goods are cleared, so an offer without goods leaves the list
// empty. The goods keep the order of the message, and MarkBlackMarketGoodSold relies on it because
// it addresses them by position.
template <class Base>
void UserDataShopSinkOf<Base>::SetBlackMarketOffer(const BlackMarketProto& offer) {
    UserData& user = Player();
    user.BlackMarketGoods()->Clear();
    for (const auto& good : offer.goods())
        user.BlackMarketGoods()->Add(Proto2Local<BlackMarketGoodData>(&good));
    // A missing expiry is stored as no value instead of as the converted default of the field, so
    // readers can tell it from a real time. A given one is converted from server time first.
    user.SetBlackExpireTime(offer.has_expiretime()
                                ? std::optional(Flint::ClientTime::FromServer(offer.expiretime()))
                                : std::nullopt);
}

template <class Base>
void UserDataShopSinkOf<Base>::MarkBlackMarketGoodSold(std::int32_t index) {
    const auto& goods = *Player().BlackMarketGoods();
    // With six goods the valid positions are 0 to 5; -1 and 6 throw before anything is written,
    // and with no goods every index does.
    if (index < 0 || index >= goods.Count())
        throw std::out_of_range("black-market good " + std::to_string(index) +
                                " is not in the offer");
    goods[index]->IsSold()->SetValue(true);
}

// The two-argument Proto2Local writes into the stored gift, so pointers to it stay good; the
// one-argument form builds a new object for the list.
template <class Base>
void UserDataShopSinkOf<Base>::SetLimitGift(const LimitGiftProto& gift) {
    if (const auto stored = Player().GetLimitGift(gift.key())) {
        Proto2Local(gift, *stored);
        return;
    }
    Player().LimitGifts()->Add(Proto2Local<LimitGiftData>(&gift));
}

// Looks up in two steps, the gift by key and then the entry by id. If key 7 holds entries 1 and 2,
// a message for entry 2 overwrites it and one for entry 3 is appended to the same gift, while key
// 8 creates a new gift with that single entry.
template <class Base>
void UserDataShopSinkOf<Base>::SetOnsaleGiftEntry(std::uint32_t key,
                                                  const OnsaleGiftEntryProto& entry) {
    for (const auto& gift : *Player().OnsaleGifts()) {
        if (!gift || gift->Key() != key)
            continue;
        for (const auto& stored : gift->Gifts()) {
            if (stored && stored->Id() == entry.id()) {
                Proto2Local(entry, *stored);
                return;
            }
        }
        gift->Gifts().push_back(Proto2Local<OnsaleGiftEntryData>(&entry));
        return;
    }
    auto added = std::make_shared<OnsaleGiftData>();
    added->SetKey(key);
    added->Gifts().push_back(Proto2Local<OnsaleGiftEntryData>(&entry));
    // Added last, with the key and the first entry already set, so the list does not hold a
    // half-filled gift at any point.
    Player().OnsaleGifts()->Add(added);
}

template <class Base>
void UserDataShopSinkOf<Base>::SetCardCutOff(CardKind card, platform::DateTime cutOff) {
    // Only Month is tested; every other kind writes the season card's date.
    if (card == CardKind::Month)
        Player().SetMonthCardCutOff(cutOff);
    else
        Player().SetSeasonCardCutOff(cutOff);
}

template <class Base>
void UserDataShopSinkOf<Base>::SetPlotData(const PlotDataProto& plot) {
    Proto2Local(plot, StoreAppliers::PlayerPlot());
}

template <class Base>
void UserDataShopSinkOf<Base>::SetDailyGiftData(const DailyGiftDataProto& data) {
    // A reference to the player's own pointer, so assigning to it below installs the new record in
    // the model.
    auto& holder = Player().DailyGiftData();
    if (!holder) {
        // A fill that left none: the state's own shape, then the same writes and notice.
        holder = Proto2Local<DailyGiftData>(&data);
    }
    DailyGiftData& gift = *holder;
    // By position, within the shapes the login record gave.
    auto& keys = *gift.Key();
    // The shorter side sets the limit and the stored list never grows. With three stored keys, a
    // message of five writes the first three, and a message of two leaves the third as it was. The
    // indexes below follow the same rule.
    for (int i = 0; i < data.key_size() && i < keys.Count(); ++i)
        keys.Set(i, data.key(i));
    gift.BuyCount()->SetValue(data.buycount());
    gift.SetLastRefreshTime(Flint::ClientTime::FromServer(data.lastrefreshtime()));
    auto& indexes = *gift.Indexes();
    for (int i = 0; i < indexes.Count() && i < data.indexes_size(); ++i)
        indexes.Set(i, data.indexes(i));
    // Last, so that its watchers see the rest already written.
    gift.IsNeedRefresh()->SetValueAndForceNotify(true);
}

// Creates the record on first use. The stored counter is 32 bits wide, so the mask keeps its low
// 32 bits.
template <class Base>
void UserDataShopSinkOf<Base>::SetActivityDrawMask(std::uint32_t key, std::int64_t mask) {
    auto& holder = Player().ActivityDrawData();
    if (!holder)
        holder = std::make_shared<BossFightData>();
    auto& counters = *holder->Contents();
    const auto value = static_cast<std::int32_t>(mask);
    // An existing counter is written through, which keeps its watchers attached; putting a new
    // reactive under the key would leave them on the old one. A missing or null entry gets a fresh
    // counter.
    if (const auto* held = counters.Find(key); held && *held)
        (*held)->SetValue(value);
    else
        counters.Set(key, MakeReactive<std::int32_t>(value));
}

// Counts one more use of the reward today. The first use adds an entry with a count of 1 and the
// next turns it into 2. The entries are protobuf messages, so raising a count sends no reactive
// notice.
template <class Base>
void UserDataShopSinkOf<Base>::AddFluctUse(std::uint32_t rewardId) {
    auto& uses = *Player().FluctInfo();
    for (const auto& use : uses) {
        if (use && use->id() == rewardId) {
            use->set_todaycount(use->todaycount() + 1);
            return;
        }
    }
    auto added = std::make_shared<FluctProto>();
    added->set_id(rewardId);
    added->set_todaycount(1);
    uses.Add(added);
}

// Only SummerBoxChanceUsed, SearchMapTaskClaimed and HeroExchanged read the key; the other marks
// ignore it. A summer box or a map task that the model does not hold is passed over without an
// error.
template <class Base>
void UserDataShopSinkOf<Base>::Mark(ShopMark mark, std::uint32_t key) {
    UserData& user = Player();
    switch (mark) {
        case ShopMark::ActivityRewardGot:
            return;
        case ShopMark::TreasureBoxKeyClaimed:
            // A record filled without big-activity flags has none yet.
            if (!user.BigActivityData())
                user.BigActivityData() = std::make_shared<BigActivityData>();
            user.BigActivityData()->GetIsTodayGet("TreasureBox")->Value()->SetValue(true);
            return;
        case ShopMark::SummerBoxChanceUsed: {
            if (!user.SummerBoxChance())
                return;  // no boxes held, none to count down
            // Each box key has its own number of chances left, and a claim takes one off, so 3
            // becomes 2. Zero is not checked here; the caller has to make sure a chance remains.
            auto& chances = *user.SummerBoxChance()->Contents();
            // Callers claim only boxes the store holds.
            if (const auto* held = chances.Find(key); held && *held)
                (*held)->SetValue((*held)->Value() - 1);
            return;
        }
        case ShopMark::FirstChargeRewardTaken:
            user.FirstChargeRewardGet()->SetValue(true);
            return;
        case ShopMark::SearchMapTaskClaimed:
            // Both the task table and the task under the key may be absent, and then nothing is
            // marked.
            if (const auto& tasks = user.SearchMapWeekTask()) {
                if (const auto task = tasks->Find(key))
                    task->RewardGet()->SetValue(true);
            }
            return;
        case ShopMark::HeroExchanged: {
            const auto& count = user.GetExchangeHeroData(key)->Count();
            count->SetValue(count->Value() + 1);
            return;
        }
    }
}

template <class Base>
void UserDataShopSinkOf<Base>::SetBranchCollected(std::int64_t) {
    // The collected total is the running item-collecting mode's own: its reply handler reads it.
}

template <class Base>
std::int32_t UserDataShopSinkOf<Base>::LoadoutCount() const {
    return Player().BattleConfig()->Count();
}

template <class Base>
void UserDataShopSinkOf<Base>::AddLoadout(const std::string& name, std::uint32_t id) {
    // Appended as the snapshot of the current set-up, then named.
    const auto loadout = Player().GetDefaultDbSimpleUserData();
    Player().BattleConfig()->Add(loadout);
    // The list received a pointer to this same object, so the name and id set after the Add reach
    // the stored loadout.
    loadout->set_name(name);
    loadout->set_id(id);
}

// An empty list opens no pop-up, so callers may pass a reply's items without checking them.
template <class Base>
void UserDataShopSinkOf<Base>::ShowItems(const Shown& items) {
    if (!items.empty())
        StateTargets::Current().PopReward(items, kShopRewardTitle);
}

template <class Base>
void UserDataShopSinkOf<Base>::ShowChargeReward(std::int64_t diamonds) {
    // The market handler is optional and returns true when it has shown the reward itself. Only if
    // it is not set or returns false does the common pop-up open, so the player does not see both.
    if (const auto& market = ChargeHandlers::Current().MarketChargeSuccess;
        market && market(diamonds))
        return;
    StateTargets::Current().PopReward({{DiamondId, diamonds}}, kShopRewardTitle);
}

template <class Base>
void UserDataShopSinkOf<Base>::ShowGiftDelivered(const Shown& items) {
    // Same order as for a charge, with the handler first. The fallback goes through ShowItems, so
    // an empty delivery shows nothing there, though the handler is still asked.
    if (const auto& market = ChargeHandlers::Current().MarketGiftSuccess; market && market(items))
        return;
    ShowItems(items);
}

template <class Base>
void UserDataShopSinkOf<Base>::ShowFloatingText(const std::string& text) {
    Net::ShowRefusal(text);  // server text: the reply policy's show escapes it
}

// The method bodies live in this source file only, so these two lines produce the code that other
// sources link against. Another base needs its own line here and a matching extern template in the
// header, or its users fail to link.
template class UserDataShopSinkOf<IShopStateSink>;
template class UserDataShopSinkOf<IDrawStateSink>;

}  // namespace Orvex::Data
