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
#include "devserver/http/DevEndpoint.h"
#include "devserver/modes/ModeForm.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::ResourceRaidMsg;

ResourceRaidMsg Refused(const char* text) {
    ResourceRaidMsg reply;
    reply.set_message(text);
    return reply;
}

ResourceRaidMsg Buy(const DevRequest& request) {
    ResourceRaidMsg reply;
    bool soldOut = false;
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        const auto price = NextAttemptDiamonds(
            request.Server(), Orvex::Config::TicketType::ResourceRaid, r.resourceraidbuydaily());
        soldOut = !price;
        if (!price || r.diamond() < *price)
            return;
        r.set_diamond(r.diamond() - *price);
        r.set_diamondconsume(r.diamondconsume() + *price);
        r.set_resourceraidchance(r.resourceraidchance() + 1);
        r.set_resourceraidbuydaily(r.resourceraidbuydaily() + 1);
        reply.set_success(true);
        reply.set_resourceraidchance(r.resourceraidchance());
        reply.set_resourceraidbuydaily(r.resourceraidbuydaily());
    });
    if (soldOut)
        return Refused("今日购买次数已用完");
    return reply.success() ? reply : Refused("钻石不足");
}

// The players whose entry awaits its finish.
void EnsureEntries(DevState& state) {
    state.Execute(
        "CREATE TABLE IF NOT EXISTS resource_raid_entries (account_id INTEGER PRIMARY KEY)");
}

ResourceRaidMsg Enter(const DevRequest& request) {
    const std::int64_t account = request.RequireSession().AccountId;
    ResourceRaidMsg reply;
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        if (r.resourceraidchance() <= 0)
            return;
        r.set_resourceraidchance(r.resourceraidchance() - 1);
        reply.set_success(true);
        reply.set_resourceraidchance(r.resourceraidchance());
    });
    if (!reply.success())
        return Refused("次数不足");
    DevState& state = request.State();
    EnsureEntries(state);
    state.Execute("INSERT OR IGNORE INTO resource_raid_entries VALUES (?)", {account});
    return reply;
}

ResourceRaidMsg Finish(const DevRequest& request) {
    const auto sent =
        ModeForm::Read<Orvex::Config::ResourceRaidEntry>(request, "resourceRaidEntry");
    const std::int64_t account = request.RequireSession().AccountId;
    DevState& state = request.State();
    EnsureEntries(state);
    if (state.Select("SELECT 1 FROM resource_raid_entries WHERE account_id = ?", {account}).empty())
        return Refused("未进入副本");
    const auto table = ServerTable<Orvex::Config::ResourceRaidTable>(request.Server());
    const CharacterDataProto record = ModeRecord::Read(request);
    const auto* row = table != nullptr ? table->GetRaidConfig(record.level()) : nullptr;
    const auto* entry =
        row != nullptr ? table->GetRaidEntry(*row, Orvex::Config::ResourceRaidTable::RaidType(sent),
                                             sent.difficulty())
                       : nullptr;
    if (entry == nullptr)
        return Refused("没有该副本");
    state.Execute("DELETE FROM resource_raid_entries WHERE account_id = ?", {account});
    // Seeded by the character and the attempt: the server's threads each draw from a shared source
    // of their own, so two runs of the same play won other rewards.
    SeededRandom random(record.id(), 6,
                        (std::int64_t{record.level()} << 32) |
                            static_cast<std::uint32_t>(record.resourceraidchance()));
    const auto drops = Orvex::Config::RaidRewardDraws::ChanceDraw(entry->reward(), random);
    ResourceRaidMsg reply;
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        for (const auto& drop : drops)
            *reply.add_items() = ModeRecord::AddItem(r, drop.id(), drop.count());
        reply.set_resourceraidchance(r.resourceraidchance());
    });
    reply.set_success(true);
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "ActivityRaid", "BuyResourceRaidChance", ResourceRaidMsg, Buy);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "EnterResourceRaid", ResourceRaidMsg, Enter);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "FinishResourceRaidNew", ResourceRaidMsg, Finish);

}  // namespace devserver
