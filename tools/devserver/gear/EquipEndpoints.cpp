// The equipment operations on the local server against the stored record: wearing an owned piece
// of the slot, the one-key equip (the best piece of the bag for each slot), the melt (melt
// material by the smelt table), the fashion purchase (the fashion table's price) and wearing an
// owned fashion of the slot. A refused operation stores nothing.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/EquipMsg.pb.h"
#include "Messages/FashionMsg.pb.h"
#include "Messages/MeltMsg.pb.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SmeltTable.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/SkillTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

using Orvex::Data::EquipProto;
using Orvex::Message::CommonMsg;
using Orvex::Message::EquipMsg;
using Orvex::Message::FashionMsg;
using Orvex::Message::MeltMsg;

constexpr std::uint32_t kMeltMaterialId = 100004;

// An owned piece into body position "pos" (0 to 7); only a piece of that slot fits.
bool ChangeEquip(const DevRequest& request) {
    const auto equips = ServerTable<Orvex::Config::EquipTable>(request.Server());
    const auto pos = request.Int("pos");
    const auto id = static_cast<std::uint32_t>(request.Int("equipid"));
    const CommonMsg done = Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        const EquipProto* piece = gear.Equip(id);
        const auto* entry = piece ? equips->Contents().Find(piece->eid()) : nullptr;
        if (pos < 0 || pos > 7 || entry == nullptr ||
            Orvex::Config::EquipTable::GetSlot(entry->value()) !=
                static_cast<std::uint32_t>(pos) + 1)
            throw Refusal{};
        gear.SetNumbered("Equip", static_cast<int>(pos) + 1, id);
    });
    return done.success();
}

// An owned fashion into fashion slot "pos" (0 to 3) when its Show row is of that slot; the worn
// one comes off.
CommonMsg ChangeFashion(const DevRequest& request) {
    const auto shows = ServerTable<Orvex::Config::ShowTable>(request.Server());
    const auto pos = request.Int("pos");
    const auto id = static_cast<std::uint32_t>(request.Int("fashionid"));
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        const auto& owned = gear.Record().fashions();
        const auto* row = shows->GetShowConfig(id);
        if (pos < 0 || pos > 3 || row == nullptr ||
            row->type() != static_cast<std::uint32_t>(pos) + 1 ||
            std::none_of(owned.begin(), owned.end(), [&](const auto& f) { return f.id() == id; }))
            throw Refusal{"不能穿戴该时装"};
        const int slot = static_cast<int>(pos) + 1;
        gear.SetNumbered("Fashion", slot, gear.Numbered("Fashion", slot) == id ? 0u : id);
    });
}

// What the client's better-piece point values a piece by: its combat power alone at the
// character's promotion level, so that after the one-key equip no bagged piece outvalues the worn
// one and the point goes out. Valued with the server's own tables.
class PieceValue {
public:
    explicit PieceValue(const DevServer& server) {
        calculation.Use(ServerTable<Orvex::Config::BattlePointTable>(server));
        calculation.Use(ServerTable<Orvex::Config::EquipTable>(server));
        calculation.Use(ServerTable<Orvex::Config::EquipBasicTable>(server));
        calculation.Use(ServerTable<Orvex::Config::SkillTable>(server));
    }

    float operator()(const DevGearRecord& gear, const EquipProto& piece) const {
        // The client compares the power as a float.
        return static_cast<float>(calculation.CalculateEquipBattlePoint(
            {piece.eid(), piece.level(), piece.droplevel()},
            static_cast<std::int32_t>(gear.View().GetLevel()[0])));
    }

private:
    Orvex::Config::BattlePointCalculation calculation;
};

// Per slot the bag's piece of the highest combat value; on a tie the worn piece stays, else the
// higher (quality, level), else the earlier in the bag.
EquipMsg OneKeyEquip(const DevRequest& request) {
    const auto equips = ServerTable<Orvex::Config::EquipTable>(request.Server());
    const PieceValue value(request.Server());
    return Transact<EquipMsg>(request, [&](DevGearRecord& gear, EquipMsg& reply) {
        struct Choice {
            const EquipProto* piece = nullptr;
            float value = 0.0f;
            bool worn = false;
        };
        std::array<Choice, 8> best{};
        for (const EquipProto& piece : gear.Record().equips()) {
            const auto* entry = equips->Contents().Find(piece.eid());
            if (entry == nullptr)
                continue;
            const std::uint32_t slot = Orvex::Config::EquipTable::GetSlot(entry->value());
            if (slot < 1 || slot > 8)
                continue;
            const Choice c{&piece, value(gear, piece),
                           gear.Numbered("Equip", static_cast<int>(slot)) == piece.id()};
            Choice& held = best[slot - 1];
            if (held.piece == nullptr || c.value > held.value ||
                (c.value == held.value && !held.worn &&
                 (c.worn || std::pair(piece.quality(), piece.level()) >
                                std::pair(held.piece->quality(), held.piece->level()))))
                held = c;
        }
        auto& r = gear.Record();
        std::array<std::uint32_t, 8> ids{};
        for (std::size_t i = 0; i < ids.size(); ++i)
            ids[i] = best[i].piece ? best[i].piece->id() : 0u;
        r.set_equip1(ids[0]), reply.set_equip1(ids[0]);
        r.set_equip2(ids[1]), reply.set_equip2(ids[1]);
        r.set_equip3(ids[2]), reply.set_equip3(ids[2]);
        r.set_equip4(ids[3]), reply.set_equip4(ids[3]);
        r.set_equip5(ids[4]), reply.set_equip5(ids[4]);
        r.set_equip6(ids[5]), reply.set_equip6(ids[5]);
        r.set_equip7(ids[6]), reply.set_equip7(ids[6]);
        r.set_equip8(ids[7]), reply.set_equip8(ids[7]);
    });
}

// The listed pieces (owned, not worn) leave the bag for melt material worth their ranks' Smelt.
MeltMsg AdvancedMelt(const DevRequest& request) {
    const auto smelt = ServerTable<Orvex::Config::SmeltTable>(request.Server());
    return Transact<MeltMsg>(request, [&](DevGearRecord& gear, MeltMsg& reply) {
        std::int64_t material = 0;
        for (const auto& text : request.All("equips")) {
            const auto id = static_cast<std::uint32_t>(std::stoul(text));
            const EquipProto* piece = gear.Equip(id);
            if (piece == nullptr || gear.IsWorn(id))
                throw Refusal{"装备不可熔炼"};
            if (!smelt->Contents().Contains(piece->quality()))
                throw Refusal{"装备不可熔炼"};
            material += smelt->GetSmeltByRank(piece->quality());
            reply.add_delectedequips(id);
        }
        if (reply.delectedequips().empty())
            throw Refusal{"没有选择装备"};
        auto* bag = gear.Record().mutable_equips();
        const auto& melted = reply.delectedequips();
        bag->erase(std::remove_if(bag->begin(), bag->end(),
                                  [&](const EquipProto& e) {
                                      return std::find(melted.begin(), melted.end(), e.id()) !=
                                             melted.end();
                                  }),
                   bag->end());
        gear.Add(kMeltMaterialId, material, reply.mutable_items());
        gear.Record().set_meltcount(gear.Record().meltcount() + 1);
        reply.set_meltcount(gear.Record().meltcount());
    });
}

// A fashion sold once, for its price in its currency (the reply carries the diamond totals).
FashionMsg BuyFashion(const DevRequest& request) {
    const auto shows = ServerTable<Orvex::Config::ShowTable>(request.Server());
    const auto id = static_cast<std::uint32_t>(request.Int("fashionid"));
    return Transact<FashionMsg>(request, [&](DevGearRecord& gear, FashionMsg& reply) {
        const auto* row = shows->GetShowConfig(id);
        if (row == nullptr || row->coinid() == 0)
            throw Refusal{"该时装不能购买"};
        auto& owned = gear.Record().fashions();
        if (std::any_of(owned.begin(), owned.end(), [&](const auto& f) { return f.id() == id; })) {
            throw Refusal{"已拥有该时装"};
        }
        const std::vector<DevGearRecord::Cost> price{{row->coinid(), row->price()}};
        if (!gear.CanPay(price))
            throw Refusal{"货币不足"};
        gear.Pay(price, nullptr);
        if (row->coinid() == DevGearRecord::DiamondId) {
            gear.Record().set_diamondconsume(gear.Record().diamondconsume() + row->price());
        }
        gear.Record().add_fashions()->set_id(id);
        reply.set_diamond(gear.Record().diamond());
        reply.set_diamondconsume(gear.Record().diamondconsume());
        reply.add_fashions()->set_id(id);
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Equip", "ChangeEquip", bool, ChangeEquip);
DEVSERVER_ENDPOINT(Game, "Equip", "OneKeyEquip", EquipMsg, OneKeyEquip);
DEVSERVER_ENDPOINT(Game, "Equip", "AdvancedMelt", MeltMsg, AdvancedMelt);
DEVSERVER_ENDPOINT(Game, "Fashion", "BuyFashion", FashionMsg, BuyFashion);
DEVSERVER_ENDPOINT(Game, "Equip", "ChangeFashion", CommonMsg, ChangeFashion);

}  // namespace devserver
