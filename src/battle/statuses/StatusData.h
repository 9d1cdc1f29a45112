// The combine record of a status or of a status's visual effect: the competing fields of its row
// and the outcome of the last comparison that set it.
#pragma once

#include <cstdint>

#include "data/idle/CombineRule.h"

namespace Orvex::Data {

class StatusData {
public:
    using RejectType = Config::CombineRule::RejectType;

    StatusData() = default;
    StatusData(std::uint32_t id, std::int32_t type, std::int32_t rejectType, std::int32_t priority)
        : ID(id),
          sortType(type),
          rejectType(static_cast<RejectType>(rejectType)),
          Priority(priority) {}
    template <class Row>
    static StatusData Of(const Row& row) {
        return {row.id(), row.type(), row.rejecttype(), row.priority()};
    }

    // Compares `b` (the newcomer) with `a` (already there) and writes both flags: true means `a`
    // stays, or `b` may enter. A first record whose reject type is none of the three leaves both
    // flags as the last comparison that set them left them.
    static void CombineTwo(StatusData& a, StatusData& b);

    std::uint32_t ID = 0;        // the row's ID (an effect's: its key)
    std::int32_t sortType = 0;   // the row's Type
    RejectType rejectType{};     // the row's RejectType, any stored value kept
    std::int32_t Priority = 0;   // the row's Priority
    bool combineResult = false;  // outcome of the last CombineTwo that set it
};

}  // namespace Orvex::Data
