// The player's guild membership: id (0: no guild), name, level, activity and the kick notice flag,
// and the application state: the time and state of each application by guild id and the earliest
// time of the next one. A one-second timer expires applications an hour old and sends the guild
// heart beat. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/rx/SerialDisposable.h"
#include "state/model/ModelMembers.h"

namespace google::protobuf {
class Timestamp;
}

namespace Orvex::Data {

class GuildDataProto;

class GuildData final {
public:
#define ORVEX_GUILD_DATA_MEMBERS(X)          \
    X(R, std::uint32_t, ID, 0)               \
    X(R, std::optional<std::string>, Name, ) \
    X(R, std::uint32_t, Level, 0)            \
    X(R, std::uint32_t, Active, 0)           \
    X(R, std::uint32_t, ApplyCount, 0)       \
    X(R, std::uint32_t, KickMsg, 0)

    // The heart beat goes when the counter read at a tick is this or more.
    static constexpr std::int32_t kHeartBeatTicks = 600;

    using RequestTimeMap = platform::rx::ReactiveDictionary<std::uint32_t, platform::DateTime>;
    using ApplyingMap = platform::rx::ReactiveDictionary<std::uint32_t, Reactive<std::int32_t>>;

    GuildData();
    ~GuildData();
    ORVEX_RECORD_MEMBERS(ORVEX_GUILD_DATA_MEMBERS)

    // Client time of the application, by guild id.
    const std::shared_ptr<RequestTimeMap>& RequestTimes() const {
        return _requestTimes;
    }
    // Application state by guild id: 0 pending, 1 accepted, -1 declined.
    const std::shared_ptr<ApplyingMap>& IsApplying() const {
        return _isApplying;
    }
    platform::DateTime NextRequestTime() const {
        return _nextRequestTime;
    }
    void SetNextRequestTime(platform::DateTime time) {
        _nextRequestTime = time;
    }
    std::int32_t HeartBeatCounter() const {
        return _heartBeatCounter;
    }

    // A server time on the client's server-synchronised clock.
    static platform::DateTime ClientTimeOf(const google::protobuf::Timestamp& time);

    // Merges a membership record (the join reply, the character record): the plain fields, the next
    // request time when present, the applications younger than an hour (pending unless a state is
    // held), then the sent states. Entries the record lacks stay.
    void SetValue(const GuildDataProto& record);
    // The next request time and the applications of SetValue alone (the login fill's copy by name
    // brings the plain fields).
    void MergeApplications(const GuildDataProto& record);
    // Starts the record's one-second timer, first tick at once. A record runs one timer: a further
    // call while it runs changes nothing (a second timer would double the heart beats).
    void StartCountDown();
    // One tick of the counter; the heart beat goes when the value read was 600 or more.
    void HeartBeat();
    void RemoveRequest(std::uint32_t guildId);
    // Logs "IsApplying不包含Key:<id>" and changes nothing when no application to the guild is held.
    void MarkProcessed(std::uint32_t guildId, std::int32_t state);

private:
    void Tick();

    std::shared_ptr<RequestTimeMap> _requestTimes = std::make_shared<RequestTimeMap>();
    std::shared_ptr<ApplyingMap> _isApplying = std::make_shared<ApplyingMap>();
    platform::DateTime _nextRequestTime;
    std::int32_t _heartBeatCounter = 0;
    platform::rx::SerialDisposable _timer;
    bool _timerRunning = false;
};

}  // namespace Orvex::Data
