// The resource raid of contract "ActivityRaid": attempts bought for diamonds, spent on entry; a
// finish, only after that player's entry, adds the drops of one chance-list draw over the rewards of
// the server's own entry (the player's rank row, the sent entry's type and difficulty) to the
// record's items. The sent entry names the raid fought; its rewards are not trusted.
#include <cstdint>

#include "Configs/ResourceRaid.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/ResourceRaidTable.h"
#include "devserver/DevServer.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/ModeForm.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::ResourceRaidMsg;

ResourceRaidMsg Buy(const DevRequest& request) {
    return Transact<ResourceRaidMsg>(request, [&](CharacterDataProto& r, ResourceRaidMsg& reply) {
        PayNextAttempt(request.Server(), Orvex::Config::TicketType::ResourceRaid,
                       r.resourceraidbuydaily(), r);
        r.set_resourceraidchance(r.resourceraidchance() + 1);
        r.set_resourceraidbuydaily(r.resourceraidbuydaily() + 1);
        reply.set_resourceraidchance(r.resourceraidchance());
        reply.set_resourceraidbuydaily(r.resourceraidbuydaily());
    });
}

ResourceRaidMsg Enter(const DevRequest& request) {
    const std::int64_t account = request.RequireSession().AccountId;
    DevState& state = request.State();
    // The chance and the entry change together: a fault between them loses neither.
    return Transact<ResourceRaidMsg>(request, [&](CharacterDataProto& r, ResourceRaidMsg& reply) {
        if (r.resourceraidchance() <= 0)
            throw Refusal{"次数不足"};
        r.set_resourceraidchance(r.resourceraidchance() - 1);
        reply.set_resourceraidchance(r.resourceraidchance());
        state.Execute("INSERT OR IGNORE INTO resource_raid_entries VALUES (?)", {account});
    });
}

ResourceRaidMsg Finish(const DevRequest& request) {
    const auto sent =
        ModeForm::Read<Orvex::Config::ResourceRaidEntry>(request, "resourceRaidEntry");
    const std::int64_t account = request.RequireSession().AccountId;
    DevState& state = request.State();
    if (state.Select("SELECT 1 FROM resource_raid_entries WHERE account_id = ?", {account}).empty())
        return RefusedReply<ResourceRaidMsg>("未进入副本");
    const auto table = ServerTable<Orvex::Config::ResourceRaidTable>(request.Server());
    const CharacterDataProto record = ModeRecord::Read(request);
    const auto* row = table != nullptr ? table->GetRaidConfig(record.level()) : nullptr;
    const auto* entry =
        row != nullptr ? table->GetRaidEntry(*row, Orvex::Config::ResourceRaidTable::RaidType(sent),
                                             sent.difficulty())
                       : nullptr;
    if (entry == nullptr)
        return RefusedReply<ResourceRaidMsg>("没有该副本");
    // Seeded by the character and the attempt: the server's threads each draw from a shared source
    // of their own, so two runs of the same play won other rewards.
    SeededRandom random(record.id(), 6,
                        (std::int64_t{record.level()} << 32) |
                            static_cast<std::uint32_t>(record.resourceraidchance()));
    const auto drops = Orvex::Config::RaidRewardDraws::ChanceDraw(entry->reward(), random);
    return Transact<ResourceRaidMsg>(request, [&](CharacterDataProto& r, ResourceRaidMsg& reply) {
        for (const auto& drop : drops)
            *reply.add_items() = DevGearRecord::AddItem(r, drop.id(), drop.count());
        reply.set_resourceraidchance(r.resourceraidchance());
        // The entry ends with its reward, so a fault in between keeps both.
        state.Execute("DELETE FROM resource_raid_entries WHERE account_id = ?", {account});
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "ActivityRaid", "BuyResourceRaidChance", ResourceRaidMsg, Buy);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "EnterResourceRaid", ResourceRaidMsg, Enter);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "FinishResourceRaidNew", ResourceRaidMsg, Finish);

}  // namespace devserver
