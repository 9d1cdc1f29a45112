// The resource raid of contract "ActivityRaid": attempts bought for diamonds, spent on entry; a
// finish adds the drops of one chance-list draw over the sent entry's rewards to the record's items.
#include <cstdint>

#include "Configs/ResourceRaid.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "data/idle/RandomSource.h"
#include "data/modes/RaidRewardDraws.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/modes/ModeForm.h"
#include "devserver/modes/ModeRecord.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::ResourceRaidMsg;

constexpr std::int64_t kChancePrice = 50;  // diamonds per bought attempt

ResourceRaidMsg Refused(const char* text) {
    ResourceRaidMsg reply;
    reply.set_message(text);
    return reply;
}

ResourceRaidMsg Buy(const DevRequest& request) {
    ResourceRaidMsg reply;
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        if (r.diamond() < kChancePrice)
            return;
        r.set_diamond(r.diamond() - kChancePrice);
        r.set_diamondconsume(r.diamondconsume() + kChancePrice);
        r.set_resourceraidchance(r.resourceraidchance() + 1);
        r.set_resourceraidbuydaily(r.resourceraidbuydaily() + 1);
        reply.set_success(true);
        reply.set_resourceraidchance(r.resourceraidchance());
        reply.set_resourceraidbuydaily(r.resourceraidbuydaily());
    });
    return reply.success() ? reply : Refused("钻石不足");
}

ResourceRaidMsg Enter(const DevRequest& request) {
    ResourceRaidMsg reply;
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        if (r.resourceraidchance() <= 0)
            return;
        r.set_resourceraidchance(r.resourceraidchance() - 1);
        reply.set_success(true);
        reply.set_resourceraidchance(r.resourceraidchance());
    });
    return reply.success() ? reply : Refused("次数不足");
}

ResourceRaidMsg Finish(const DevRequest& request) {
    const auto entry =
        ModeForm::Read<Orvex::Config::ResourceRaidEntry>(request, "resourceRaidEntry");
    const auto drops = Orvex::Config::RaidRewardDraws::ChanceDraw(
        entry.reward(), Orvex::Data::RandomSource::Flint());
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
