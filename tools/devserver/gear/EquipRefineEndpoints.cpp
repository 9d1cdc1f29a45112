// Refining, evolving and the bag expansion on the local server, against the stored record and at
// exactly the table prices the client computes: a level costs the EquipUpgrade row of the hero's
// rank, may not pass the hero's level within the rank, the row's maximum or the slot's evolution
// boundary (10 × evolution level + 10); an evolution costs the EquipEvolve entry of the slot's
// level; an expansion the TicketConfig bag row's price of that purchase, at most 10. A refined or
// evolved slot must wear a piece. A refused operation stores nothing.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "Configs/TicketConfig.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/shop/TicketType.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Config::EquipEvolveTable;
using Orvex::Config::EquipUpgradeTable;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;

constexpr std::int32_t kMaxBagExpansions = 10;

// One body slot of the record with the refining row of the hero's rank.
class SlotRefine {
public:
    SlotRefine(DevGearRecord& gear, const EquipUpgradeTable& table, int slot)
        : _gear(gear), _table(table), _slot(slot) {
        const auto* entry = table.Contents().Find(gear.Record().level());
        _row = entry ? &entry->value() : nullptr;
    }

    bool Worn() const { return _gear.Numbered("Equip", _slot) != 0; }
    std::uint32_t Level() const { return _gear.Numbered("Upgrade", _slot); }
    std::uint32_t Evolution() const { return _gear.Numbered("EquipEvolveLevel", _slot); }
    bool AtEvolution() const { return Level() >= 10u * Evolution() + 10u; }
    // The one level after `level` is allowed, whatever it costs.
    bool MayReach(std::uint32_t level) const {
        return _row != nullptr && level <= _table.MaxEquipLevel(*_row) &&
               level <= _gear.Record().currentlevel() && level <= 10u * Evolution() + 10u;
    }
    std::int64_t Cost(std::uint32_t level) const {
        return _row ? _table.GetCostByUpgradeLevel(*_row, level)
                    : EquipUpgradeTable::UnlistedLevelCost;
    }
    std::uint32_t MaxLevel() const { return _row ? _table.MaxEquipLevel(*_row) : 0; }
    // Pays and takes one level.
    void Raise() {
        _gear.Add(DevGearRecord::GoldId, -Cost(Level() + 1), nullptr);
        _gear.SetNumbered("Upgrade", _slot, Level() + 1);
    }
    bool CanAffordNext() const { return _gear.Count(DevGearRecord::GoldId) >= Cost(Level() + 1); }
    void Evolve() { _gear.SetNumbered("EquipEvolveLevel", _slot, Evolution() + 1); }

private:
    DevGearRecord& _gear;
    const EquipUpgradeTable& _table;
    int _slot;
    const Orvex::Config::OneLevelEquipUpgrade* _row = nullptr;
};

// Runs op(gear, refine) on the worn body slot of "pos" with the refining row of the hero's rank.
template <class Op>
CommonMsg OnWornSlot(const DevRequest& request, Op op) {
    const auto table = ServerTable<EquipUpgradeTable>(request.Server());
    const auto pos = request.Int("pos");
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        if (pos < 0 || pos >= 8)
            throw Refusal{"没有这个部位"};
        SlotRefine refine(gear, *table, static_cast<int>(pos) + 1);
        if (!refine.Worn())
            throw Refusal{"没有穿戴装备"};
        op(gear, refine);
    });
}

// One level of body position "pos".
CommonMsg EquipUpgrade(const DevRequest& request) {
    return OnWornSlot(request, [](DevGearRecord&, SlotRefine& refine) {
        if (!refine.MayReach(refine.Level() + 1))
            throw Refusal{"精练等级不能超过角色等级"};
        if (!refine.CanAffordNext())
            throw Refusal{"金币不足"};
        refine.Raise();
    });
}

// As many levels of body position "pos" as the gold pays, up to the hero's level and the next
// multiple of 10; the last level below the row's maximum only by a single refine.
CommonMsg OneKeyUpgrade(const DevRequest& request) {
    return OnWornSlot(request, [](DevGearRecord& gear, SlotRefine& refine) {
        const std::uint32_t from = refine.Level();
        if (refine.AtEvolution())
            throw Refusal{"需要进阶"};
        if (refine.MaxLevel() <= from + 1 || !refine.MayReach(from + 1))
            throw Refusal{"精练等级不能超过角色等级"};
        const std::uint32_t target =
            std::min<std::uint32_t>(gear.Record().currentlevel(), from - from % 10 + 10);
        while (refine.Level() < target && refine.MayReach(refine.Level() + 1) &&
               refine.CanAffordNext())
            refine.Raise();
        if (refine.Level() == from)
            throw Refusal{"资源不足"};
    });
}

// Every worn slot in order, each as far as the rules and the remaining gold allow; Param carries
// the eight levels and the gold left.
CommonMsgWithParam OneKeyUpgradeAll(const DevRequest& request) {
    const auto table = ServerTable<EquipUpgradeTable>(request.Server());
    return Transact<CommonMsgWithParam>(request, [&](DevGearRecord& gear,
                                                     CommonMsgWithParam& reply) {
        bool raised = false;
        std::string levels;
        for (int slot = 1; slot <= 8; ++slot) {
            SlotRefine refine(gear, *table, slot);
            while (refine.Worn() && refine.MayReach(refine.Level() + 1) && refine.CanAffordNext()) {
                refine.Raise();
                raised = true;
            }
            levels += std::to_string(refine.Level()) + ",";
        }
        if (!raised)
            throw Refusal{"没有可精练的装备"};
        reply.set_param(levels + std::to_string(gear.Count(DevGearRecord::GoldId)));
    });
}

// One evolution of body position "pos" at its boundary, for the entry's one or two costs.
CommonMsg EquipEvo(const DevRequest& request) {
    const auto evolves = ServerTable<EquipEvolveTable>(request.Server());
    return OnWornSlot(request, [&](DevGearRecord& gear, SlotRefine& refine) {
        if (!refine.AtEvolution())
            throw Refusal{"还不能进阶"};
        const Orvex::Config::OneEquipEvolve* step = nullptr;
        try {
            step = &evolves->GetConfigByUpgradeLevel(
                evolves->GetEvolveConfigByLevel(gear.Record().level()), refine.Level());
        } catch (const std::exception&) {
            throw Refusal{"没有进阶配置"};
        }
        std::vector<DevGearRecord::Cost> costs;
        if (step->cost1id() != 0)
            costs.emplace_back(step->cost1id(), step->cost1());
        if (step->cost2id() != 0)
            costs.emplace_back(step->cost2id(), step->cost2());
        if (!gear.CanPay(costs))
            throw Refusal{"进阶材料不足"};
        gear.Pay(costs, nullptr);
        refine.Evolve();
    });
}

// The next expansion at the TicketConfig bag row's price for that purchase (entries open to every
// VIP level); Param: the paying item's remaining total as JSON, then the new expansion count.
CommonMsgWithParamList ExpandBag(const DevRequest& request) {
    const auto tickets = ServerRows<Orvex::Config::TicketConfig>(request.Server(), "TicketConfig");
    return Transact<CommonMsgWithParamList>(
        request, [&](DevGearRecord& gear, CommonMsgWithParamList& reply) {
            const std::int32_t bought = gear.Record().bagexpansion();
            if (bought >= kMaxBagExpansions)
                throw Refusal{"背包扩展次数已满"};
            const Orvex::Config::OneTicketCost* row = nullptr;
            for (const auto& e : tickets->contents()) {
                if (e.key() == static_cast<std::uint32_t>(Orvex::Config::TicketType::Bag))
                    row = &e.value();
            }
            const Orvex::Config::OneTicketCost::CostInfo* price = nullptr;
            for (const std::uint32_t times : {static_cast<std::uint32_t>(bought) + 1, 0u}) {
                for (int i = 0; row != nullptr && i < row->cost_size(); ++i) {
                    const auto& entry = row->cost(i);
                    if (price == nullptr && entry.times() == times && entry.vip() == 0)
                        price = &entry;
                }
            }
            if (price == nullptr)
                throw Refusal{"无法扩展背包"};
            const std::vector<DevGearRecord::Cost> pay{{price->itemid(), price->itemcount()}};
            if (!gear.CanPay(pay))
                throw Refusal{"货币不足"};
            gear.Pay(pay, nullptr);
            gear.Record().set_bagexpansion(bought + 1);
            Orvex::Data::ItemProto paid;
            paid.set_id(price->itemid());
            paid.set_count(gear.Count(price->itemid()));
            reply.add_param(Orvex::Data::SchemaCodec::ToJson(paid));
            reply.add_param(std::to_string(bought + 1));
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Equip", "EquipUpgrade", CommonMsg, EquipUpgrade);
DEVSERVER_ENDPOINT(Game, "Equip", "OneKeyUpgrade", CommonMsg, OneKeyUpgrade);
DEVSERVER_ENDPOINT(Game, "Equip", "OneKeyUpgrade2", CommonMsgWithParam, OneKeyUpgradeAll);
DEVSERVER_ENDPOINT(Game, "Equip", "EquipEvo", CommonMsg, EquipEvo);
DEVSERVER_ENDPOINT(Game, "Equip", "ExpandBag", CommonMsgWithParamList, ExpandBag);

}  // namespace devserver
