// The gem sockets on the local server, against the stored record: opening a socket for its
// GemPosition cost in smelting currency (only sockets without an unlock condition: the server
// holds no condition table), setting a held gem into an open socket (the gem there goes back to
// the bag; the same gem again takes it out), taking gems out of every socket, and the count check
// before a one-key compose, which compares and never adopts what the client sent. A refused
// operation stores nothing.
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Message::CommonMsg;

constexpr std::uint32_t kMeltingId = 100004;
constexpr std::int64_t kSockets = 24;

bool IsOpen(DevGearRecord& gear, std::int64_t socket) {
    return (static_cast<std::uint32_t>(gear.Record().equipsocket()) >> socket & 1u) != 0;
}

// Gem "gemKey" into open socket "pos" (0 to 23).
bool InsertGem(const DevRequest& request) {
    const auto gems = ServerTable<Orvex::Config::GemTable>(request.Server());
    const auto socket = request.Int("pos");
    const auto key = static_cast<std::uint32_t>(request.Int("gemKey"));
    const CommonMsg done = Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        if (socket < 0 || socket >= kSockets || !IsOpen(gear, socket) ||
            !gems->Contents().Contains(key))
            throw Refusal{};
        const int member = static_cast<int>(socket) + 1;
        const std::uint32_t old = gear.Numbered("Gem", member);
        if (old != key && gear.Count(key) < 1)
            throw Refusal{};
        if (old != 0)
            gear.Add(old, 1, nullptr);
        if (old == key) {
            gear.SetNumbered("Gem", member, 0);
        } else {
            gear.Add(key, -1, nullptr);
            gear.SetNumbered("Gem", member, key);
        }
    });
    return done.success();
}

// Opens socket "pos" (0 to 23) for its GemPosition Cost.
CommonMsg Punch(const DevRequest& request) {
    const auto positions = ServerTable<Orvex::Config::GemPositionTable>(request.Server());
    const auto socket = request.Int("pos");
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        const auto* row = socket >= 0 && socket < kSockets
                              ? positions->Contents().Find(static_cast<std::uint32_t>(socket) + 1)
                              : nullptr;
        if (row == nullptr)
            throw Refusal{"没有这个孔"};
        if (IsOpen(gear, socket))
            throw Refusal{"已经开启"};
        if (row->value().unlock() != 0)
            throw Refusal{"未满足开启条件"};
        const std::vector<DevGearRecord::Cost> cost{{kMeltingId, row->value().cost()}};
        if (!gear.CanPay(cost))
            throw Refusal{"熔炼值不足"};
        gear.Pay(cost, nullptr);
        gear.Record().set_equipsocket(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(gear.Record().equipsocket()) | 1u << socket));
    });
}

// Every gem ("all") or every gem "key" out of its socket into the bag; true also when none matched.
bool OneKeyUnload(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const bool all = request.Bool("all");
    const CommonMsg done = Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        for (int member = 1; member <= kSockets; ++member) {
            const std::uint32_t gem = gear.Numbered("Gem", member);
            if (gem == 0 || (!all && gem != key))
                continue;
            gear.SetNumbered("Gem", member, 0);
            gear.Add(gem, 1, nullptr);
        }
    });
    return done.success();
}

// "true" when the client's counts of gem "key" and of the smelting currency are the stored ones,
// else "false,<gems>,<melting>" with the stored counts.
std::string Sync(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const auto count = request.Int("count");
    const auto melting = request.Int("mCount");
    const DevGearRecord gear(request);
    const std::int64_t held = gear.Count(key);
    const std::int64_t heldMelting = gear.Count(kMeltingId);
    if (held == count && heldMelting == melting)
        return "true";
    return "false," + std::to_string(held) + "," + std::to_string(heldMelting);
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Equip", "InsertGem", bool, InsertGem);
DEVSERVER_ENDPOINT(Game, "Equip", "Punch", CommonMsg, Punch);
DEVSERVER_ENDPOINT(Game, "Gem", "OneKeyUnload", bool, OneKeyUnload);
DEVSERVER_ENDPOINT(Game, "Gem", "Sync", std::string, Sync);

}  // namespace devserver
