// The reward appliers: what every reply writes of resources and items into the signed-in player's
// state, with the first-gain red point, the paid-diamond rule and the gain displays. A negative
// resource leaves it unchanged; `set` writes a new total, else the count is added; "充值" marks
// diamonds gained as paid.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/core/ItemSource.h"

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace Orvex::Data {
class FashionProto;
class IItemCountSink;
class ItemDesc;
class ItemProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;
}  // namespace Orvex::Data
namespace Orvex::Message {
class IRewardMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data::Rewards {

using ItemList = google::protobuf::RepeatedPtrField<ItemProto>;

void SetLocalResourceData(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                          std::int64_t diamondConsume, std::int64_t page,
                          const std::string& source);
void SetLocalItemData(std::uint32_t itemid, std::int64_t count, bool set,
                      const std::string& source = DefaultItemSource);
// A reply's item list (null: nothing), each written as SetLocalItemData does; the gains of story
// items and points shown together, a chest's or key's on its own.
void UpdateItems(const ItemList* itemsProto, bool setOrAdd, const std::string& source);
// The one sink of the item totals reply rules set: each total written as SetLocalItemData sets it
// ("默认"), its gain shown as UpdateItems shows a list's.
IItemCountSink& ItemTotals();
void AddItem(const std::vector<std::pair<std::uint32_t, std::int64_t>>* items,
             const std::string& source);
// A snapshot of the current totals of the listed items, and the gains since one.
std::vector<ItemProto> SaveItems(const ItemList& items);
void PopSavedItems(const std::vector<ItemProto>& snapshot);
// A reply with new item totals and the supporter, surplus supporter, supporter artifacts and
// fashion it grants: written into the player's state, the gains (positive differences, the
// surplus count's change) shown when showUI and merged into rewardMsg when one is given.
void UpdateRewardMsg(Message::IRewardMsg& msg, bool showUI,
                     Message::IRewardMsg* rewardMsg = nullptr);
// Shows the items with the gift's supporter, surplus supporter, supporter artifact and fashion.
void PopReward(const std::vector<ItemProto>& items, const Message::SuperMarketGiftMsg& r);
// One description per item (type 1), supporter and surplus supporter (type 2, count 1) and
// supporter artifact (its kind id, type 3, count 1), in that order.
std::vector<ItemDesc> GetItemDescList(
    const ItemList& rewards, const google::protobuf::RepeatedPtrField<SupporterProto>& supporters,
    const google::protobuf::RepeatedPtrField<SuperfluousSupporterProto>& superfluousSupporters,
    const google::protobuf::RepeatedPtrField<SupporterArtifactProto>& supporterArtifacts);
// The progress counters the hero promotion resets.
void ClearProgress();
// Supporter state from any server message (null: nothing). A new supporter is added and follows
// its experience; a held one takes the message member by member, keeping passive skills beyond the
// message's list.
void SetLocalSupporterData(std::uint32_t supporterId, const SupporterProto* proto);
void SetLocalSuperfluousSupporterData(const SuperfluousSupporterProto* proto);
void UpdateSupporters(const google::protobuf::RepeatedPtrField<SupporterProto>& protos);
// With isAll the list is the whole surplus stock: held records it does not name go to 0.
void UpdateSuperfluousSupporters(
    const google::protobuf::RepeatedPtrField<SuperfluousSupporterProto>& current, bool isAll);

}  // namespace Orvex::Data::Rewards
