// The treasure activity state: per key, whether today's reward was taken ("TreasureBox" is the only
// key in use).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BigActivityData final {
public:
    class IsTodayGet final {
    public:
#define ORVEX_IS_TODAY_GET_MEMBERS(X)       \
    X(R, std::optional<std::string>, Key, ) \
    X(R, bool, Value, false)

        IsTodayGet();
        ORVEX_RECORD_MEMBERS(ORVEX_IS_TODAY_GET_MEMBERS)
    };

#define ORVEX_BIG_ACTIVITY_DATA_MEMBERS(X) X(C, std::shared_ptr<IsTodayGet>, IsTodayGetDatas, )

    BigActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_BIG_ACTIVITY_DATA_MEMBERS)

    // The first entry of `key`; a new one (false) is appended when there is none.
    std::shared_ptr<IsTodayGet> GetIsTodayGet(std::string_view key);
};

}  // namespace Orvex::Data
