// The reward appliers: resources, items and the grants of reward replies written into the
// signed-in player's state, with the first-gain red point, the paid-diamond rule and the gain
// displays.
#include "state/updates/RewardAppliers.h"

#include <optional>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/IItemCountSink.h"
#include "data/core/ItemSource.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/gear/GemTable.h"
#include "data/gear/TavernReplyRules.h"
#include "data/modes/IRewardMsg.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::Rewards {
namespace {

// The title id handed to every reward pop-up opened from here.
constexpr std::int32_t RewardTitle = 10184;
constexpr std::uint32_t Chests = 300000;
constexpr std::uint32_t Keys = 300001;
constexpr std::uint32_t Points = 300002;
// Compared as exact text with the source of a diamond gain; any other spelling makes the gain
// count as unpaid.
constexpr const char* TopUp = "充值";

// Gives 0 when the item table is absent or does not list the id, so callers can compare the result
// without a check of their own.
std::uint32_t ItemConfigType(std::uint32_t id) {
    const auto table = Config::ItemTable::Instance();
    return table && table->ContainsItem(id) ? Config::ItemTable::GetItemType(table->GetItemById(id))
                                            : 0;
}

Data::ItemProto Item(std::uint32_t id, std::int64_t count) {
    Data::ItemProto item;
    item.set_id(id);
    item.set_count(count);
    return item;
}

bool IsGem(std::uint32_t id) {
    const auto table = Config::GemTable::Instance();
    return table && table->Contents().Contains(id);
}

}  // namespace

// The numbers are new totals, not differences. Zero is a real total and is written; a caller that
// changes one resource passes -1 for the others. Only gold and diamonds are also reported to the
// state targets.
void SetLocalResourceData(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                          std::int64_t diamondConsume, std::int64_t page,
                          const std::string& source) {
    UserData& user = UserData::Instance();
    Data::StateTargets& targets = Data::StateTargets::Current();
    if (gold >= 0) {
        const std::int64_t old = user.Gold()->Value();
        user.Gold()->SetValue(gold);
        // The amount logged is the positive difference to the old total, and an unchanged total
        // logs nothing.
        if (gold < old)
            targets.LogUseGold(old - gold);
        if (gold > old)
            targets.LogGetGold(gold - old);
    }
    if (diamond >= 0) {
        // Read before the write below, because both the paid-diamond rule and the report need the
        // old total.
        const std::int64_t previous = user.Diamond()->Value();
        // Unpaid diamonds are used up first. With 100 diamonds of which 30 are paid, a top-up to
        // 160 raises the paid part to 90. A drop from 100 to 50 leaves the 30 alone, while a drop
        // to 20 cuts the paid part to 20, so that it does not exceed the total left.
        if (diamond > previous && source == TopUp) {
            user.ValuableDiamond()->SetValue(user.ValuableDiamond()->Value() +
                                             (diamond - previous));
        } else if (diamond < previous && diamond < user.ValuableDiamond()->Value()) {
            user.ValuableDiamond()->SetValue(diamond);
        }
        user.Diamond()->SetValue(diamond);
        targets.TDGetReward(source, previous);
    }
    if (coin >= 0)
        user.Coin()->SetValue(coin);
    if (diamondConsume >= 0)
        user.DiamondConsume()->SetValue(diamondConsume);
    if (page >= 0)
        user.Page()->SetValue(page);
}

// Raises the first-gain flag if due, then sends the count to where it is kept: a few ids stand for
// resources or counters with a field of their own, and the rest are item stacks. Gold, coin,
// diamonds and pages go through SetLocalResourceData so that its logging and paid-diamond rule
// apply.
void SetLocalItemData(std::uint32_t itemid, std::int64_t count, bool set,
                      const std::string& source) {
    UserData& user = UserData::Instance();
    auto& flags = user.RedPointSubjects();
    const auto special = flags.find(Data::RedPointCondition::Item_SpecialB);
    // This has to run before the count is written, as a first gain is recognised by the held count
    // still being 0. Once the flag is on, later gains skip the block and the record is not saved
    // again.
    if (special != flags.end() && !special->second->Value() &&
        (itemid == Config::ConfigsExtensions::ELEMENT_BAG_ID ||
         itemid == Config::ConfigsExtensions::GEM_BOX_ID) &&
        count > 0 && user.GetItemCount(itemid) == 0) {
        special->second->SetValue(true);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Item_SpecialB});
    }
    // Turns both modes into a new total, which is what the setters below take. With 50 held and a
    // count of 20, `set` gives 20 and adding gives 70. A negative count subtracts; if the sum
    // drops below zero, SetLocalResourceData reads it as "leave unchanged".
    const auto total = [&](std::int64_t now) { return set ? count : now + count; };
    switch (itemid) {
        case 100001:
            SetLocalResourceData(total(user.Gold()->Value()), -1, -1, -1, -1,
                                 Data::DefaultItemSource);
            return;
        case 100002:
            SetLocalResourceData(-1, -1, total(user.Coin()->Value()), -1, -1,
                                 Data::DefaultItemSource);
            return;
        case 100003:
            // Only an added amount keeps its source. A set total is passed on under the default
            // source, so a rise it brings is not booked as paid diamonds.
            SetLocalResourceData(-1, total(user.Diamond()->Value()), -1, -1, -1,
                                 set ? std::string(Data::DefaultItemSource) : source);
            return;
        case 100005:
            SetLocalResourceData(-1, -1, -1, -1, total(user.Page()->Value()),
                                 Data::DefaultItemSource);
            return;
        case 107001:
            user.VipPoint()->SetValue(static_cast<std::uint32_t>(total(user.VipPoint()->Value())));
            return;
        case 300003: {
            const auto& tickets = user.ActivityDatas2()->TicketCount();
            tickets->SetValue(static_cast<std::int32_t>(total(tickets->Value())));
            return;
        }
        default: {
            const auto stack = user.GetItemSafely(itemid);
            stack->Count()->SetValue(total(stack->Count()->Value()));
            // Runs after the write so that the recalculation can see the new count. In `set` mode
            // the count is the total, so a repeated unchanged total above 0 triggers it as well,
            // while a total of 0 does not.
            if (count > 0 && IsGem(itemid))
                Data::StateTargets::Current().RecalculateAllGemRedPoint();
        }
    }
}

namespace {

using Shown = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// One entry of a reply's item list: written, and its gain (a story item's, the points') kept for
// the list's pop-up, a chest's or key's shown at once.
void ApplyListed(std::uint32_t id, std::int64_t count, bool setOrAdd, const std::string& source,
                 Shown& shown) {
    UserData& user = UserData::Instance();
    // Has to be read before the write, which overwrites the old total the gain is measured from.
    const std::int64_t before = user.GetItemCount(id);
    SetLocalItemData(id, count, setOrAdd, source);
    // A set entry carries the new total: 3 held and 5 listed is a gain of 2. An added entry is the
    // gain itself.
    const std::int64_t gain = setOrAdd ? user.GetItemCount(id) - before : count;
    // A set total that is equal or lower is written but not shown. Added entries pass here
    // whatever their sign.
    if (setOrAdd && gain <= 0)
        return;
    if (ItemConfigType(id) == static_cast<std::uint32_t>(Config::ItemType::StoryItem))
        shown.emplace_back(id, gain);
    if (id == Chests || id == Keys) {
        Data::StateTargets::Current().PopRewardBox(id, gain);
        Flint::FlintLog::Log(
            platform::Format(id == Chests ? "获得宝箱: {0}个" : "获得钥匙: {0}个", gain));
    } else if (id == Points) {
        shown.emplace_back(id, gain);
        Flint::FlintLog::Log(platform::Format("获得积分: {0}分", gain));
    }
}

// The gains are already written at this point, so when the target does not allow the pop-up only
// the display is dropped.
void PopListed(const Shown& shown) {
    Data::StateTargets& targets = Data::StateTargets::Current();
    if (targets.CanPopBattlePointChange() && !shown.empty())
        targets.PopReward(shown, RewardTitle);
}

}  // namespace

void UpdateItems(const ItemList* itemsProto, bool setOrAdd, const std::string& source) {
    if (!itemsProto)
        return;
    // One list gathers the gains of all entries, so a reply opens at most one shared pop-up, after
    // its last entry is written.
    Shown shown;
    for (const Data::ItemProto& e : *itemsProto)
        ApplyListed(e.id(), e.count(), setOrAdd, source, shown);
    PopListed(shown);
}

namespace {

// Lets rules that know only IItemCountSink write totals through the same path as a reply's list.
// Each call has its own list, so gains set one after another are shown one by one and not
// together.
class ItemTotalSink final : public IItemCountSink {
public:
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        Shown shown;
        ApplyListed(id, total, true, Data::DefaultItemSource, shown);
        PopListed(shown);
    }
};

}  // namespace

// The sink is built on the first call and lives until the program ends, so the reference may be
// kept. It has no fields, and sharing it between callers carries nothing over from one to the
// next.
IItemCountSink& ItemTotals() {
    static ItemTotalSink sink;
    return sink;
}

// Adds without the list pop-up or the chest and key displays of UpdateItems. Pairs are applied in
// order, so an id listed twice is added twice.
void AddItem(const std::vector<std::pair<std::uint32_t, std::int64_t>>* items,
             const std::string& source) {
    if (!items)
        return;
    for (const auto& [id, count] : *items)
        SetLocalItemData(id, count, false, source);
}

// Takes only the ids from the list; its counts are ignored in favour of what the player holds now.
// Call it before the reply is applied, then hand the result to PopSavedItems afterwards.
std::vector<Data::ItemProto> SaveItems(const ItemList& items) {
    std::vector<Data::ItemProto> snapshot;
    for (const Data::ItemProto& e : items) {
        Data::ItemProto& now = snapshot.emplace_back();
        now.set_id(e.id());
        now.set_count(UserData::Instance().GetItemCount(e.id()));
    }
    return snapshot;
}

// Compares the present totals with the snapshot, so it shows the net change whatever wrote it: 4
// saved and 9 held now shows 5. Items that stayed equal or went down are left out, and with no
// gain at all nothing opens.
void PopSavedItems(const std::vector<Data::ItemProto>& snapshot) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> gains;
    for (const Data::ItemProto& e : snapshot) {
        const std::int64_t gain = UserData::Instance().GetItemCount(e.id()) - e.count();
        if (gain > 0)
            gains.emplace_back(e.id(), gain);
    }
    if (!gains.empty())
        Data::StateTargets::Current().PopReward(gains, RewardTitle);
}

// Works in a fixed order: measure the item gains, write the state, show the gains, then merge
// them. The reply holds new totals while the pop-up and rewardMsg receive differences, so each old
// count must be read before its write.
void UpdateRewardMsg(Message::IRewardMsg& msg, bool showUI, Message::IRewardMsg* rewardMsg) {
    UserData& user = UserData::Instance();
    std::vector<Data::ItemProto> items;
    // Has to precede UpdateItems, after which held and listed totals would match and each gain
    // would be 0.
    for (const Data::ItemProto& e : msg.Items()) {
        const std::int64_t gain = e.count() - user.GetItemCount(e.id());
        if (gain > 0)
            items.push_back(Item(e.id(), gain));
    }
    UpdateItems(&msg.Items(), true, Data::DefaultItemSource);
    // Copies: the message may be the one that collects the gains.
    std::optional<Data::SupporterProto> supporter;
    std::vector<Data::SupporterProto> supporters;
    if (const Data::SupporterProto* won = msg.Supporter()) {
        supporter = *won;
        Data::StoreAppliers::SetLocalSupporterData(won->id(), *won);
        supporters.push_back(*won);
    }
    std::vector<Data::SuperfluousSupporterProto> surplus;
    if (const Data::SuperfluousSupporterProto* copies = msg.SuperfluousSupporter()) {
        const std::uint32_t id = copies->id();
        // Looked up before the write for the same reason. A listed count of 7 with 5 held gives 2,
        // and with no record yet it gives 7. Unlike the items, the entry is kept even if the
        // difference is 0 or negative.
        const auto owned =
            Data::FindFirst(user.SuperfluousSupporters(),
                            [id](const Data::SuperfluousSupporterData& s) { return s.ID() == id; });
        Data::SuperfluousSupporterProto& gain = surplus.emplace_back();
        gain.set_id(id);
        gain.set_count(copies->count() - (owned ? owned->Count()->Value() : 0));
        Data::StoreAppliers::SetLocalSuperfluousSupporterData(id, copies->count());
    }
    const std::vector<Data::SupporterArtifactProto> artifacts(msg.SupporterArtifacts().begin(),
                                                              msg.SupporterArtifacts().end());
    for (const Data::SupporterArtifactProto& artifact : artifacts)
        Data::StoreAppliers::SetLocalSupporterArtifact(artifact);
    std::vector<Data::FashionProto> fashions;
    if (const Data::FashionProto* fashion = msg.Fashion()) {
        // Appended without looking for an equal entry, so applying the same reply twice adds the
        // fashion twice.
        user.Fashions().push_back(Data::Proto2Local<Data::FashionData>(fashion));
        fashions.push_back(*fashion);
    }
    // The pop-up opens only if at least one of the five lists has an entry; a reply that brings
    // nothing new stays silent.
    if (showUI && !(items.empty() && supporters.empty() && surplus.empty() && artifacts.empty() &&
                    fashions.empty())) {
        Data::StateTargets::Current().PopRewardLists(&items, &supporters, &surplus, &artifacts,
                                                     &fashions, RewardTitle);
    }
    if (rewardMsg == nullptr)
        return;
    // The differences are appended to what rewardMsg already lists, so several replies can be
    // collected in one message. An item gained in two of them appears as two entries.
    for (const Data::ItemProto& gain : items)
        *rewardMsg->MutableItems().Add() = gain;
    if (!surplus.empty())
        rewardMsg->SetSuperfluousSupporter(&surplus.front());
    // Reads the local copy: if rewardMsg is msg itself, this loop would otherwise append to the
    // very list it walks.
    for (const Data::SupporterArtifactProto& artifact : artifacts)
        *rewardMsg->MutableSupporterArtifacts().Add() = artifact;
    if (!fashions.empty())
        rewardMsg->SetFashion(&fashions.front());
    // Set on every merge, with null when this reply granted no supporter. The surplus supporter
    // and the fashion above are set only when there is one.
    rewardMsg->SetSupporter(supporter ? &*supporter : nullptr);
}

// Display only: nothing is written to the player's state, so the gift must be applied elsewhere.
// The surplus supporter is passed with its id alone, without a count.
void PopReward(const std::vector<Data::ItemProto>& items, const Message::SuperMarketGiftMsg& r) {
    std::vector<Data::SupporterProto> supporters;
    if (r.has_supporter())
        supporters.emplace_back().set_id(r.supporter().id());
    std::vector<Data::SuperfluousSupporterProto> surplus;
    if (r.has_superfluoussupporter())
        surplus.emplace_back().set_id(r.superfluoussupporter().id());
    std::vector<Data::SupporterArtifactProto> artifacts;
    if (r.has_supporterartifact()) {
        Data::SupporterArtifactProto& piece = artifacts.emplace_back();
        // Both fields take the kind id, so the piece shown does not carry the id of one particular
        // artifact.
        piece.set_id(r.supporterartifact().eid());
        piece.set_eid(r.supporterartifact().eid());
    }
    std::vector<Data::FashionProto> fashions;
    if (r.has_fashion())
        fashions.push_back(r.fashion());
    Data::StateTargets::Current().PopRewardLists(&items, &supporters, &surplus, &artifacts,
                                                 &fashions, RewardTitle);
}

std::vector<Data::ItemDesc> GetItemDescList(
    const ItemList& rewards,
    const google::protobuf::RepeatedPtrField<Data::SupporterProto>& supporters,
    const google::protobuf::RepeatedPtrField<Data::SuperfluousSupporterProto>&
        superfluousSupporters,
    const google::protobuf::RepeatedPtrField<Data::SupporterArtifactProto>& supporterArtifacts) {
    std::vector<Data::ItemDesc> list;
    const auto add = [&list](std::uint32_t id, std::int64_t count, std::int32_t type) {
        Data::ItemDesc& d = list.emplace_back();
        d.set_id(id);
        d.set_count(count);
        d.set_type(type);
    };
    for (const Data::ItemProto& item : rewards)
        add(item.id(), item.count(), 1);
    for (const Data::SupporterProto& supporter : supporters)
        add(supporter.id(), 1, 2);
    // The copies' own count is not used: a surplus of 5 is still described with count 1.
    for (const Data::SuperfluousSupporterProto& copies : superfluousSupporters)
        add(copies.id(), 1, 2);
    for (const Data::SupporterArtifactProto& artifact : supporterArtifacts)
        add(artifact.eid(), 1, 3);
    return list;
}

void SetLocalSupporterData(std::uint32_t supporterId, const Data::SupporterProto* proto) {
    if (proto)
        Data::StoreAppliers::SetLocalSupporterData(supporterId, *proto);
}

void SetLocalSuperfluousSupporterData(const Data::SuperfluousSupporterProto* proto) {
    if (proto)
        Data::StoreAppliers::SetLocalSuperfluousSupporterData(proto->id(), proto->count());
}

// Each entry is applied on its own under the id it carries; supporters the list does not name are
// not touched here.
void UpdateSupporters(const google::protobuf::RepeatedPtrField<Data::SupporterProto>& protos) {
    for (const Data::SupporterProto& p : protos)
        SetLocalSupporterData(p.id(), &p);
}

void UpdateSuperfluousSupporters(
    const google::protobuf::RepeatedPtrField<Data::SuperfluousSupporterProto>& current,
    bool isAll) {
    Data::TavernReplyRules::ApplySurplus(current, isAll, Data::StoreSinks::Tavern());
}

// A counter missing from this list keeps its value, so a new one that has to restart with the
// others must be added here.
void ClearProgress() {
    UserData& user = UserData::Instance();
    user.SetMeltCount(0);
    user.SetRaidCount(0);
    user.SetBlackMarketBuyCount(0);
    user.SetFastBattleCount(0);
    user.SetMissionCount(0);
    user.SetEncounterCount(0);
    user.SetDuelWinCount(0);
}

}  // namespace Orvex::Data::Rewards
