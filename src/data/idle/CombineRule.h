// The one competition rule of statuses, status animations and status effects on an actor: how a new
// record meets one already there, by the playing record's reject type, the kinds, the priorities and
// the ids. A status's CombineTwo and the effect and animation players apply it to their records.
#pragma once

#include <cstdint>
#include <optional>

namespace Orvex::Config {

class CombineRule {
public:
    enum class RejectType : std::int32_t { PriorityType = 1, PriorityAll = 2, PriorityNo = 3 };

    // The competing fields of a status, animation or effect row.
    struct Record {
        std::uint32_t ID = 0;
        std::int32_t sortType = 0;    // the row's Type
        std::int32_t rejectType = 0;  // a RejectType value as stored
        std::int32_t Priority = 0;
    };

    struct Verdict {
        bool playingStays;    // false: the playing record gives way
        bool incomingEnters;  // false: the new record is turned away
    };

    template <class Row>
    static Record Of(const Row& row) {
        return {row.id(), row.type(), row.rejecttype(), row.priority()};
    }

    // The verdict when `incoming` meets `playing`; none when the playing record's reject type is not
    // one of the three (the rule does not settle it). Equal priorities favour the newcomer.
    static std::optional<Verdict> CombineTwo(const Record& playing, const Record& incoming);
};

}  // namespace Orvex::Config
