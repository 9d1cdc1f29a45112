// "Tower/Login" and "Tower/Offline": the tower character's weekly login and its offline settlement.
// The tower week counts from the server's opening and turns on Monday at 05:00 (UTC, the server
// clock); a login in a new week reports the finished week and restarts the climb at floor 1. The
// settlement climbs one floor per 10 minutes away (at most a day), short of the top stage; it needs
// the tower character a login made. One transaction each.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "Configs/TowerWeeklyTask.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "data/idle/TowerCharacterDataView.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/idle/TowerRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/io/Files.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::TowerCharacterDataProto;
using Orvex::Message::TowerLoginMsg;
using Orvex::Message::TowerResponseMsg;
using platform::DateTime;

constexpr std::uint32_t kDefaultWeapon = 1000;  // no real artifact
constexpr double kMinutesPerFloor = 10;
constexpr double kMaxOfflineMinutes = 24 * 60;

// The last Monday 05:00 at or before t.
DateTime WeekStart(const DateTime& t) {
    const DateTime day = t.Date();
    const int sinceMonday = (static_cast<int>(day.DayOfWeek()) + 6) % 7;
    DateTime start = day.AddDays(-sinceMonday).AddHours(5);
    if (start > t)
        start = start.AddDays(-7);
    return start;
}

// The tower week of t, week 1 being the one the server opened in.
std::int32_t TowerWeek(const DateTime& t) {
    const double days = (WeekStart(t) - WeekStart(ActivityClock::ServerOpenTime())).TotalDays();
    return 1 + static_cast<std::int32_t>(std::lround(days / 7));
}

// Task floors of `week` reached at `floor`; 0 for a week the task table lacks.
std::int32_t WeekProgress(const DevRequest& request, std::int32_t week, std::uint32_t floor) {
    const auto tasks = Orvex::Data::SchemaCodec::ParseJson<Orvex::Config::TowerWeeklyTask>(
        platform::Files::ReadAllText(std::filesystem::path(request.Server().Options().DataDir) /
                                     "TowerWeeklyTask.json"));
    for (const auto& entry : tasks.contents()) {
        if (entry.key() == week)
            return Orvex::Config::TowerWeeklyTaskTable::GetProgress(entry.value(), floor);
    }
    return 0;
}

void MakeTower(TowerCharacterDataProto& tower, std::uint32_t id, std::int32_t week,
               const DateTime& now) {
    tower.Clear();
    tower.set_id(id);
    tower.set_currentlevel(1);
    tower.set_floor(1);
    tower.set_bestfloor(1);
    tower.mutable_artifact()->set_id(kDefaultWeapon);
    tower.mutable_artifact()->set_level(1);
    tower.mutable_skill1()->set_id(1);
    tower.mutable_skill1()->set_level(1);
    tower.mutable_skill3()->set_id(3);
    tower.mutable_skill3()->set_level(1);
    tower.mutable_weekreward()->set_currentweek(week);
    SetTimestamp(tower.mutable_lastlogin(), now);
    SetTimestamp(tower.mutable_lastreport(), now);
}

TowerLoginMsg Login(const DevRequest& request) {
    const DateTime now = ActivityClock::Now();
    const std::int32_t week = TowerWeek(now);
    return Transact<TowerLoginMsg>(request, [&](CharacterDataProto& r, TowerLoginMsg& reply) {
        auto& tower = *r.mutable_towerdata();
        const bool had = r.has_towerdata() && tower.id() != 0;
        auto& weekMsg = *reply.mutable_weekmsg();
        if (!had) {
            MakeTower(tower, r.id(), week, now);
        } else if (tower.weekreward().currentweek() == 0) {
            // A character written without a week (the sample gear's) climbs in this one: no week
            // of it has finished.
            tower.mutable_weekreward()->set_currentweek(week);
            weekMsg = tower.weekreward();
        } else if (tower.weekreward().currentweek() < week) {
            // The finished week is reported once; the climb starts again, level, talents and magic
            // cores kept.
            const std::int32_t finished = tower.weekreward().currentweek();
            weekMsg.set_weekupdated(true);
            weekMsg.set_lastfloor(tower.bestfloor());
            weekMsg.set_progress(WeekProgress(request, finished, tower.bestfloor()));
            weekMsg.set_week(finished);
            weekMsg.set_currentweek(week);
            tower.set_floor(1);
            tower.set_bestfloor(1);
            *tower.mutable_weekreward() = weekMsg;
            tower.mutable_weekreward()->set_weekupdated(false);
        } else {
            weekMsg = tower.weekreward();
        }
        SetTimestamp(tower.mutable_lastlogin(), now);
        *reply.mutable_character() = tower;
        reply.set_currentweek(week);
    });
}

TowerResponseMsg Offline(const DevRequest& request) {
    const DateTime now = ActivityClock::Now();
    const auto stages = ServerTable<Orvex::Config::TowerStageTable>(request.Server());
    const auto multiples = ServerTable<Orvex::Config::TowerExpTable>(request.Server());
    return TransactTower<TowerResponseMsg>(request, [&](CharacterDataProto& record,
                                                        TowerCharacterDataProto& tower,
                                                        TowerResponseMsg& reply) {
        const DateTime previous =
            tower.has_lastreport()
                ? DateTime::FromTimestamp(tower.lastreport().seconds(), tower.lastreport().nanos())
                : now;
        const double minutes = std::clamp((now - previous).TotalMinutes(), 0.0, kMaxOfflineMinutes);
        const std::uint32_t from = std::max<std::uint32_t>(1, tower.floor());
        tower.set_floor(from);
        const double gained =
            minutes * Orvex::Data::TowerOnHookCalculater::GetBaseTowerExpReward(
                          Orvex::Data::TowerCharacterDataView(tower), *stages, *multiples);
        const auto climbed = static_cast<std::uint32_t>(minutes / kMinutesPerFloor);
        const std::uint32_t to = std::min(stages->MaxFloor(), from + climbed);
        tower.set_floor(std::max(from, to));
        const std::uint32_t best = tower.bestfloor();
        tower.set_bestfloor(std::max(best, tower.floor()));
        PayFirstReaches(request.Server(), record, best, reply.mutable_rewarditems());
        tower.set_exp(tower.exp() + gained);
        RaiseTowerRank(request.Server(), tower);
        for (std::uint32_t floor = from;
             floor < tower.floor() && tower.towerboxes_size() < kMostTowerBoxes; ++floor) {
            *reply.add_towerboxes() = AddTowerBox(request.Server(), tower, floor + 1);
        }
        if (tower.has_lastreport())
            *reply.mutable_previousreport() = tower.lastreport();
        else
            SetTimestamp(reply.mutable_previousreport(), now);
        SetTimestamp(tower.mutable_lastreport(), now);
        reply.set_exp(tower.exp());
        reply.set_currentlevel(tower.currentlevel());
        reply.set_floor(tower.floor());
        reply.set_bestfloor(tower.bestfloor());
        reply.set_rewardexp(gained);
        reply.set_difffloor(tower.floor() - from);
        *reply.mutable_lastreport() = tower.lastreport();
        SetTimestamp(reply.mutable_clienttime(), now);
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Tower", "Login", TowerLoginMsg, Login);
DEVSERVER_ENDPOINT(Game, "Tower", "Offline", TowerResponseMsg, Offline);

}  // namespace devserver
