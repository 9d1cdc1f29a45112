// One relation of the signed-in player with another player: the relation flags (Fans 1, Follow 2,
// Friend 4 for both ways, BlackList 8, Deleted 16 for none any more and for a fresh record), the
// reactive copy of them that the store's views watch, the intimacy and the three time stamps.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace google::protobuf {
class Message;
}

namespace Orvex::Data {

class FriendData final {
public:
    enum Flags : std::uint32_t { Fans = 1, Follow = 2, Friend = 4, BlackList = 8, Deleted = 16 };

#define ORVEX_FRIEND_DATA_MEMBERS(X)                                          \
    X(V, std::uint32_t, ID, 0)                                                \
    X(V, platform::DateTime, LastSend, platform::DateTime::MinValue())        \
    X(R, std::int32_t, Intimacy, 0)                                           \
    X(V, platform::DateTime, LastSupportTime, platform::DateTime::MinValue()) \
    X(R, std::uint32_t, ReactiveRelation, FriendData::Deleted)                \
    X(V, platform::DateTime, LastSupportRaidTime, platform::DateTime::MinValue())

    FriendData();
    ORVEX_RECORD_MEMBERS(ORVEX_FRIEND_DATA_MEMBERS)

    std::uint32_t Relation() const {
        return _relation;
    }
    // Stores the flags and hands them on to ReactiveRelation, so its watchers see every change.
    void SetRelation(std::uint32_t value);

    // After a fill by member name: the record's "Relation" goes through SetRelation.
    void FilledFrom(const google::protobuf::Message& source);

private:
    std::uint32_t _relation = Deleted;
};

}  // namespace Orvex::Data
