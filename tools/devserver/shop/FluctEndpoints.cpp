// The game server's advertisement rewards: each accepted claim of a reward id counts once more for
// the character and grants a fixed amount of diamonds, answered as the new total and as the reward.
// A development request: a server run alone answers it only under --dev-requests.
#include <cstdint>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"

namespace devserver {
namespace {

using Orvex::Message::SuperMarketGiftMsg;

constexpr std::int64_t kFluctDiamonds = 20;

SuperMarketGiftMsg GetFluctReward(const DevRequest& request) {
    const std::int64_t id = request.Int("id");
    if (id <= 0 || id > UINT32_MAX)
        return RefusedReply<SuperMarketGiftMsg>("参数错误");
    return Transact<SuperMarketGiftMsg>(
        request, [&](Orvex::Data::CharacterDataProto& record, SuperMarketGiftMsg& reply) {
            Orvex::Data::DrawRecords::AddFluctUse(*record.mutable_fluctinfo(),
                                                  static_cast<std::uint32_t>(id));
            AddHolding(record, Orvex::Config::ConfigsExtensions::DIAMOND_ID, kFluctDiamonds,
                       reply.mutable_items());
            auto* reward = reply.add_rewards();
            reward->set_id(Orvex::Config::ConfigsExtensions::DIAMOND_ID);
            reward->set_count(kFluctDiamonds);
            reply.set_id(static_cast<std::uint32_t>(id));
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "FluctSDK", "GetFluctReward", SuperMarketGiftMsg, GetFluctReward);

}  // namespace devserver
