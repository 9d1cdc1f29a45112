// "Activity/ExchangeHero": offer `index` of the server's exchange table, taken inside its window and
// under its limit for the price; a supporter not held joins, one held gains surplus copies. The
// player's count of the hero rises by one. A refused exchange stores nothing.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/gear/ExchangeHeroTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Data::ExchangeHeroProto;
using Orvex::Message::SuperMarketGiftMsg;

// Scans the list for the hero's entry and appends one for a hero never exchanged. The new entry's
// count is left unset, which protobuf reads as 0, so the caller needs no case for a first
// exchange. The reference points into the record, so it must not outlive it.
ExchangeHeroProto& CountOf(Orvex::Data::CharacterDataProto& record, std::uint32_t hero) {
    for (auto& entry : *record.mutable_exchangedheros()) {
        if (entry.heroid() == hero)
            return entry;
    }
    ExchangeHeroProto* added = record.add_exchangedheros();
    added->set_heroid(hero);
    return *added;
}

SuperMarketGiftMsg ExchangeHero(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::ExchangeHeroTable>(request.Server());
    const auto supporters = ServerTable<Orvex::Config::SupportTable>(request.Server());
    const auto ranks = ServerTable<Orvex::Config::SupportUpgradeTable>(request.Server());
    const auto index = request.Int("index");
    return Transact<SuperMarketGiftMsg>(
        request, [&](DevGearRecord& gear, SuperMarketGiftMsg& reply) {
            const auto& offers = table->Config().exchange();
            if (index < 0 || index >= offers.size())
                throw Refusal{"没有这个兑换"};
            const auto& offer = offers.Get(static_cast<int>(index));
            if (!table->Available(offer, ActivityClock::Now(), ActivityClock::ServerOpenTime()))
                throw Refusal{"不在兑换时间内"};
            // The count belongs to the hero id and not to the offer's index: two offers of one
            // hero share a count, each held against its own limit. An entry appended here is
            // dropped again when a later check refuses.
            ExchangeHeroProto& count = CountOf(gear.Record(), offer.heroid());
            // A limit of 0 sets no bound. With a limit of 2, counts 0 and 1 pass and a count of 2
            // is refused.
            if (offer.limit() > 0 && count.count() >= offer.limit())
                throw Refusal{"兑换次数已满"};
            const std::vector<DevGearRecord::Cost> price{{offer.coidid(), offer.price()}};
            if (!gear.CanPay(price))
                throw Refusal{"货币不足"};
            const auto& row = supporters->GetSupporterConfigById(offer.heroid());
            gear.Pay(price, reply.mutable_items());
            // An offer without a positive number still gives one copy. With num 3, a hero not held
            // uses one copy to join and keeps 2 as surplus, while a held hero gets all 3 as
            // surplus.
            std::int32_t copies = std::max(1, offer.num());
            if (gear.Supporter(offer.heroid()) == nullptr) {
                auto* joined = gear.Record().add_supporters();
                joined->set_id(offer.heroid());
                joined->set_level(row.startlv());
                // The starting rank is expressed as experience: the new supporter gets the amount
                // the table asks for that rank at its quality.
                joined->set_exp(ranks->GetNeededExpByRank(static_cast<std::uint32_t>(row.quality()),
                                                          row.startrank()));
                joined->set_skilllevel(1);
                *reply.mutable_supporter() = *joined;
                --copies;
            }
            if (copies > 0) {
                auto* surplus = gear.Surplus(offer.heroid());
                if (surplus == nullptr) {
                    surplus = gear.Record().add_superfluoussupporters();
                    surplus->set_id(offer.heroid());
                }
                surplus->set_count(surplus->count() + copies);
                *reply.mutable_superfluoussupporter() = *surplus;
            }
            // Counts exchanges and not copies, so an offer of 3 copies also adds 1.
            count.set_count(count.count() + 1);
        });
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "Activity", "ExchangeHero", Orvex::Message::SuperMarketGiftMsg,
                   devserver::ExchangeHero);
