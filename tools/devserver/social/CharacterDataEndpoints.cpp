// The "CharacterData" requests of the social area: other players' battle summaries, the floor
// help, and the combat and floor rankings.
#include <string>
#include <unordered_set>
#include <vector>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/TicketConfigTable.h"
#include "data/social/PushBody.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevRankings.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::SeveralPlayerMsg;

// "/CharacterData/GetSeveralBattleData": the summaries of the "ids" of this server, in order.
SeveralPlayerMsg GetSeveralBattleData(const DevRequest& request) {
    // The handler checks the whole list before it looks up a player, so a bad entry refuses the
    // request instead of giving a partial answer. Without any "ids" the list stays empty and the
    // lookup is asked for nobody.
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    for (const std::string& text : request.All("ids")) {
        const auto id = Orvex::Data::ParseNumber<std::uint32_t>(text);
        if (!id)
            throw DevHttpError(400, "ids is not a list of ids");
        // A repeated id is dropped before it can count toward the bound: "5, 5, 9" becomes 5, 9
        // and counts as two. The first mention decides the place in the reply.
        if (!seen.insert(*id).second)
            continue;
        ids.push_back(*id);
        const std::size_t bound = request.Server().Options().MaxListIds;
        // Tested after the id is added, so a list of exactly MaxListIds distinct ids passes and
        // the next distinct one is refused.
        if (ids.size() > bound)
            throw DevHttpError(400, "ids lists more than " + std::to_string(bound) + " players");
    }
    return DevSocial::Players(request.State(), ids);
}

// "/CharacterData/FloorHelp": help number n of the day at the ticket table's price for n; the day's
// count lives beside the record, so a new day starts at the first help again.
Orvex::Message::BuyItemMsg FloorHelp(const DevRequest& request) {
    const auto tickets = ServerTable<Orvex::Config::TicketConfigTable>(request.Server());
    // Whole days since the Unix epoch in UTC: 1700000000 / 86400 gives day 19675, and the number
    // changes at UTC midnight, whatever the local time zone.
    const std::int64_t today = platform::DateTime::UtcNow().ToUnixTimeSeconds() / 86400;
    const std::uint32_t self = DevSocial::Self(request);
    DevState& state = request.State();
    return Transact<Orvex::Message::BuyItemMsg>(request, [&](CharacterDataProto& r,
                                                             Orvex::Message::BuyItemMsg& reply) {
        // Read inside the transaction, together with the charge and the write of the new count, so
        // the price belongs to the count it raises.
        const auto rows = state.Select("SELECT day, count FROM floor_helps WHERE player = ?",
                                       {std::int64_t{self}});
        // A row left from another day counts as 0 used, so nothing has to clear the table at
        // midnight. With two helps today `used` is 2, the price is asked for help 3, and 3 is
        // stored.
        const std::int64_t used = !rows.empty() && std::get<std::int64_t>(rows[0][0]) == today
                                      ? std::get<std::int64_t>(rows[0][1])
                                      : 0;
        // The view wants a shared_ptr, but the record belongs to Transact: the empty deleter keeps
        // the view from freeing it. The view must not outlive this lambda.
        Orvex::Data::CharacterData character(
            std::shared_ptr<CharacterDataProto>(&r, [](CharacterDataProto*) {}));
        Orvex::Config::TicketConfigTable::Cost cost;
        // The table decides how many helps a day has: once it gives no cost for the next number,
        // the request is refused. Both refusals come before the purse or the count is touched.
        if (!tickets->GetCostByIdAndTimes(character, Orvex::Config::TicketType::FloorHelp,
                                          static_cast<std::uint32_t>(used) + 1, cost))
            throw Refusal{"今日求助次数已用完"};
        if (Holding(r, cost.first) < cost.second)
            throw Refusal{"货币不足"};
        // The cost goes in negated, as a change of the holding, and the reply's items are handed
        // along to be filled with it.
        AddHolding(r, cost.first, -cost.second, reply.mutable_items());
        // Only a price in diamonds raises the record's total of diamonds spent; another currency
        // leaves it alone.
        if (cost.first == Orvex::Config::ConfigsExtensions::DIAMOND_ID)
            r.set_diamondconsume(r.diamondconsume() + cost.second);
        // The record carries the count too, but the next request reads `floor_helps`, which alone
        // knows the day the count belongs to. Both must be written together or they drift apart.
        r.set_dailyfloorhelpcount(static_cast<std::int32_t>(used) + 1);
        state.Execute("INSERT OR REPLACE INTO floor_helps (player, day, count) VALUES (?, ?, ?)",
                      {std::int64_t{self}, today, used + 1});
    });
}

// Besides the page, this reply holds the number of ranked characters and the requester's own rank.
// Equal power is ordered by the lower character id.
Orvex::Message::TopTwentyMsg GetTopTwentyCombat(const DevRequest& request) {
    return DevRankings::TopTwenty(request, DevRankings::Kept::Combat);
}
// Pages by the request's "start", a position counted from 1 and raised to 1 when smaller: start 21
// answers positions 21 to 40. The reply has neither the total nor the own rank.
Orvex::Message::TwentyPlayerMsg GetTwentyCPlayer(const DevRequest& request) {
    return DevRankings::Twenty(request, DevRankings::Kept::Combat);
}
// Ordered by floor, yet each summary shows the combat power kept in the same index row, as the
// combat list does.
Orvex::Message::TopTwentyMsg GetTopTwentyFloor(const DevRequest& request) {
    return DevRankings::TopTwenty(request, DevRankings::Kept::Floor);
}
Orvex::Message::TwentyPlayerMsg GetTwentyFPlayer(const DevRequest& request) {
    return DevRankings::Twenty(request, DevRankings::Kept::Floor);
}

}  // namespace
}  // namespace devserver

using Orvex::Message::SeveralPlayerMsg;

// The handlers sit in an unnamed namespace and can't be named from another source file, so their
// registrations have to stay in this one.
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetSeveralBattleData", SeveralPlayerMsg,
                   devserver::GetSeveralBattleData);
DEVSERVER_ENDPOINT(Game, "CharacterData", "FloorHelp", Orvex::Message::BuyItemMsg,
                   devserver::FloorHelp);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTopTwentyCombat", Orvex::Message::TopTwentyMsg,
                   devserver::GetTopTwentyCombat);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTwentyCPlayer", Orvex::Message::TwentyPlayerMsg,
                   devserver::GetTwentyCPlayer);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTopTwentyFloor", Orvex::Message::TopTwentyMsg,
                   devserver::GetTopTwentyFloor);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTwentyFPlayer", Orvex::Message::TwentyPlayerMsg,
                   devserver::GetTwentyFPlayer);
