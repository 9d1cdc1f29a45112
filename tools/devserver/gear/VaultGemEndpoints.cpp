// The vault's hero artifacts and gem composing on the local server, against the stored record: an
// artifact unlocks when its condition is the always-met 0 (the server holds no condition table),
// artifact 1 only once its timed unlock ("Vault/BeginUnlock") has run 20 minutes or, as the
// client's guide offers it, once the hero stands past floor 28, where the floor-29 boss asks for
// it; it upgrades one level for its table cost up to the cap of the vault's level, and is equipped
// when held; three gems of a key compose into one of the next key for that gem's Cost in smelting
// currency.
#include <algorithm>
#include <string>

#include "Messages/GemMsg.pb.h"
#include "Messages/VaultMsg.pb.h"
#include "data/core/SystemLimitTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/GemTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/http/DevEndpoint.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Config::ArtifactTable;
using Orvex::Config::GemTable;
using Orvex::Data::ArtifactProto;
using Orvex::Message::GemMsg;
using Orvex::Message::VaultMsg;

constexpr std::uint32_t kMeltingId = 100004;
constexpr std::uint32_t kTimedArtifact = 1;  // the artifact of the timed unlock
constexpr double kTimedUnlockMinutes = 20;
constexpr std::uint32_t kTimedUnlockFloor = 28;  // past it the unlock needs no more waiting
constexpr std::uint32_t kVaultId = 6;

// Whether the timed unlock of artifact 1 began at least 20 minutes ago, or began and the hero
// stands past floor 28 (the floor-29 boss cannot be beaten without it).
bool TimedUnlockDone(const Orvex::Data::CharacterDataProto& record) {
    if (!record.has_artifactunlocktime())
        return false;
    if (record.floor() > kTimedUnlockFloor)
        return true;
    const auto& start = record.artifactunlocktime();
    return platform::DateTime::UtcNow() >=
           platform::DateTime::FromTimestamp(start.seconds(), start.nanos()) +
               platform::TimeSpan::FromMinutes(kTimedUnlockMinutes);
}

// The highest artifact level the vault's level allows, by the server's own limit table (the
// client's rule without one).
std::uint32_t VaultCap(const DevRequest& request, const Orvex::Data::CharacterDataProto& record) {
    std::uint32_t vaultLevel = 0;
    for (const auto& building : record.buildings()) {
        if (building.id() == kVaultId)
            vaultLevel = building.level();
    }
    if (const auto limits = ServerTable<Orvex::Config::SystemLimitTable>(request.Server()))
        return limits->GetMaxArtifactLevel(vaultLevel);
    return vaultLevel / 5 * 20 + 21;
}

ArtifactProto* HeldArtifact(DevGearRecord& gear, std::uint32_t id) {
    auto* list = gear.Record().mutable_artifacts();
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const ArtifactProto& a) { return a.id() == id; });
    return it == list->end() ? nullptr : &*it;
}

// The artifact's row, or null when the table has none of that ID.
const Orvex::Config::OneArtifact* ArtifactRow(const ArtifactTable& table, std::uint32_t id) {
    try {
        return &table.GetOneArtifactConfig(id);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

VaultMsg UnlockArtifact(const DevRequest& request) {
    const auto table = ServerTable<ArtifactTable>(request.Server());
    const auto id = static_cast<std::uint32_t>(request.Int("artifactId"));
    return Transact<VaultMsg>(request, [&](DevGearRecord& gear, VaultMsg& reply) {
        const auto* row = ArtifactRow(*table, id);
        if (row == nullptr)
            throw Refusal{"没有这个神器"};
        if (HeldArtifact(gear, id) != nullptr)
            throw Refusal{"神器已解锁"};
        if (ArtifactTable::GetUnlockId(*row) != 0)
            throw Refusal{"未满足解锁条件"};
        if (id == kTimedArtifact && !TimedUnlockDone(gear.Record()))
            throw Refusal{"解锁时间未到"};
        ArtifactProto* added = gear.Record().add_artifacts();
        added->set_id(id);
        added->set_level(1);
        *reply.mutable_targetartifact() = *added;
    });
}

VaultMsg Upgrade(const DevRequest& request) {
    const auto table = ServerTable<ArtifactTable>(request.Server());
    const auto id = static_cast<std::uint32_t>(request.Int("artifactId"));
    return Transact<VaultMsg>(request, [&](DevGearRecord& gear, VaultMsg& reply) {
        ArtifactProto* held = HeldArtifact(gear, id);
        const auto* row = ArtifactRow(*table, id);
        if (held == nullptr || row == nullptr)
            throw Refusal{"没有这个神器"};
        const Orvex::Config::OneArtifact::UpgradeCfg* cost = nullptr;
        try {
            cost = &table->GetUpgradeCostByLevel(*row, held->level() + 1);
        } catch (const std::runtime_error&) {
            throw Refusal{"神器已满级"};
        }
        if (held->level() >= VaultCap(request, gear.Record()))
            throw Refusal{"神之宝库等级不足"};
        const std::vector<DevGearRecord::Cost> pay{{cost->item(), cost->cost()}};
        if (!gear.CanPay(pay))
            throw Refusal{"材料不足"};
        gear.Pay(pay, reply.mutable_items());
        held->set_level(held->level() + 1);
        *reply.mutable_targetartifact() = *held;
    });
}

VaultMsg Equip(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("artifactId"));
    return Transact<VaultMsg>(request, [&](DevGearRecord& gear, VaultMsg& reply) {
        if (HeldArtifact(gear, id) == nullptr)
            throw Refusal{"没有这个神器"};
        gear.Record().set_artifact(id);
        reply.set_equipedartifact(id);
    });
}

// count merges of three gems of key into one of key + 1 (the next level of the same type).
GemMsg ComposeTimes(const DevRequest& request, std::int64_t count) {
    const auto gems = ServerTable<GemTable>(request.Server());
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    return Transact<GemMsg>(request, [&](DevGearRecord& gear, GemMsg& reply) {
        const auto* from = gems->Contents().Find(key);
        const auto* to = gems->Contents().Find(key + 1);
        if (count <= 0 || from == nullptr || to == nullptr ||
            to->value().type() != from->value().type() ||
            to->value().level() != from->value().level() + 1) {
            throw Refusal{"无法合成"};
        }
        const std::vector<DevGearRecord::Cost> pay{
            {key, 3 * count}, {kMeltingId, static_cast<std::int64_t>(to->value().cost()) * count}};
        if (!gear.CanPay(pay))
            throw Refusal{"材料不足"};
        gear.Pay(pay, reply.mutable_gems());
        gear.Add(key + 1, count, reply.mutable_gems());
        auto& gemsChanged = *reply.mutable_gems();
        gemsChanged.erase(std::remove_if(gemsChanged.begin(), gemsChanged.end(),
                                         [](const auto& i) { return i.id() == kMeltingId; }),
                          gemsChanged.end());
        reply.set_melting(gear.Count(kMeltingId));
    });
}

GemMsg Compose(const DevRequest& request) {
    return ComposeTimes(request, 1);
}
GemMsg OneKeyCompose(const DevRequest& request) {
    return ComposeTimes(request, request.Int("count"));
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Vault", "UnlockArtifact", VaultMsg, UnlockArtifact);
DEVSERVER_ENDPOINT(Game, "Vault", "Upgrade", VaultMsg, Upgrade);
DEVSERVER_ENDPOINT(Game, "Vault", "Equip", VaultMsg, Equip);
DEVSERVER_ENDPOINT(Game, "Gem", "Compose", GemMsg, Compose);
DEVSERVER_ENDPOINT(Game, "Gem", "OneKeyCompose", GemMsg, OneKeyCompose);

}  // namespace devserver
