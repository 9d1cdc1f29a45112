// The bag's market requests on the local server, against the stored record. A monster material
// (item type 11) sells for 200 gold, a blessing piece (type 20) for its BlessSuitConfig Price in
// gold; nothing else sells. The element bag 103010 gives one chosen element (103001 to 103005) per
// bag; gem bag 102100 + L one chosen gem of level L per bag; the god-word, skill-book and
// building-material bags give the fixed contents of kBagContents per bag (the building-material
// bag opens one at a time). Every reply lists the new totals of what changed. A refused operation
// stores nothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Configs/BlessSuitConfig.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/gear/GemTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Config::ItemType;
using Orvex::Message::BuyItemMsg;
using Orvex::Message::CommonMsgWithParam;

constexpr std::int64_t kMonsterMaterialPrice = 200;
constexpr std::uint32_t kElementBag = 103010;
constexpr std::uint32_t kFirstElement = 103001;
constexpr std::uint32_t kLastElement = 103005;
constexpr std::uint32_t kFirstGemBag = 102100;  // + the gem level, up to 10
constexpr std::uint32_t kLastGemBag = 102110;
constexpr std::uint32_t kBuildMaterialBag = 104000;

// What one bag holds (item, amount), by bag item id.
const std::map<std::uint32_t, std::vector<DevGearRecord::Cost>>& BagContents() {
    static const std::map<std::uint32_t, std::vector<DevGearRecord::Cost>> contents{
        {106010, {{106011, 1}, {106012, 1}}},  // god-word bag: two god words
        {109001, {{109011, 2}}},               // skill-book bag: two skill books
        {kBuildMaterialBag, {{104011, 5}}},    // building-material bag: five materials
    };
    return contents;
}

std::optional<std::uint32_t> ItemTypeOf(const DevRequest& request, std::uint32_t id) {
    const auto items = ServerTable<Orvex::Config::ItemTable>(request.Server());
    if (!items->ContainsItem(id))
        return std::nullopt;
    return Orvex::Config::ItemTable::GetItemType(items->GetItemById(id));
}

// Sells "count" of "itemid"; Param is the JSON form of the gold received.
CommonMsgWithParam SellItem(const DevRequest& request) {
    const auto pieces =
        ServerRows<Orvex::Config::BlessSuitConfig>(request.Server(), "BlessSuitConfig");
    const auto id = static_cast<std::uint32_t>(request.Int("itemid"));
    const auto count = request.Int("count");
    const auto type = ItemTypeOf(request, id);
    return Transact<CommonMsgWithParam>(
        request, [&](DevGearRecord& gear, CommonMsgWithParam& reply) {
            std::int64_t price = 0;
            if (type == static_cast<std::uint32_t>(ItemType::MonsterMaterial)) {
                price = kMonsterMaterialPrice;
            } else if (type == static_cast<std::uint32_t>(ItemType::BlessSuit)) {
                for (const auto& e : pieces->contents()) {
                    if (e.key() == id)
                        price = e.value().price();
                }
            }
            if (price <= 0)
                throw Refusal{"该物品不能出售"};
            if (count <= 0 || gear.Count(id) < count)
                throw Refusal{"物品数量不足"};
            gear.Add(id, -count, nullptr);
            Orvex::Data::ItemProto proceeds;
            proceeds.set_id(DevGearRecord::GoldId);
            proceeds.set_count(price * count);
            gear.Add(proceeds.id(), proceeds.count(), nullptr);
            reply.set_param(Orvex::Data::SchemaCodec::ToJson(proceeds));
        });
}

// `count` bags of `bag` for `count` of `chosen` each time, or the bag's fixed contents.
void Open(DevGearRecord& gear, std::uint32_t bag, std::int64_t count,
          const std::vector<DevGearRecord::Cost>& perBag, BuyItemMsg& reply) {
    if (count <= 0 || gear.Count(bag) < count)
        throw Refusal{"道具数量不足"};
    gear.Add(bag, -count, reply.mutable_items());
    for (const auto& [item, amount] : perBag)
        gear.Add(item, amount * count, reply.mutable_items());
}

BuyItemMsg OpenElementBag(const DevRequest& request) {
    const auto element = static_cast<std::uint32_t>(request.Int("elementid"));
    const auto count = request.Int("count");
    return Transact<BuyItemMsg>(request, [&](DevGearRecord& gear, BuyItemMsg& reply) {
        if (element < kFirstElement || element > kLastElement || !ItemTypeOf(request, element))
            throw Refusal{"所选ID不存在"};
        Open(gear, kElementBag, count, {{element, 1}}, reply);
    });
}

BuyItemMsg OpenGemBag(const DevRequest& request) {
    const auto gems = ServerTable<Orvex::Config::GemTable>(request.Server());
    const auto bag = static_cast<std::uint32_t>(request.Int("itemId"));
    const auto gem = static_cast<std::uint32_t>(request.Int("gemid"));
    const auto count = request.Int("count");
    return Transact<BuyItemMsg>(request, [&](DevGearRecord& gear, BuyItemMsg& reply) {
        const auto* row = gems->Contents().Find(gem);
        if (bag < kFirstGemBag || bag > kLastGemBag || row == nullptr ||
            row->value().level() != bag - kFirstGemBag)
            throw Refusal{"所选ID不存在"};
        Open(gear, bag, count, {{gem, 1}}, reply);
    });
}

// A bag of kBagContents whose item is of `type`.
BuyItemMsg OpenFixedBag(const DevRequest& request, std::uint32_t bag, std::int64_t count,
                        ItemType type) {
    const auto contents = BagContents().find(bag);
    const bool known = contents != BagContents().end() &&
                       ItemTypeOf(request, bag) == static_cast<std::uint32_t>(type);
    return Transact<BuyItemMsg>(request, [&](DevGearRecord& gear, BuyItemMsg& reply) {
        if (!known)
            throw Refusal{"该道具不能打开"};
        Open(gear, bag, count, contents->second, reply);
    });
}

BuyItemMsg OpenGodWordBag(const DevRequest& request) {
    return OpenFixedBag(request, static_cast<std::uint32_t>(request.Int("itemid")),
                        request.Int("count"), ItemType::RandomGodWord);
}

BuyItemMsg OpenSkillBookBag(const DevRequest& request) {
    constexpr auto kSkillBookBag = static_cast<ItemType>(42);
    return OpenFixedBag(request, static_cast<std::uint32_t>(request.Int("itemid")),
                        request.Int("count"), kSkillBookBag);
}

BuyItemMsg OpenBuildMaterialBag(const DevRequest& request) {
    return OpenFixedBag(request, kBuildMaterialBag, 1, ItemType::BuildMaterialBag);
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "SuperMarket", "SellItem", CommonMsgWithParam, SellItem);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "OpenElementBag", BuyItemMsg, OpenElementBag);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "OpenGemBag", BuyItemMsg, OpenGemBag);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "OpenGodWordBag", BuyItemMsg, OpenGodWordBag);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "OpenSkillBookBag", BuyItemMsg, OpenSkillBookBag);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "OpenBuildMaterialBag", BuyItemMsg, OpenBuildMaterialBag);

}  // namespace devserver
