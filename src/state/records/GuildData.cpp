/*
 * Merges server guild records into the player's membership and ages the applications. SetValue and
 * MergeApplications fill two maps keyed by guild id, one of send times and one of reactive states.
 * Once StartCountDown has run, Tick drives the heart beat and drops what has expired from both
 * maps. The timer runs only while UserData holds this very record.
 */
#include "state/records/GuildData.h"

#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/rx/Timers.h"
#include "state/model/UserData.h"
#include "state/updates/IGuildTargets.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GuildData, ORVEX_GUILD_DATA_MEMBERS)

namespace {

constexpr double kApplicationHours = 1.0;

}  // namespace

GuildData::GuildData() {
    InitMembersOnce();
    CreateMembers();
}

GuildData::~GuildData() {
    // The tick lambda captures a bare this, so the subscription must end before the record does.
    _timer.Dispose();
}

platform::DateTime GuildData::ClientTimeOf(const google::protobuf::Timestamp& time) {
    return Flint::ClientTime::FromServer(time);
}

void GuildData::SetValue(const GuildDataProto& record) {
    ID()->SetValue(record.id());
    Name()->SetValue(record.name());
    Level()->SetValue(record.level());
    Active()->SetValue(record.active());
    ApplyCount()->SetValue(record.applycount());
    MergeApplications(record);
}

void GuildData::MergeApplications(const GuildDataProto& record) {
    if (record.has_nextrequesttime())
        _nextRequestTime = ClientTimeOf(record.nextrequesttime());
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& entry : record.requesttimes()) {
        const platform::DateTime sent = ClientTimeOf(entry.value());
        // Tick expires at the same boundary: sent at 12:00, an application is skipped here from
        // 13:00:00 on, so a merge cannot bring back what the timer would drop.
        if (sent.AddHours(kApplicationHours) <= now)
            continue;
        _requestTimes->Set(entry.key(), sent);
        if (!_isApplying->ContainsKey(entry.key()))
            _isApplying->Add(entry.key(), MakeReactive<std::int32_t>(0));
    }
    // Runs after the send times, so a state in the record overwrites the pending 0 just added.
    for (const auto& entry : record.isapplying()) {
        if (!_isApplying->ContainsKey(entry.key()))
            _isApplying->Add(entry.key(), MakeReactive<std::int32_t>(0));
        (*_isApplying->Find(entry.key()))->SetValue(entry.value());
    }
}

void GuildData::StartCountDown() {
    if (std::exchange(_timerRunning, true))
        return;
    _timer.SetDisposable(platform::rx::Timer(0.0, 1.0).Subscribe([this](std::int64_t) { Tick(); }));
}

void GuildData::Tick() {
    // A record no longer held by the store (replaced, or logged out) stops instead of acting.
    if (UserData::Instance().GuildData()->Value().get() != this) {
        // Clearing the flag lets StartCountDown start again if the store takes this record back.
        _timerRunning = false;
        _timer.SetDisposable(platform::rx::Disposable());
        return;
    }
    HeartBeat();
    const platform::DateTime now = Flint::ClientTime::Now();
    // Expired ids are gathered first because RemoveRequest erases from the map this loop walks.
    std::vector<std::uint32_t> expired;
    for (const auto& [guildId, sent] : _requestTimes->Items()) {
        if (!_isApplying->ContainsKey(guildId))
            _isApplying->Add(guildId, MakeReactive<std::int32_t>(0));
        if (now >= sent.AddHours(kApplicationHours))
            expired.push_back(guildId);
    }
    for (auto it = expired.rbegin(); it != expired.rend(); ++it)
        RemoveRequest(*it);
}

void GuildData::HeartBeat() {
    // The counter is compared before it is raised: ticks reading 0 to 599 return, the one reading
    // 600 sends and resets, so a beat goes every 601 ticks, about ten minutes.
    if (_heartBeatCounter++ < kHeartBeatTicks)
        return;
    _heartBeatCounter = 0;
    if (IGuildTargets* guild = StateTargets::Guild())
        guild->GuildHeartBeat();
}

void GuildData::RemoveRequest(std::uint32_t guildId) {
    if (const Reactive<std::int32_t>* state = _isApplying->Find(guildId)) {
        // The copy keeps the value alive while subscribers react and its map entry goes. They hear
        // 0 before Dispose ends the stream.
        const Reactive<std::int32_t> held = *state;
        held->SetValue(0);
        held->Dispose();
        _isApplying->Remove(guildId);
    }
    _requestTimes->Remove(guildId);
}

// The send time stays, so an answered application is still removed an hour after it was sent.
void GuildData::MarkProcessed(std::uint32_t guildId, std::int32_t state) {
    if (const Reactive<std::int32_t>* held = _isApplying->Find(guildId)) {
        (*held)->SetValue(state);
        return;
    }
    Flint::FlintLog::LogError("IsApplying不包含Key:" + std::to_string(guildId));
}

}  // namespace Orvex::Data
