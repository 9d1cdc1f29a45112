// Blessing chests, blessing slots and god-word parts on the local server, against the stored record:
// the first card of a chest is free and every later one costs coins at the encounter table's card
// price; a slot unlocks for its
// blessing phase's cost and takes a held piece of its position; a conversion takes three rare pieces
// (1000 melting currency) or one epic piece (500) for an epic piece of the same blessing; the shop
// sells one piece of the current blessing's row; a god-word part is inserted from a held item of the
// god word's level. A refused operation stores nothing.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Configs/GodWords.pb.h"
#include "Configs/GodWordsLimit.pb.h"
#include "Configs/Words.pb.h"
#include "Messages/BlessChestMsg.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GodWordMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/BlessShopTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/GodWordRecord.h"
#include "data/gear/GemTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/social/EncounterTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {
namespace {

using Orvex::Data::BlessChestProto;
using Orvex::Data::BlessReplyRules;
using Orvex::Message::BlessChestMsg;
using Orvex::Message::BlessMsg;
using Orvex::Message::GodWordMsg;

// The coins a later card costs; none for a card the item table cannot price.
std::optional<std::int64_t> CardPrice(const DevRequest& request,
                                      const Orvex::Data::BlessChestProto::BlessChestReward& card) {
    // The item table is asked first, so a card it does not know ends as nullopt, which Open turns
    // into a refusal instead of a price of zero.
    const auto items = ServerTable<Orvex::Config::ItemTable>(request.Server());
    if (!items->ContainsItem(card.id()))
        return std::nullopt;
    const auto gems = ServerTable<Orvex::Config::GemTable>(request.Server());
    return ServerTable<Orvex::Config::EncounterTable>(request.Server())
        ->CardPrice(card.id(), card.count(), *items, gems.get());
}

BlessChestProto* HeldChest(DevGearRecord& gear, std::uint32_t id) {
    auto* chests = gear.Record().mutable_blesschests();
    auto it = std::find_if(chests->begin(), chests->end(),
                           [&](const BlessChestProto& c) { return c.id() == id; });
    return it == chests->end() ? nullptr : &*it;
}

// A refused opening still sends the chest as the server holds it.
BlessChestMsg Open(const DevRequest& request) {
    const auto chestId = static_cast<std::uint32_t>(request.Int("chestId"));
    const auto index = request.Int("index");
    // Lives outside the transaction so the chest can still be sent after a refusal has ended the
    // change function. It stays empty for an unknown chest id.
    std::optional<BlessChestProto> held;
    BlessChestMsg answer =
        Transact<BlessChestMsg>(request, [&](DevGearRecord& gear, BlessChestMsg& reply) {
            BlessChestProto* chest = HeldChest(gear, chestId);
            if (chest == nullptr)
                throw Refusal{"没有这个宝箱"};
            // Copied before anything is changed, so a refusal further down shows the chest as it
            // is stored.
            held = *chest;
            // The range test has to come first, because rewards() is only valid from 0 to
            // rewards_size() - 1. A card already got is refused, so it is neither paid for nor
            // given twice.
            if (index < 0 || index >= chest->rewards_size() ||
                chest->rewards(static_cast<int>(index)).got())
                throw Refusal{"无法打开"};
            auto& r = gear.Record();
            std::int64_t price = 0;
            // The first opening sets isshow below, so it tells the free card from the paid ones.
            // While it is false the price stays 0; afterwards a card without a price is refused
            // rather than given away.
            if (chest->isshow()) {
                const auto priced = CardPrice(request, chest->rewards(static_cast<int>(index)));
                if (!priced)
                    throw Refusal{"无法定价"};
                price = *priced;
            }
            // Tested before the subtraction, so a price cannot take the coins below zero: with 500
            // coins a card at 300 leaves 200, and a second one at 300 is refused.
            if (r.coin() < price)
                throw Refusal{"金币不足"};
            r.set_coin(r.coin() - price);
            auto* card = chest->mutable_rewards(static_cast<int>(index));
            card->set_got(true);
            chest->set_isshow(true);
            if (BlessReplyRules::IsArtifactCard(card->id())) {
                // The new id is one above the highest in use, or 1 for an empty list: ids 2 and 5
                // give 6. Gaps are not filled.
                std::uint32_t id = 1;
                for (const auto& a : r.supporterartifacts())
                    id = std::max(id, a.id() + 1);
                auto* artifact = r.add_supporterartifacts();
                artifact->set_id(id);
                artifact->set_eid(card->id());
                artifact->set_level(1);
                artifact->set_isnew(true);
                *reply.mutable_rewardartifact() = *artifact;
            } else {
                // A fresh list receives just this one Add, so Get(0) is the drawn item. Its count
                // is the new total held, not the number on the card: 4 held and a card of 3 send
                // 7.
                DevGearRecord::Changed changed;
                gear.Add(card->id(), card->count(), &changed);
                *reply.mutable_reward() = changed.Get(0);
            }
            *reply.mutable_targetchest() = *chest;
            // Read after the card is given, so a card that itself pays coins or diamonds is
            // already in these totals.
            reply.set_diamond(r.diamond());
            reply.set_diamondconsume(r.diamondconsume());
            reply.set_coin(r.coin());
        });
    if (!answer.success() && held)
        *answer.mutable_targetchest() = *held;
    return answer;
}

Orvex::Message::CommonMsg Remove(const DevRequest& request) {
    const auto chestId = static_cast<std::uint32_t>(request.Int("chestId"));
    using Orvex::Message::CommonMsg;
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        auto* chests = gear.Record().mutable_blesschests();
        // remove_if does not tell whether anything matched, so the sizes are compared; an
        // unchanged list means an unknown id. Unopened cards do not prevent the removal.
        const auto before = chests->size();
        chests->erase(std::remove_if(chests->begin(), chests->end(),
                                     [&](const auto& c) { return c.id() == chestId; }),
                      chests->end());
        if (chests->size() == before)
            throw Refusal{"没有这个宝箱"};
    });
}

// Turns the eight numbered fields into an array for the request's zero-based index: blesssuit1 is
// element 0, blesssuit8 element 7. It is a copy, so writes go through SetSlot.
std::array<std::uint32_t, 8> Slots(const Orvex::Data::CharacterDataProto& r) {
    return {r.blesssuit1(), r.blesssuit2(), r.blesssuit3(), r.blesssuit4(),
            r.blesssuit5(), r.blesssuit6(), r.blesssuit7(), r.blesssuit8()};
}

// Counterpart of Slots with the same zero-based index; piece 0 empties the slot. Another index
// silently changes nothing, so callers pass one that SlotIndex has checked.
void SetSlot(Orvex::Data::CharacterDataProto& r, int index, std::uint32_t piece) {
    switch (index) {
        case 0:
            r.set_blesssuit1(piece);
            break;
        case 1:
            r.set_blesssuit2(piece);
            break;
        case 2:
            r.set_blesssuit3(piece);
            break;
        case 3:
            r.set_blesssuit4(piece);
            break;
        case 4:
            r.set_blesssuit5(piece);
            break;
        case 5:
            r.set_blesssuit6(piece);
            break;
        case 6:
            r.set_blesssuit7(piece);
            break;
        case 7:
            r.set_blesssuit8(piece);
            break;
        default:
            break;
    }
}

// The complete slot state, as every slot reply carries it.
void SlotState(const Orvex::Data::CharacterDataProto& r, BlessMsg& reply) {
    const auto slots = Slots(r);
    reply.set_blesssocket(r.blesssocket());
    reply.set_blesssuit1(slots[0]);
    reply.set_blesssuit2(slots[1]);
    reply.set_blesssuit3(slots[2]);
    reply.set_blesssuit4(slots[3]);
    reply.set_blesssuit5(slots[4]);
    reply.set_blesssuit6(slots[5]);
    reply.set_blesssuit7(slots[6]);
    reply.set_blesssuit8(slots[7]);
}

// Runs before the transaction and throws an HTTP error, not a Refusal. The array lookups on Slots
// and the shift in PunchBless rely on the range it guarantees.
int SlotIndex(const DevRequest& request) {
    const auto index = request.Int("index");
    if (index < 0 || index > 7)
        throw DevHttpError(400, "index must be 0 to 7");
    return static_cast<int>(index);
}

BlessMsg PunchBless(const DevRequest& request) {
    const int index = SlotIndex(request);
    const auto blessings = ServerTable<Orvex::Config::BlessTable>(request.Server());
    return Transact<BlessMsg>(request, [&](DevGearRecord& gear, BlessMsg& reply) {
        auto& r = gear.Record();
        if (BlessReplyRules::IsSlotUnlocked(r.blesssocket(), index))
            throw Refusal{"已解锁"};
        const auto* bless = blessings->GetOneBlessConfig(std::max(1u, r.blesslevel()));
        // Phases are indexed by slot, so slot 2 costs what phase 2 lists, both counted from 0.
        // Slots beyond the row's phases are refused. Lower slots need not be unlocked first.
        if (bless == nullptr || index >= bless->phase_size())
            throw Refusal{"没有祝福配置"};
        std::vector<DevGearRecord::Cost> cost;
        for (const auto& c : bless->phase(index).cost())
            cost.emplace_back(c.itemid(), c.num());
        if (!gear.CanPay(cost))
            throw Refusal{"材料不足"};
        gear.Pay(cost, reply.mutable_items());
        // Each slot has its own bit: a blesssocket of 5 (slots 0 and 2) with index 1 becomes 7.
        // The field is signed, so the bits are combined as unsigned.
        r.set_blesssocket(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(r.blesssocket()) | (1u << index)));
        SlotState(r, reply);
    });
}

BlessMsg EquipBless(const DevRequest& request) {
    const int index = SlotIndex(request);
    const auto piece = static_cast<std::uint32_t>(request.Int("suitid"));
    const auto suits = ServerTable<Orvex::Config::BlessSuitConfigTable>(request.Server());
    return Transact<BlessMsg>(request, [&](DevGearRecord& gear, BlessMsg& reply) {
        auto& r = gear.Record();
        // The table's positions count from 1 and the request's index from 0, so index 0 takes a
        // piece of position 1. An id without a row is no blessing piece.
        const auto* row = suits->Contents().Find(piece);
        if (row == nullptr || row->value().position() != static_cast<std::uint32_t>(index) + 1) {
            throw Refusal{"部位不符"};
        }
        if (!BlessReplyRules::IsSlotUnlocked(r.blesssocket(), index))
            throw Refusal{"未解锁"};
        if (gear.Count(piece) < 1)
            throw Refusal{"没有这个祝福套件"};
        // The worn piece returns to the holdings before its slot is overwritten; otherwise it
        // would be lost. If old and new are the same piece, 2 held goes to 3 and back to 2, and
        // the reply lists the item once with 2.
        if (const std::uint32_t worn = Slots(r)[static_cast<std::size_t>(index)]; worn != 0)
            gear.Add(worn, 1, reply.mutable_items());
        gear.Add(piece, -1, reply.mutable_items());
        SetSlot(r, index, piece);
        SlotState(r, reply);
    });
}

BlessMsg UnequipBless(const DevRequest& request) {
    const int index = SlotIndex(request);
    return Transact<BlessMsg>(request, [&](DevGearRecord& gear, BlessMsg& reply) {
        auto& r = gear.Record();
        // 0 marks an empty slot, and the id has to be read before SetSlot clears it. The unlock
        // bit is not touched, so the slot can be filled again without paying.
        const std::uint32_t worn = Slots(r)[static_cast<std::size_t>(index)];
        if (worn == 0)
            throw Refusal{"该位置没有祝福套件"};
        gear.Add(worn, 1, reply.mutable_items());
        SetSlot(r, index, 0);
        SlotState(r, reply);
    });
}

constexpr std::uint32_t kMeltingId = 100004;
constexpr std::uint32_t kRare = 3;
constexpr std::uint32_t kEpic = 4;

// The blessing the hero's rank and stage reach, as the client counts it (0 below rank 2).
std::uint32_t CurrentBless(const Orvex::Data::CharacterDataProto& r) {
    // The count starts at rank 2: stage 1 there gives 2 * 3 + 1 - 6 = 1, and rank 3 stage 2 gives
    // 9 + 2 - 6 = 5. The sum is signed and 64 bits wide until the final cast.
    if (r.level() < 2)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(r.level()) * 3 + r.internallevel() -
                                      6);
}

// Three rare pieces, or one epic piece followed by two empty ids, become the epic target of the
// same blessing; the price follows the kind of conversion.
BlessMsg Forge(const DevRequest& request) {
    const auto target = static_cast<std::uint32_t>(request.Int("targetid"));
    const auto suits = ServerTable<Orvex::Config::BlessSuitConfigTable>(request.Server());
    const auto items = ServerTable<Orvex::Config::ItemTable>(request.Server());
    std::vector<std::uint32_t> ids;
    for (const auto& text : request.All("ids"))
        ids.push_back(static_cast<std::uint32_t>(std::stoul(text)));
    // Answers 0 for an id missing from either table, which equals neither kRare nor kEpic. It also
    // guards the lookups: GetItemById and blessOf are reached only for ids that both tables hold.
    const auto rank = [&](std::uint32_t id) -> std::uint32_t {
        if (!suits->Contents().Contains(id) || !items->ContainsItem(id))
            return 0;
        return Orvex::Config::ItemTable::GetRank(items->GetItemById(id));
    };
    const auto blessOf = [&](std::uint32_t id) { return suits->GetBlessSuitEntry(id).suit(); };
    return Transact<BlessMsg>(request, [&](DevGearRecord& gear, BlessMsg& reply) {
        if (ids.empty() || rank(target) != kEpic)
            throw Refusal{"无法锻造"};
        const std::uint32_t bless = blessOf(target);
        std::vector<DevGearRecord::Cost> cost;
        // The first id decides the kind of the whole conversion. If x is epic, the list x, 0, 0
        // passes and x, y, 0 is refused; if it is not, each id has to be rare.
        const bool epic = rank(ids[0]) == kEpic;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::uint32_t id = ids[i];
            if (epic && i > 0) {
                if (id != 0)
                    throw Refusal{"无法锻造"};
                continue;
            }
            if ((!epic && rank(id) != kRare) || blessOf(id) != bless)
                throw Refusal{"无法锻造"};
            // A piece may be sent more than once, and its amounts are summed: ids 7, 7, 9 become 7
            // twice and 9 once. As separate entries of 1, both sevens would pass CanPay with a
            // single one held.
            auto it = std::find_if(cost.begin(), cost.end(),
                                   [&](const auto& c) { return c.first == id; });
            if (it == cost.end())
                cost.emplace_back(id, 1);
            else
                ++it->second;
        }
        cost.emplace_back(kMeltingId, epic
                                          ? Orvex::Config::BlessSuitConfigTable::EPIC_CONVERT_COST
                                          : Orvex::Config::BlessSuitConfigTable::RARE_CONVERT_COST);
        if (!gear.CanPay(cost))
            throw Refusal{"材料不足"};
        // Pieces and currency leave together after one check. Worn pieces do not count as
        // material, because equipping took them out of the holdings.
        gear.Pay(cost, reply.mutable_items());
        gear.Add(target, 1, reply.mutable_items());
        SlotState(gear.Record(), reply);
    });
}

// Entry `index` of the current blessing's shop row: its price paid, one piece of it given.
Orvex::Message::BuyItemMsg BuyBlessSuit(const DevRequest& request) {
    using Orvex::Message::BuyItemMsg;
    const auto index = request.Int("index");
    const auto shops = ServerTable<Orvex::Config::BlessShopTable>(request.Server());
    return Transact<BuyItemMsg>(request, [&](DevGearRecord& gear, BuyItemMsg& reply) {
        // The row is chosen from the record inside the transaction, so the rank and stage stored
        // now decide what index refers to, whatever row the client last showed.
        const auto* shop = shops->GetBlessShopConfig(CurrentBless(gear.Record()));
        if (shop == nullptr || index < 0 || index >= shop->blesssuit_size())
            throw Refusal{"没有这个商品"};
        const auto& entry = shop->blesssuit(static_cast<int>(index));
        // itemid and num are the price, while bless is the piece sold, one at a time however high
        // num is.
        const std::vector<DevGearRecord::Cost> cost{{entry.itemid(), entry.num()}};
        if (!gear.CanPay(cost))
            throw Refusal{"材料不足"};
        gear.Pay(cost, reply.mutable_items());
        gear.Add(entry.bless(), 1, reply.mutable_items());
        const auto& r = gear.Record();
        reply.set_gold(r.gold());
        reply.set_diamond(r.diamond());
        reply.set_coin(r.coin());
        reply.set_diamondconsume(r.diamondconsume());
    });
}

// The part of slot index at the god word's level (Compound1 to Compound6 of its level row).
std::uint32_t PartOf(const Orvex::Config::GodWords& table, const Orvex::Data::GodWordProto& word,
                     int index) {
    // Finds the entry whose key is the god word's eid, then its row for the current level. 0
    // stands for a missing row as well as an unset part. index must be 0 to 5: Insert checks it
    // first and Evolve passes 0.
    for (const auto& e : table.contents()) {
        if (e.key() != word.eid())
            continue;
        for (const auto& level : e.value().godwords()) {
            if (level.level() != word.level())
                continue;
            const std::array<std::uint32_t, 6> parts{level.compound1(), level.compound2(),
                                                     level.compound3(), level.compound4(),
                                                     level.compound5(), level.compound6()};
            return parts[static_cast<std::size_t>(index)];
        }
    }
    return 0;
}

Orvex::Data::GodWordProto* HeldGodWord(DevGearRecord& gear, std::uint32_t id) {
    auto* words = gear.Record().mutable_godwords();
    auto it =
        std::find_if(words->begin(), words->end(), [&](const auto& w) { return w.id() == id; });
    return it == words->end() ? nullptr : &*it;
}

GodWordMsg Insert(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("godWordId"));
    const auto index = request.Int("index");
    const auto table = ServerRows<Orvex::Config::GodWords>(request.Server(), "GodWords");
    return Transact<GodWordMsg>(request, [&](DevGearRecord& gear, GodWordMsg& reply) {
        auto* it = HeldGodWord(gear, id);
        if (it == nullptr)
            throw Refusal{"没有这个神语"};
        // index is tested before IsInserted sees it, and the same test keeps PartOf within its six
        // parts.
        if (index < 0 || index > 5 ||
            Orvex::Data::GodWordRecord::IsInserted(*it, static_cast<std::int32_t>(index))) {
            throw Refusal{"无法镶嵌"};
        }
        const std::uint32_t part = PartOf(*table, *it, static_cast<int>(index));
        if (part == 0 || gear.Count(part) < 1)
            throw Refusal{"没有对应的神语碎片"};
        // The part is spent and the slot marked in one transaction, so neither is stored without
        // the other.
        gear.Add(part, -1, reply.mutable_items());
        Orvex::Data::GodWordRecord::SetInserted(*it, static_cast<std::int32_t>(index), true);
        *reply.mutable_targetgodword() = *it;
    });
}

// Crafts one entry item from the materials of its Words row.
GodWordMsg Compound(const DevRequest& request) {
    const auto target = static_cast<std::uint32_t>(request.Int("target"));
    const auto words = ServerRows<Orvex::Config::Words>(request.Server(), "Words");
    // Points into words, which lives until this function returns and so outlasts the transaction.
    // It stays null when no entry makes the target; with several, the last one counts.
    const Orvex::Config::OneGodWordEntry* row = nullptr;
    for (const auto& e : words->contents()) {
        if (e.value().itemid() == target)
            row = &e.value();
    }
    return Transact<GodWordMsg>(request, [&](DevGearRecord& gear, GodWordMsg& reply) {
        // Without this test a row with no materials would give an empty cost list, which passes
        // CanPay, and the item would cost nothing.
        if (row == nullptr || row->compound_size() == 0 || row->compound(0).item() == 0)
            throw Refusal{"无法合成"};
        std::vector<DevGearRecord::Cost> cost;
        for (const auto& m : row->compound())
            cost.push_back({m.item(), m.num()});
        if (!gear.CanPay(cost))
            throw Refusal{"材料不足"};
        gear.Pay(cost, reply.mutable_items());
        gear.Add(target, 1, reply.mutable_items());
    });
}

// Raises a god word with six inserted parts one level when the next level has a suit row and its
// limit's condition holds; the new level's slots start empty.
GodWordMsg Evolve(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("godWordId"));
    const auto suits = ServerRows<Orvex::Config::GodWords>(request.Server(), "GodWords");
    const auto limits = ServerRows<Orvex::Config::GodWordsLimit>(request.Server(), "GodWordsLimit");
    const auto conditions = ServerTable<Orvex::Config::UnlockConditionsTable>(request.Server());
    return Transact<GodWordMsg>(request, [&](DevGearRecord& gear, GodWordMsg& reply) {
        auto* word = HeldGodWord(gear, id);
        if (word == nullptr)
            throw Refusal{"没有这个神语"};
        // One slot still empty is enough to refuse. No parts are taken here, as Insert has already
        // spent them.
        const auto slots = Orvex::Data::GodWordRecord::GetInsertState(*word);
        if (std::find(slots.begin(), slots.end(), false) != slots.end())
            throw Refusal{"神语未镶嵌完整"};
        const std::uint32_t next = word->level() + 1;
        // A copy at the next level lets PartOf answer for it while the stored word stays unchanged
        // until the checks have passed. A word at level 3 needs a level 4 row with a first part
        // and a limit row with key 4.
        Orvex::Data::GodWordProto raised = *word;
        raised.set_level(next);
        const bool hasLevel = PartOf(*suits, raised, 0) != 0;
        const Orvex::Config::OneGodWordLimit* limit = nullptr;
        for (const auto& e : limits->contents()) {
            if (e.key() == next)
                limit = &e.value();
        }
        if (!hasLevel || limit == nullptr)
            throw Refusal{"神语已满级"};
        // An unlock of 0 means no condition. Otherwise it is judged on gear.View(), the same
        // record this transaction changes.
        if (limit->unlock() != 0 &&
            !conditions->CanUnlock(gear.View(), limit->unlock(), limit->unlockparam()))
            throw Refusal{"进阶条件未满足"};
        // Written through word into the record. Without the reset, the old level's inserted marks
        // would count for the new level and the word could be raised again at once.
        word->set_level(next);
        Orvex::Data::GodWordRecord::Reset(*word);
        *reply.mutable_targetgodword() = *word;
    });
}

}  // namespace

// The handlers sit in the unnamed namespace, so they have to be registered in this file, each with
// the reply type it returns.
DEVSERVER_ENDPOINT(Game, "BlessChest", "Open", BlessChestMsg, Open);
DEVSERVER_ENDPOINT(Game, "BlessChest", "Remove", Orvex::Message::CommonMsg, Remove);
DEVSERVER_ENDPOINT(Game, "Equip", "PunchBless", BlessMsg, PunchBless);
DEVSERVER_ENDPOINT(Game, "Equip", "EquipBless", BlessMsg, EquipBless);
DEVSERVER_ENDPOINT(Game, "Equip", "UnequipBless", BlessMsg, UnequipBless);
DEVSERVER_ENDPOINT(Game, "Equip", "Forge", BlessMsg, Forge);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyBlessSuit", Orvex::Message::BuyItemMsg, BuyBlessSuit);
DEVSERVER_ENDPOINT(Game, "GodWord", "Insert", GodWordMsg, Insert);
DEVSERVER_ENDPOINT(Game, "GodWord", "Compound", GodWordMsg, Compound);
DEVSERVER_ENDPOINT(Game, "GodWord", "Evolve", GodWordMsg, Evolve);

}  // namespace devserver
