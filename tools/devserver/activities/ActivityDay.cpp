// The activity day of a character: the first time a record is fetched or claimed on a new UTC day
// of the activity clock, everything "taken today" starts afresh (the seven-day, sign-in and ten-day
// today bits, the daily flags, the online gifts, the free raid tickets, the summer boxes, the daily
// gift purchases, the online seconds, the friend pool's free draw, the trial's attempts and
// purchases and a guild member's guild boss attempts). The day is kept beside the record, like the daily tasks'.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "data/activities/SignInRewardTables.h"
#include "data/social/GuildBossTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/state/DevState.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

constexpr std::int32_t kSevenDayTodayBit = 16;
constexpr std::uint32_t kTenDayTodayBit = 16;

std::int64_t ActivityToday() {
    return (ActivityClock::Now() - platform::DateTime::UnixEpoch()).Ticks() /
           platform::TimeSpan::TicksPerDay;
}

void ClearTakenToday(const DevServer& server, Orvex::Data::CharacterDataProto& r) {
    r.set_sevendaysrewardget(r.sevendaysrewardget() & ~kSevenDayTodayBit);
    const auto days = ServerTable<Orvex::Config::DailyLoginTable>(server)->Contents().size();
    if (days < 31)
        r.set_dailysignrewardget(r.dailysignrewardget() & ~(std::int32_t{1} << days));
    r.set_tovriktesttenday(r.tovriktesttenday() & ~kTenDayTodayBit);
    for (auto& flag : *r.mutable_bigactivitydata()->mutable_istodaygetdatas())
        flag.set_value(false);
    r.set_onlinerewardcount(0);
    r.set_onlinesecond(0);
    if (r.has_activitydatas2())
        r.mutable_activitydatas2()->set_isticketget(false);
    for (auto& chance : *r.mutable_summerboxchance()->mutable_contents())
        chance.set_value(SummerBoxesADay);
    if (r.has_dailygiftdata())
        r.mutable_dailygiftdata()->set_buycount(0);
    r.set_dailyfreefrienddrawcount(1);
    // Attempts bought and not spent stay.
    r.set_trialchance(std::max(r.trialchance(), TrialChancesADay));
    r.set_trialbuydaily(0);
    if (r.guilddata().id() != 0)
        r.set_guildbossfightchance(Orvex::Config::GuildBossTable::GUILDBOSSFIGHTCHANCE);
}

}  // namespace

bool RollActivityDay(DevServer& server, Orvex::Data::CharacterDataProto& record) {
    DevState& state = server.State();
    const auto rows = state.Select("SELECT day FROM activity_day WHERE character = ?",
                                   {static_cast<std::int64_t>(record.id())});
    const std::int64_t today = ActivityToday();
    if (!rows.empty() && std::get<std::int64_t>(rows[0][0]) >= today)
        return false;
    // A record seen for the first time keeps what it holds: its day starts now.
    if (!rows.empty())
        ClearTakenToday(server, record);
    state.Execute("INSERT OR REPLACE INTO activity_day (character, day) VALUES (?, ?)",
                  {static_cast<std::int64_t>(record.id()), today});
    return !rows.empty();
}

std::string WithTodaysActivityFlags(DevServer& server, std::uint32_t characterId,
                                    std::string data) {
    Orvex::Data::CharacterDataProto record;
    if (data.empty() || !record.ParseFromString(data))
        return data;
    try {
        DevState& state = server.State();
        std::string rolled;
        state.Transaction([&] {
            if (RollActivityDay(server, record)) {
                rolled = record.SerializeAsString();
                state.SetCharacterData(characterId, rolled);
            }
        });
        if (!rolled.empty())
            data = std::move(rolled);
    } catch (const std::exception& e) {
        // The sign-in still gets its record; the day turns with the next claim.
        std::cerr << "[devserver] activity day of character " << characterId
                  << " not turned: " << e.what() << "\n";
    }
    return data;
}

}  // namespace devserver
