// One friend entry: id and relation flags (Fans 1, Follow 2, Friend 4, BlackList 8, Deleted 16),
// the reactive relation moving with the plain one, and when the friend last joined an encounter as
// teammate.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FriendData final {
public:
#define ORVEX_FRIEND_DATA_MEMBERS(X)         \
    X(V, std::uint32_t, ID, 0)               \
    X(R, std::uint32_t, ReactiveRelation, 0) \
    X(V, platform::DateTime, LastSupportTime, )

    FriendData();
    ORVEX_RECORD_MEMBERS(ORVEX_FRIEND_DATA_MEMBERS)
    enum Flags : std::uint32_t { Fans = 1, Follow = 2, Friend = 4, BlackList = 8, Deleted = 16 };
    std::uint32_t Relation() const {
        return ReactiveRelation_->Value();
    }
    void SetRelation(std::uint32_t value) {
        ReactiveRelation_->SetValue(value);
    }
};

}  // namespace Orvex::Data
